#!/usr/bin/env bash
# The real Windows program, end to end, as a player uses it: started under
# Wine in a virtual X server with a save in a folder with a Chinese name given
# on its command line ("Open with"), the attack of the first character typed
# over, Save clicked. The save must then differ from the file loaded in that
# byte alone and the backup must hold the file as loaded.
#
#   exe_end_to_end.sh [--green] <program.exe>   (WINEPREFIX names the Wine prefix)
#
# --green: the green editor. The program runs from a folder of its own with
# the marker 绿色版.txt beside it (copied there with one, unless a marker is
# already beside it, as in the release's folder) and is closed by Ctrl+Q after
# the Save. Then nothing may have been written outside that folder and the
# save's: the registry keys of the editor and of Qt (QtProject) are as they
# were, nothing in the prefix's C: drive is newer than the start, the save's
# folder holds the save and its .bak alone, and the history is in the
# program's 修改器数据.
#
# A failed run keeps a picture of the screen, the editor's output and the
# files in test-failures/ of the folder it ran in (ctest: the build's tests/
# folder), or in $EDITOR_TEST_FAILURES, and says where.
set -euo pipefail
green=0
if [ "${1:-}" = --green ]; then
  green=1
  shift
fi
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
wine_run="$here/../../scripts/windows/wine-run"
work=$(mktemp -d "${TMPDIR:-/tmp}/exe_end_to_end.XXXXXX")
failures="${EDITOR_TEST_FAILURES:-$PWD/test-failures}"
xserver=
finish() {
  local status=$?
  # Whatever the editor left running in the prefix goes with the test.
  "$wine_run" --server -k 2>/dev/null || true
  if [ -n "$xserver" ]; then kill "$xserver" 2>/dev/null || true; fi
  if [ "$status" -ne 0 ]; then
    mkdir -p "$failures"
    kept=$(mktemp -d "$failures/exe_end_to_end-$(date -u +%Y%m%dT%H%M%SZ)-XXXX")
    cp -r "$work/." "$kept/"
    echo "exe_end_to_end failed; the screen, the editor's output and the files are in $kept:" >&2
    ls -l "$kept" >&2
    if [ -s "$kept/editor-output.txt" ]; then
      echo "--- the editor's output (last 40 lines) ---" >&2
      tail -n 40 "$kept/editor-output.txt" >&2
    fi
  fi
  # Only the folder made above: a temporary folder of this test's name.
  case "$work" in "${TMPDIR:-/tmp}"/exe_end_to_end.??????) rm -rf "$work" ;; esac
}
trap finish EXIT
folder="$work/存档 测试"
mkdir -p "$folder"
save="$folder/第一关.dat"

# A save of 884 bytes, each a plain function of its offset, with the first
# character's shown numbers, the money and the stage inside their limits so
# that only the typed value can change a byte.
make_save() {  # make_save <file> <attack>
  local a byte
  declare -A fixed=([20]=5 [130]=210 [131]=4 [164]=1 [166]=40 [167]=10 [168]="$2" [169]=30 [171]=5 [172]=6 [173]=3)
  # Every character's level, weapon and armour from the game's tables, so that
  # the file looks like a save and opens without a question.
  local c base
  for ((c = 0; c < 18; c++)); do
    base=$((164 + 40 * c))
    [ "$c" -eq 0 ] || fixed[$((base + 9))]=$((1 + c % 10))
    fixed[$((base + 31))]=$((c % 20))
    fixed[$((base + 32))]=$((c % 2 ? 20 + c % 16 : 0))
  done
  for ((a = 0; a < 884; a++)); do
    byte=${fixed[$a]:-$(((a * 37 + 11) & 255))}
    printf "\\$(printf '%03o' "$byte")"
  done >"$1"
}
make_save "$save" 20
make_save "$work/expected.dat" 77
cp "$save" "$work/loaded.dat"

markers=("绿色版" "绿色版.txt" "portable" "portable.txt")
has_marker() {  # has_marker <folder>
  local marker
  for marker in "${markers[@]}"; do [ -e "$1/$marker" ] && return 0; done
  return 1
}
if [ "$green" = 1 ] && ! has_marker "$(dirname "$exe")"; then
  mkdir "$work/修改器 绿色版"
  cp "$exe" "$work/修改器 绿色版/"
  echo "绿色版" >"$work/修改器 绿色版/绿色版.txt"
  exe="$work/修改器 绿色版/$(basename "$exe")"
fi
prefix=${WINEPREFIX:-$HOME/.wine}
# The registry's lines that name the editor or Qt's own settings: a key's
# line carries the time it was last written, so a key rewritten shows too.
settings_keys() { cat "$prefix/user.reg" "$prefix/system.reg" 2>/dev/null | grep -a -i -E 'cangqiong2|QtProject' || true; }

# A Wine server of this prefix left by an earlier test lives on for a few
# seconds, and with it that test's desktop, made without a display: an editor
# joining it gets no display driver and never shows a window (the Qt tests
# run offscreen just before). The editor starts a server of its own, whose
# desktop takes this test's display.
"$wine_run" --server -k 2>/dev/null || true
"$wine_run" --server -w 2>/dev/null || true

# A virtual X server on a display number it picks itself and tells (-displayfd):
# two servers started at once on a shared machine never race for one number.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xserver=$!
for ((waited = 0; ; waited++)); do
  [ -s "$work/display" ] && break
  kill -0 "$xserver" 2>/dev/null || { echo "the virtual X server did not start" >&2; exit 1; }
  [ "$waited" -lt 600 ] || { echo "the virtual X server told no display within a minute" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The editor's output with Wine's errors and what the program tells its
# debugger (Qt's warnings); the other tests keep Wine quiet.
drive() {
  WINEDEBUG=fixme-all,+debugstr DRIVE_EDITOR_QUIT=$green "$here/drive_editor.sh" "$save" "$work" "$wine_run" "$exe"
}
if [ "$green" = 1 ]; then
  # Qt's own key goes first, so that one the editor makes shows even in a
  # prefix where another run made it (Qt makes it, empty, when its file
  # dialog reads its settings).
  "$wine_run" reg delete 'HKCU\Software\QtProject' /f >/dev/null 2>&1 || true
  # The registry as Wine's server, idle, has written it; nothing newer than this mark.
  "$wine_run" --server -w 2>/dev/null || true
  settings_keys >"$work/settings-keys-before.txt"
  touch "$work/start-mark"
fi
status=0
drive || status=$?
# Wine may also tell that it had no display driver only as the editor is
# stopped, after the wait for its window ran out (now and then, the first
# run after other tests); the run is Wine's failure just the same.
if [ "$status" -ne 0 ] && grep -q 'nodrv_CreateWindow' "$work/editor-output.txt" 2>/dev/null; then
  status=75
fi
if [ "$status" -eq 75 ]; then
  # Wine's desktop came up without a display driver: that run says nothing
  # about the editor, which never had a window. Wine's server goes, and with
  # it the desktop; the editor runs once more on the untouched save.
  echo "exe_end_to_end: Wine had no display driver; running the editor once more" >&2
  "$wine_run" --server -k 2>/dev/null || true
  "$wine_run" --server -w 2>/dev/null || true
  mv "$work/editor-output.txt" "$work/editor-output-first-run.txt"
  cp "$work/loaded.dat" "$save"
  status=0
  drive || status=$?
fi
[ "$status" -eq 0 ] || exit "$status"

cmp "$save" "$work/expected.dat" || { echo "the save does not hold the typed attack alone"; exit 1; }
cmp "$save.bak" "$work/loaded.dat" || { echo "the backup does not hold the file as loaded"; exit 1; }
echo "end to end: the save holds the typed attack, the backup the file as loaded"
[ "$green" = 1 ] || exit 0

# Wine's server writes the registry to its files when it ends, once the editor has.
"$wine_run" --server -w 2>/dev/null || true
settings_keys >"$work/settings-keys-after.txt"
diff "$work/settings-keys-before.txt" "$work/settings-keys-after.txt" ||
  { echo "the green editor wrote to the registry (lines above: < before, > after)"; exit 1; }
written=$(find "$prefix/drive_c" -newer "$work/start-mark" -type f -print)
[ -z "$written" ] || { echo "the green editor wrote in the prefix's C: drive:"; echo "$written"; exit 1; }
others=$(find "$folder" -mindepth 1 ! -name "$(basename "$save")" ! -name "$(basename "$save").bak" -print)
[ -z "$others" ] || { echo "the save's folder holds more than the save and its backup:"; echo "$others"; exit 1; }
data="$(dirname "$exe")/修改器数据"
[ -n "$(find "$data" -type f -name '*.dat' 2>/dev/null)" ] ||
  { echo "no history in $data"; find "$(dirname "$exe")" >&2; exit 1; }
echo "green: the registry and the prefix's C: drive untouched; the history in $data"
