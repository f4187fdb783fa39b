#!/usr/bin/env bash
# Inside a virtual X server: starts the editor on a save, types an attack of 77
# for the first character, clicks Save and waits until the save is written.
# Each step waits for a sign that it can go on, never for a fixed time:
#   - the window: searched again until a viewable window with the editor's
#     title is found (a search dies when a window vanishes under it, which
#     Wine's start-up windows do);
#   - where the controls lie: the top of the controls' area is measured in the
#     window's own picture (the 保存按钮's top edge), so a menu bar of any
#     height is allowed for;
#   - the save loaded and the typing taken: the title gets its mark (*) once
#     the typed attack would change the file; the attack box takes no keys
#     before a save is loaded, and typing over it again is harmless;
#   - the save written: the file changed and the mark gone;
#   - with DRIVE_EDITOR_QUIT=1, the editor closed by Ctrl+Q: its process ended.
# On failure it leaves a picture of the screen (screen.png) and the list of
# windows in the work folder; the editor's output is in editor-output.txt there.
#
#   drive_editor.sh <save> <work folder> <program> [argument...]
#   (the program is started with the save as its last argument)
set -euo pipefail
save=$1 work=$2
shift 2
title='PC 苍穹棋局2 存档修改器'
for tool in xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || { echo "drive_editor: $tool not found (scripts/install-deps --windows installs it)"; exit 1; }
done
before=$(md5sum <"$save")

"$@" "$save" >"$work/editor-output.txt" 2>&1 &
editor=$!
trap 'kill "$editor" 2>/dev/null || true' EXIT

deadline=$((SECONDS + ${DRIVE_EDITOR_TIMEOUT:-180}))
fail() {
  echo "drive_editor: $*" >&2
  import -window root "$work/screen.png" 2>/dev/null || true
  xwininfo -root -tree >"$work/windows.txt" 2>&1 || true
  exit 1
}
# The status the started program ended with, once it has ended. Wine may hand
# the program on to a process of its own and end with 0: only a failure counts.
ended=
launcher_failed() {
  if [ -z "$ended" ] && ! kill -0 "$editor" 2>/dev/null; then
    ended=0
    wait "$editor" || ended=$?
  fi
  [ -n "$ended" ] && [ "$ended" -ne 0 ]
}
# Retries a check until it holds; fails when the program failed or the
# deadline has passed. The pause only spaces out the checks.
wait_for() {  # wait_for <what> <command...>
  local what=$1
  shift
  until "$@"; do
    if launcher_failed; then fail "the editor ended (status $ended) while waiting for $what"; fi
    # Wine's desktop, not the editor: it could not reach the X server (seen
    # once in a CI run of a fresh prefix). Status 75 tells the caller so.
    if grep -q 'nodrv_CreateWindow' "$work/editor-output.txt"; then
      echo "drive_editor: Wine found no display driver for the editor's windows" >&2
      exit 75
    fi
    [ $SECONDS -lt $deadline ] || fail "no $what after $((${DRIVE_EDITOR_TIMEOUT:-180})) s"
    sleep 0.2
  done
}

window=
find_window() {
  local id
  for id in $(xdotool search --name "$title\$" 2>/dev/null || true); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      window=$id
      return 0
    fi
  done
  return 1
}

# The controls' positions inside their area are the window's own (名称: left,
# top, width, height): 保存按钮 371, 7, 60 x 24; 基础能力栏 8, 252 and inside
# it 攻击编辑框 64, 13, 30 x 16. Nothing lies right of x = 432. The area's top
# is where, going down, the column through the middle of 保存按钮 first
# differs from the clear column at x = 437: the button's top edge. Above it,
# the menu bar and the background are the same across a row.
area_top=
measure_area_top() {
  local shot="$work/window.png" top
  import -window "$window" "$shot" 2>/dev/null || return 1
  top=$(convert "$shot" -crop 1x200+401+0 +repage -depth 8 txt:- 2>/dev/null | awk 'NR > 1 {print $3}' >"$work/button-column" &&
    convert "$shot" -crop 1x200+437+0 +repage -depth 8 txt:- 2>/dev/null | awk 'NR > 1 {print $3}' |
    paste "$work/button-column" - | awk '$1 != $2 {print NR - 1; exit}')
  [ -n "$top" ] || return 1
  top=$((top - 7))
  # Two pictures in a row must agree: a window still being painted does not count.
  if [ "$top" -ge 0 ] && [ "$top" -le 100 ] && [ "$top" = "$area_top" ]; then return 0; fi
  area_top=$top
  return 1
}

# Whether the save's name in the title ("save.dat* - PC …") carries the mark
# (*) it has while Save would change the file; read as the window states it
# (_NET_WM_NAME), by its ASCII part alone.
title_marked() {  # title_marked yes|no
  local name
  name=$(xprop -id "$window" -notype _NET_WM_NAME 2>/dev/null) || return 1
  case "$name" in
    *'* - '*) [ "$1" = yes ] ;;
    *' - '*) [ "$1" = no ] ;;
    *) return 1 ;;
  esac
}

# Gives a step's effect a few seconds to show; false (the step is tried
# again by wait_for) when it does not.
shows_soon() {  # shows_soon <command...>
  local until=$((SECONDS + 5))
  while [ $SECONDS -lt $until ]; do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# A green editor whose prefix also holds the other mode's history offers,
# once, to copy it (a question titled 历史存档): Escape declines. Asked
# before each try at typing, as the question may come after the window.
decline_question_at_start() {
  local id found=1
  for id in $(xdotool search --name '^历史存档$' 2>/dev/null || true); do
    if xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; then
      xdotool key --window "$id" Escape 2>/dev/null || true
      found=0
    fi
  done
  [ "$found" = 1 ]
}

# Selects the attack box's text and types 77 over it, then waits for the title's mark.
type_attack() {
  decline_question_at_start || return 1
  xdotool mousemove --window "$window" $((8 + 64 + 15)) $((area_top + 252 + 13 + 8)) click --repeat 3 1 2>/dev/null || return 1
  xdotool key --window "$window" ctrl+a 2>/dev/null || return 1
  xdotool type --window "$window" --delay 50 77 2>/dev/null || return 1
  shows_soon title_marked yes
}

written() {
  [ "$(md5sum <"$save")" != "$before" ] && title_marked no
}

# Clicks Save and gives the write a few seconds; a click lost is tried again
# (a second Save of the same edits writes the same bytes).
click_save() {
  xdotool mousemove --window "$window" $((371 + 30)) $((area_top + 7 + 12)) click 1 2>/dev/null || return 1
  shows_soon written
}

wait_for "window titled $title" find_window
wait_for "steady picture of the window" measure_area_top
echo "drive_editor: window $window, controls' area from y = $area_top"
wait_for "mark (*) in the title after typing the attack" type_attack
wait_for "written save after Save (file changed, mark gone from the title)" click_save

# With DRIVE_EDITOR_QUIT=1 the file dialog is opened (Ctrl+O) and cancelled
# (Escape), and the editor is then closed as a player closes it (Ctrl+Q), so
# that what it and Qt keep at exit (its place on the screen, the dialog's
# folders) is written.
if [ "${DRIVE_EDITOR_QUIT:-}" = 1 ]; then
  viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
  dialog=
  open_dialog() {
    local id
    xdotool key --window "$window" ctrl+o 2>/dev/null || true
    # shellcheck disable=SC2317  # called through shows_soon
    dialog_shown() {
      for id in $(xdotool search --name '^读取存档$' 2>/dev/null || true); do
        viewable "$id" && dialog=$id && return 0
      done
      return 1
    }
    shows_soon dialog_shown
  }
  dialog_gone() { ! viewable "$dialog"; }
  cancel_dialog() {
    xdotool key --window "$dialog" Escape 2>/dev/null || true
    shows_soon dialog_gone
  }
  wait_for "the file dialog after Ctrl+O" open_dialog
  wait_for "the file dialog closed after Escape" cancel_dialog
  # The window gone; the caller waits for Wine's processes to end.
  window_gone() { ! viewable "$window"; }
  quit_editor() {
    xdotool key --window "$window" ctrl+q 2>/dev/null || true
    shows_soon window_gone
  }
  wait_for "the window closed after Ctrl+Q" quit_editor
fi
