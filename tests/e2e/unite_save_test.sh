#!/bin/bash
# unite_save_test.sh: the pack save dialog of the real game on an 800 x 600
# screen. The dialog lies inside the screen above the game window, its Save
# button takes a mouse click, and "plain" typed beside a file named plain
# writes plain.vank at once: no question about plain, which stays as it was.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/screen.sh"

e2e_start_xvfb --screen 800x600
dir=$(e2e_make_game_dir --no-maps)
e2e_write_stage "$dir/data/create/00.qob" 0 0 3 0,0=2 1,0=1 2,0=0 1,1=6
echo plain >"$dir/plain"

e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"

open_unite_screen                         # cursor on slot 00
press z $ICONS                            # 00 chosen
press_until Return $UNITE_MENU            # the menu, at item 1: write the pack

open_save_dialog
box=$SAVE_DIALOG
xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$E2E_WINDOW")\$" ||
  e2e_fail "the dialog is not kept above the game window"
e2e_expect_on_screen "$box"
e2e_focus "$box"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 40 plain
sleep 0.3
# Save is the last button, at the bottom right corner of the dialog.
read -r x y w h <<<"$(e2e_window_geometry "$box")"
xdotool mousemove $((x + w - 45)) $((y + h - 24)) click 1

pack=$dir/plain.vank
for _ in $(seq 100); do [ -s "$pack" ] && ! dialog_open && break; sleep 0.1; done
dialog_open && e2e_fail "the dialog is still open (a question asked, or Save not clicked)"
[ -f "$pack" ] || e2e_fail "no plain.vank in the working folder: $(ls "$dir")"
{
  printf 'vank\x01'
  head -c 11 /dev/zero
  cat "$dir/data/create/00.qob"
} >"$E2E_TMP/expected.vank"
cmp "$pack" "$E2E_TMP/expected.vank" || e2e_fail "plain.vank is not the header and stage 00"
[ "$(cat "$dir/plain")" = plain ] || e2e_fail "plain was touched"

e2e_focus
press_until x $TITLE_MENU                 # the list's X: back to the title
quit_game
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "PASS"
