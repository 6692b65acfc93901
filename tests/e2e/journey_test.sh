#!/bin/bash
# journey_test.sh: a new player's first session with the real game and real
# keys: a page of the manual, a quieter effect volume saved, the first
# built-in stage cleared at its par, a stage of their own painted cell by
# cell, recorded and saved, united into a pack through the save dialog, and
# the pack dropped on the title and cleared in EXTRA MODE. Every file the
# game writes on the way is checked.
#
# The stage painted in the editor, at the top-left corner: the start on a
# colour-0 floor at (0,0), a colour-1 tile at (1,0), a colour-0 tile at (2,0)
# and the colour-0 goal at (1,1). Right (turn), z (push), Right (walk), Down
# (turn), Down (walk onto the goal) clear it with one push.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/screen.sh"

if [ ! -x "${TOLVI_STAGE_KEYS:-}" ]; then
  e2e_log "SKIP: no stage_keys tool (TOLVI_STAGE_KEYS) to clear a built-in stage with"
  exit 77
fi

e2e_start_xvfb
dir=$(e2e_make_game_dir)
[ -f "$dir/data/map/00.qob" ] || e2e_fail "no built-in stage 00 in $TOLVI_GAME_DIR"
first_keys=$("$TOLVI_STAGE_KEYS" "$dir/data/map/00.qob") || e2e_fail "stage 00 has no clear"
first_par=$(od -An -tx1 -j198 -N2 "$dir/data/map/00.qob" | tr -d ' \n')

e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"

BOARD="8 16 448 448"
CLEAR="puzzle/clear.bmp 160 176"

# Plays a line of keys on the board; the last one must reach the clear screen.
play_keys() {
  local -a keys
  read -r -a keys <<<"$1"
  local n=${#keys[@]} i
  for ((i = 0; i < n - 1; i++)); do press "${keys[i]}" $BOARD; done
  press_until "${keys[n - 1]}" $CLEAR
}

# Holds Z long enough that no stall of a loaded machine can miss it: the
# editor paints the resting cursor's cell in every frame Z is down.
paint() { xdotool keydown z sleep 0.3 keyup z sleep 0.1; }

# The editor's cursor shows the kind Z paints for half of each blink, so a
# cell showing kind K is where the cursor went or what X turned it to.
cursor_to() { press_until "$1" $(board_cell "$2" "$3" "$4"); } # key kind x y
painted() {                                                     # kind x y
  screen_grab && screen_shows $(board_cell "$1" "$2" "$3") ||
    e2e_fail "cell $2,$3 does not show kind $1 after painting"
}

e2e_log "the manual: a page turned"
press_until Return $TITLE_MENU
press Down $TITLE_CURSOR
press Down $TITLE_CURSOR
press Down $TITLE_CURSOR # MANUAL
press_until Return manual/00.bmp 0 0
press_until Right manual/01.bmp 0 0
press_until x $TITLE_MENU

e2e_log "SETTING: the effect volume one step down, saved"
press Down $TITLE_CURSOR
press Down $TITLE_CURSOR # SETTING
press Return
press Left 400 64 240 32    # effect volume 10 -> 9
press Return 8 64 32 160    # a volume row sends the cursor to the save row
[ ! -e "$dir/data/config.dat" ] || e2e_fail "settings written before saving"
press_until Return $TITLE_MENU
config=$(od -An -tx1 "$dir/data/config.dat" 2>/dev/null | tr -d ' \n')
[ "$config" = 090a0101 ] || e2e_fail "data/config.dat holds '$config', expected 090a0101"

e2e_log "PUZZLE MODE: stage 00 cleared with $first_keys"
press z                     # PUZZLE MODE, cursor on stage 00
press z                     # play it
play_keys "$first_keys"
press x                     # back to the select screen: the best is kept
hjel=$dir/data/map.hjel
for _ in $(seq 50); do [ -s "$hjel" ] && break; sleep 0.1; done
[ "$(stat -c %s "$hjel" 2>/dev/null)" = 200 ] || e2e_fail "data/map.hjel is not 200 bytes"
got=$(od -An -v -tx1 "$hjel" | tr -d ' \n')
[ "$got" = "$first_par$(printf '0%.0s' {1..396})" ] ||
  e2e_fail "data/map.hjel holds $got, expected stage 00's par $first_par and nothing else"
press_until x $TITLE_MENU

e2e_log "CREATE MODE: a stage painted in the new slot 00"
press Down $TITLE_CURSOR    # CREATE MODE
press z
press_until z $LIST_MENU
press Down $LIST_CURSOR     # EDIT
press z                     # a board of walls, the cursor on (0,0), kind 0
cursor_to Right 0 1 0
cursor_to Right 0 2 0
paint                       # (2,0): tile of colour 0
cursor_to x 1 2 0
cursor_to Left 1 1 0
painted 0 2 0
paint                       # (1,0): tile of colour 1
cursor_to Down 1 1 1
painted 1 1 0
for kind in 2 3 4 5 6; do cursor_to x "$kind" 1 1; done
paint                       # (1,1): goal of colour 0
cursor_to Up 6 1 0
painted 6 1 1
cursor_to Left 6 0 0
for kind in 7 0 1 2; do cursor_to x "$kind" 0 0; done
paint                       # (0,0): floor of colour 0, where the cursor rests: the start

e2e_log "the stage recorded: its clear saves it with par 1"
press_until Return $EDITOR_MENU # item 1: test and record
press_until z puzzle/player.bmp:32x32+96+0 8 16 # the player on (0,0), facing down
play_keys "Right z Right Down Down"
[ ! -e "$dir/data/create/00.qob" ] || e2e_fail "the stage was saved before the clear screen was left"
stage=$dir/data/create/00.qob
for _ in 1 2 3; do # z: back to the editor, the stage saved on the way
  screen_tap z
  for _ in $(seq 50); do [ -s "$stage" ] && break 2; sleep 0.1; done
done
{
  for ((i = 0; i < 196; i++)); do
    case $i in
      0) printf '\x02' ;;  # (0,0)
      14) printf '\x01' ;; # (1,0)
      15) printf '\x06' ;; # (1,1)
      28) printf '\x00' ;; # (2,0)
      *) printf '\x04' ;;
    esac
  done
  printf '\x00\x00\x01\x00' # start (0,0), par 1
} >"$E2E_TMP/expected.qob"
cmp "$stage" "$E2E_TMP/expected.qob" || e2e_fail "data/create/00.qob is not the painted stage with par 1"
press_until Return $EDITOR_MENU
press Down $EDITOR_CURSOR
press Down $EDITOR_CURSOR
press Down $EDITOR_CURSOR       # item 4: back to the list
press z

e2e_log "UNITE: stage 00 into a pack through the save dialog"
press_until z $LIST_MENU
press Down $LIST_CURSOR
press Down $LIST_CURSOR         # UNITE
press z                         # the unite screen, cursor on slot 00
press z $ICONS                  # 00 chosen
press_until Return $UNITE_MENU
open_save_dialog
box=$SAVE_DIALOG
e2e_focus "$box"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 40 journey
sleep 0.3
xdotool key Return
pack=$dir/journey.vank
for _ in $(seq 100); do [ -s "$pack" ] && ! dialog_open && break; sleep 0.1; done
{
  printf 'vank\x01'
  head -c 11 /dev/zero
  cat "$stage"
} >"$E2E_TMP/expected.vank"
cmp "$pack" "$E2E_TMP/expected.vank" || e2e_fail "journey.vank is not a pack of stage 00"

e2e_log "EXTRA MODE: the pack dropped on the title and cleared"
e2e_focus
press_until x $TITLE_MENU
e2e_drop "$pack" || e2e_fail "the title took no drop"
screen_wait_shows 10 select/back.bmp:220x40+24+412 24 412 || e2e_fail "no EXTRA MODE select screen"
press z                          # its stage 0
play_keys "Right z Right Down Down"
press x
pack_hjel=$dir/journey.hjel
for _ in $(seq 50); do [ -s "$pack_hjel" ] && break; sleep 0.1; done
[ "$(stat -c %s "$pack_hjel" 2>/dev/null)" = 200 ] || e2e_fail "journey.hjel is not 200 bytes beside the pack"
got=$(od -An -v -tx1 "$pack_hjel" | tr -d ' \n')
[ "$got" = "0100$(printf '0%.0s' {1..396})" ] || e2e_fail "journey.hjel holds $got, expected best 1 for stage 0"

press_until x $TITLE_MENU
quit_game
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
config=$(od -An -tx1 "$dir/data/config.dat" | tr -d ' \n')
[ "$config" = 090a0101 ] || e2e_fail "data/config.dat changed to $config"
[ "$(ls "$dir/data/create")" = 00.qob ] || e2e_fail "data/create holds $(ls "$dir/data/create")"
[ -z "$(find "$dir" -name '*.part')" ] || e2e_fail "a temporary file was left behind"
e2e_log "PASS"
