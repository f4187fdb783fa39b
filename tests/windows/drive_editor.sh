#!/usr/bin/env bash
# Inside a virtual X server: starts the editor on a save, types an attack of 77
# for the first character, clicks Save and waits until the file changes.
#   drive_editor.sh <program.exe> <save>
set -euo pipefail
exe="$1" save="$2"
wine_run="$(cd "$(dirname "$0")/../../scripts/windows" && pwd)/wine-run"
before=$(md5sum <"$save")

"$wine_run" "$exe" "$save" &
editor=$!
stop() { kill "$editor" 2>/dev/null || true; wineserver -k 2>/dev/null || true; }
trap stop EXIT

window=$(timeout 120 xdotool search --sync --onlyvisible --name "PC 苍穹棋局2 存档修改器" | head -n 1)
sleep 2  # the load runs once the window is up
# Positions in the controls' area, which lies below the menu bar (21 px high
# under Wine; the aim is the middle of each control, so a pixel or two either
# way still hits): 攻击编辑框 sits in 基础能力栏 at (8 + 64, 252 + 13), 30 x 16;
# 保存按钮 at (371, 7), 60 x 24.
menu=21
xdotool mousemove --window "$window" 87 $((273 + menu)) click --repeat 3 1
xdotool key --window "$window" ctrl+a
xdotool type --window "$window" --delay 50 77
xdotool mousemove --window "$window" 401 $((19 + menu)) click 1

for ((i = 0; i < 100; i++)); do
  [ "$(md5sum <"$save")" != "$before" ] && exit 0
  sleep 0.2
done
echo "the save did not change after Save was clicked" >&2
import -window root "$(dirname "$save")/../screen.png" 2>/dev/null || true
exit 1
