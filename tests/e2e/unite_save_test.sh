#!/bin/bash
# unite_save_test.sh: the pack save dialog of the real game on an 800 x 600
# screen. The dialog lies inside the screen above the game window, its Save
# button takes a mouse click, and "plain" typed beside a file named plain
# writes plain.vank at once: no question about plain, which stays as it was.
# Then keys held as the player holds them: Z, held from the menu item that
# opens the dialog, types nothing into it, and Return held on the name of
# that pack asks before replacing it and answers nothing; No is the default.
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

# Back on the create list; the same stage once more, to plain.vank again.
e2e_focus
echo old >"$pack"
press_until z $LIST_MENU
press Down $LIST_CURSOR
press Down $LIST_CURSOR                   # item 3: UNITE
press z                                   # the unite screen
press z $ICONS                            # 00 chosen
press_until Return $UNITE_MENU
e2e_hold_key z                            # WRITE PACK, and Z stays down
box=$(e2e_wait_window_named "Save Contents File" 10) || e2e_fail "no save dialog while Z is held"
e2e_focus "$box"
sleep 1                                   # Z repeats into the dialog
e2e_release_key
sleep 0.3
# The name offered is the last pack's: Return asks about plain.vank.
e2e_press_for Return 1.5
questions=$(xwininfo -root -children | grep -cF '"Save Contents File"')
[ "$questions" = 2 ] || e2e_fail "$questions dialog windows after Return held, expected the chooser and its question"
[ "$(cat "$pack")" = old ] || e2e_fail "plain.vank was replaced"
question=$(xwininfo -root -children | grep -F '"Save Contents File"' | awk '{print $1}' | grep -vx "$box")
e2e_focus "$question"
sleep 0.3
xdotool key Return                        # No
for _ in $(seq 50); do xwininfo -id "$question" >/dev/null 2>&1 || break; sleep 0.1; done
xwininfo -id "$question" >/dev/null 2>&1 && e2e_fail "the question stayed after Return"
e2e_focus "$box"
sleep 0.3
xdotool key Escape
for _ in $(seq 50); do dialog_open || break; sleep 0.1; done
dialog_open && e2e_fail "the dialog stayed after Escape"
[ "$(cat "$pack")" = old ] || e2e_fail "plain.vank was replaced"
[ "$(find "$dir" -maxdepth 1 -name '*.vank' | wc -l)" = 1 ] || e2e_fail "another pack was written: $(ls "$dir")"

e2e_focus
press_until x $TITLE_MENU                 # the list's X: back to the title
quit_game
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "PASS"
