#!/usr/bin/env bash
# The notice check of scripts/windows/check-exe fails when it should: a small
# program linked against a stand-in static Qt with one archive the table
# names (libQt6Core.a) and one it does not (libQt6BundledUnlisted.a), and
# against the MinGW-w64 runtime, must be refused for the unlisted archive
# alone, by name.
#
#   notice_check_test.sh <check-exe> <MinGW-w64 C++ compiler>
set -euo pipefail
check_exe=$(realpath "$1")
compiler="$2"
work=$(mktemp -d "${TMPDIR:-/tmp}/notice_check.XXXXXX")
# Only the folder made above: a temporary folder of this test's name.
trap 'case "$work" in "${TMPDIR:-/tmp}"/notice_check.??????) rm -rf "$work" ;; esac' EXIT
mkdir -p "$work/qt/lib" "$work/build"
cd "$work/build"

printf 'int listed() { return 1; }\n' >listed.cpp
printf 'int unlisted() { return 2; }\n' >unlisted.cpp
printf '#include <thread>\nint listed();\nint unlisted();\n%s\n' \
  'int main() { std::thread t([] {}); t.join(); return listed() + unlisted(); }' >main.cpp
for part in listed unlisted main; do "$compiler" -c "$part.cpp" -o "$part.o"; done
x86_64-w64-mingw32-ar rcs "$work/qt/lib/libQt6Core.a" listed.o
x86_64-w64-mingw32-ar rcs "$work/qt/lib/libQt6BundledUnlisted.a" unlisted.o
"$compiler" -static main.o -L"$work/qt/lib" -lQt6Core -lQt6BundledUnlisted -o program.exe -Wl,-Map=program.map

refusals=$(EDITOR_WINDOWS_QT="$work/qt" "$check_exe" program.exe 2>&1 >/dev/null | grep 'has no notice' || true)
expected="check-exe: links $work/qt/lib/libQt6BundledUnlisted.a, which has no notice in licenses/components.txt"
if [ "$refusals" != "$expected" ]; then
  printf 'expected exactly:\n%s\ngot:\n%s\n' "$expected" "$refusals" >&2
  exit 1
fi
echo "notice check: refuses the unlisted archive alone"
