#!/usr/bin/env bash
# The real Windows program, end to end, as a player uses it: started under
# Wine in a virtual X server with a save in a folder with a Chinese name given
# on its command line ("Open with"), the attack of the first character typed
# over, Save clicked. The save must then differ from the file loaded in that
# byte alone and the backup must hold the file as loaded.
#
#   exe_end_to_end.sh <program.exe>      (WINEPREFIX names the Wine prefix)
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/存档 测试"
mkdir -p "$folder"
save="$folder/第一关.dat"

# A save of 884 bytes, each a plain function of its offset, with the first
# character's shown numbers, the money and the stage inside their limits so
# that only the typed value can change a byte.
make_save() {  # make_save <file> <attack>
  local a byte
  declare -A fixed=([20]=5 [130]=210 [131]=4 [164]=1 [166]=40 [167]=10 [168]="$2" [169]=30 [171]=5 [172]=6 [173]=3)
  for ((a = 0; a < 884; a++)); do
    byte=${fixed[$a]:-$(((a * 37 + 11) & 255))}
    printf "\\$(printf '%03o' "$byte")"
  done >"$1"
}
make_save "$save" 20
make_save "$work/expected.dat" 77
cp "$save" "$work/loaded.dat"

xvfb-run -a -s "-screen 0 800x600x24" "$here/drive_editor.sh" "$exe" "$save"

cmp "$save" "$work/expected.dat" || { echo "the save does not hold the typed attack alone"; exit 1; }
cmp "$save.bak" "$work/loaded.dat" || { echo "the backup does not hold the file as loaded"; exit 1; }
echo "end to end: the save holds the typed attack, the backup the file as loaded"
