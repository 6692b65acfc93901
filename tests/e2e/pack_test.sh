#!/bin/bash
# pack_test.sh: two created stages united into a pack through the real save
# dialog, the pack dropped on the title, and its first stage played to the
# clear in EXTRA MODE, all with real keys; the pack's bytes and its best
# records checked on disk.
#
# Created stages of our own in data/create, each cleared by Right (turn), z
# (push), Right (walk), Down (turn), Down (walk onto the goal), one push:
#   00: colour 0 from (0,0): tiles 1 and 0 to its right, the goal below the 1.
#   01: colour 1 from (3,3): tiles 0 and 1 to its right, the goal below the 0.
# They are chosen 01 first, then 00, so the pack holds 01 before 00.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/screen.sh"

e2e_start_xvfb
dir=$(e2e_make_game_dir --no-maps)
e2e_write_stage "$dir/data/create/00.qob" 0 0 3 0,0=2 1,0=1 2,0=0 1,1=6
e2e_write_stage "$dir/data/create/01.qob" 3 3 4 3,3=3 4,3=0 5,3=1 4,4=7

e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"

BOARD="8 16 448 448" # the play board

open_unite_screen                         # cursor on slot 00
press Right $ICONS
press z $ICONS                            # 01 is chosen first
press Left $ICONS
press z $ICONS                            # then 00
press_until Return $UNITE_MENU            # the menu, at item 1: write the pack

open_save_dialog
box=$SAVE_DIALOG
e2e_focus "$box"
sleep 0.5
xdotool key ctrl+a
xdotool type --delay 40 mine
sleep 0.3
xdotool key Return

pack=$dir/mine.vank # the dialog opens in the working folder and adds .vank
for _ in $(seq 100); do [ -s "$pack" ] && ! dialog_open && break; sleep 0.1; done
[ -f "$pack" ] || e2e_fail "no mine.vank in the working folder: $(ls "$dir")"
{
  printf 'vank\x02'
  head -c 11 /dev/zero
  cat "$dir/data/create/01.qob" "$dir/data/create/00.qob"
} >"$E2E_TMP/expected.vank"
cmp "$pack" "$E2E_TMP/expected.vank" || e2e_fail "the pack's bytes are not the header, stage 01 and stage 00"

e2e_focus
press_until x $TITLE_MENU                 # the list's X: back to the title
e2e_drop "$pack" || e2e_fail "the title took no drop"
# EXTRA MODE: the select screen, with the plain background where PUZZLE MODE
# draws its gauge.
screen_wait_shows 10 select/back.bmp:220x40+24+412 24 412 || e2e_fail "no EXTRA MODE select screen without a gauge"

press z $BOARD                            # pack stage 0: our stage 01
press Right $BOARD
press z $BOARD
press Right $BOARD
press Down $BOARD
press_until Down puzzle/clear.bmp 160 176
[ ! -e "$dir/mine.hjel" ] || e2e_fail "best records written before the clear screen was left"
press x                                   # back to the select screen

hjel=$dir/mine.hjel
for _ in $(seq 50); do [ -s "$hjel" ] && break; sleep 0.1; done
[ "$(stat -c %s "$hjel" 2>/dev/null)" = 200 ] || e2e_fail "mine.hjel is not 200 bytes beside the pack"
got=$(od -An -v -tx1 "$hjel" | tr -d ' \n')
expected=0100$(printf '0%.0s' {1..396})
[ "$got" = "$expected" ] || e2e_fail "mine.hjel holds $got, expected best 1 for stage 0 only"

press_until x $TITLE_MENU
quit_game
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "PASS"
