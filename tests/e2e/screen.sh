#!/bin/bash
# screen.sh: key presses that wait until the game shows their effect, for
# end-to-end tests that walk through many screens. Source it after lib.sh.
#
# A loaded machine can stall the game for longer than a short press, and a
# press that starts and ends between two frames is never seen. So each press
# here is checked on the screen and pressed again when nothing happened: by a
# picture of the game folder that must appear (press_until), or by a region
# of the window that must change (press).

# Menus by their pictures, left of where their cursor is drawn, and the
# regions the cursors and the stage icons move in.
TITLE_MENU="list/title.bmp:200x40+40+0 232 272"
LIST_MENU="list/select.bmp:200x40+40+0 232 200"
EDITOR_MENU="list/create.bmp:200x40+40+0 232 168"
UNITE_MENU="list/unite.bmp:200x40+40+0 232 200"
TITLE_CURSOR="200 280 16 160"
LIST_CURSOR="200 200 16 128"
EDITOR_CURSOR="200 168 16 128"
ICONS="380 150 250 250"

SCREEN_SHOT=$E2E_TMP/screen.png
SCREEN_WORK=$E2E_TMP/screen-work

screen_grab() { e2e_screenshot "$SCREEN_SHOT" 2>/dev/null; }

# Signature of a region (x y w h) of a fresh screenshot; of the whole window
# without arguments.
screen_sig() {
  screen_grab || return 1
  if [ $# = 4 ]; then
    convert "$SCREEN_SHOT" -crop "$3x$4+$1+$2" +repage -format '%#' info:
  else
    convert "$SCREEN_SHOT" -format '%#' info:
  fi
}

# True when the last grab shows picture $1 (a file under the game folder's
# image/, optionally cut as "file:WxH+X+Y") with its top-left at ($2, $3).
# Pure black pixels of the picture are not drawn by the game, so they match
# anything.
screen_shows() {
  local spec=$1 x=$2 y=$3 file crop='' size
  file=$TOLVI_GAME_DIR/image/${spec%%:*}
  [ "$spec" != "${spec#*:}" ] && crop=${spec#*:}
  mkdir -p "$SCREEN_WORK"
  if [ -n "$crop" ]; then
    convert "$file" -crop "$crop" +repage "$SCREEN_WORK/pic.png"
  else
    convert "$file" "$SCREEN_WORK/pic.png"
  fi
  size=$(identify -format '%wx%h' "$SCREEN_WORK/pic.png")
  convert "$SCREEN_SHOT" -crop "$size+$x+$y" +repage "$SCREEN_WORK/here.png"
  convert "$SCREEN_WORK/here.png" \( "$SCREEN_WORK/pic.png" -transparent black \) \
    -composite "$SCREEN_WORK/over.png"
  [ "$(compare -metric AE "$SCREEN_WORK/over.png" "$SCREEN_WORK/here.png" null: 2>&1)" = 0 ]
}

# Waits up to $1 seconds until the picture ($2 $3 $4 as for screen_shows)
# is on the screen.
screen_wait_shows() {
  local timeout=$1 start=$SECONDS
  shift
  while [ $((SECONDS - start)) -lt "$timeout" ]; do
    screen_grab && screen_shows "$@" && return 0
    e2e_game_running || return 1
    sleep 0.05
  done
  return 1
}

# Waits up to $1 seconds until a region (after $2, as for screen_sig) differs
# from signature $2 and reads the same in two shots running: the screen has
# reacted and settled.
screen_wait_change() {
  local timeout=$1 before=$2 start=$SECONDS s prev=
  shift 2
  while [ $((SECONDS - start)) -lt "$timeout" ]; do
    s=$(screen_sig "$@") || return 1
    if [ "$s" != "$before" ] && [ "$s" = "$prev" ]; then return 0; fi
    prev=$s
    e2e_game_running || return 1
    sleep 0.05
  done
  return 1
}

# One short press: down for about four frames, sent by one xdotool process
# so that the hold cannot stretch to a repeat.
screen_tap() { xdotool keydown "$1" sleep 0.06 keyup "$1"; }

# Presses $1 until the picture after it shows (as for screen_shows), trying
# three times, five seconds each.
press_until() {
  local key=$1 _
  shift
  for _ in 1 2 3; do
    screen_tap "$key"
    if screen_wait_shows 5 "$@"; then
      sleep 0.1
      return 0
    fi
    e2e_game_running || e2e_fail "the game ended after $key"
    e2e_log "no $1 at $2,$3 after $key; pressing it again"
  done
  e2e_fail "$key did not bring $1 at $2,$3"
}

# From the title's press screen, through CREATE MODE and the list's menu,
# to the unite screen with its cursor on slot 00.
open_unite_screen() {
  press_until Return $TITLE_MENU
  press Down $TITLE_CURSOR # CREATE MODE
  press z                  # the create list
  press_until z $LIST_MENU # its menu, at item 1
  press Down $LIST_CURSOR
  press Down $LIST_CURSOR  # item 3: UNITE
  press z                  # the unite screen
}

# With the unite menu on its first item, presses Z until the pack save
# dialog opens (trying three times) and sets SAVE_DIALOG to its window id.
SAVE_DIALOG=
open_save_dialog() {
  local _
  for _ in 1 2 3; do
    screen_tap z
    SAVE_DIALOG=$(e2e_wait_window_named "Save Contents File" 10) && return 0
  done
  e2e_fail "no save dialog"
}

# Presses $1 until a region of the window (x y w h after it; the whole
# window without) changes and settles, trying three times. The frames of a
# move or a slide run out before it returns.
press() {
  local key=$1 before _
  shift
  before=$(screen_sig "$@") || e2e_fail "no screenshot"
  for _ in 1 2 3; do
    screen_tap "$key"
    if screen_wait_change 5 "$before" "$@"; then
      sleep 0.25
      return 0
    fi
    e2e_game_running || e2e_fail "the game ended after $key"
    e2e_log "nothing changed after $key; pressing it again"
  done
  e2e_fail "the screen did not change after $key, pressed three times"
}

# The cell picture of kind $1 (0 to 7) and the screen place of board cell
# ($2, $3), for screen_shows: "$(board_cell KIND X Y)".
board_cell() { echo "puzzle/base.bmp:32x32+$((32 * $1))+0 $((8 + 32 * $2)) $((16 + 32 * $3))"; }

# True while the pack save dialog (or its question) is on the screen.
dialog_open() { xwininfo -root -children 2>/dev/null | grep -qF '"Save Contents File"'; }

# Escape on the title quits; pressed again while the game still runs, then
# the exit code is collected into E2E_EXIT_CODE.
quit_game() {
  local _
  for _ in 1 2 3; do
    screen_tap Escape
    for _ in $(seq 50); do e2e_game_running || break; sleep 0.1; done
    e2e_game_running || break
  done
  e2e_wait_exit 10
}
