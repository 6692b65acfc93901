#!/bin/bash
# puzzle_play_test.sh: the real game under Xvfb plays a small built-in set to
# its clears with real keys, and writes the best records.
#
# Two stages of our own in data/map:
#   00: the start, a colour-1 tile and a colour-0 tile in the top row, the
#       goal below the middle: turn right, push, walk right, turn down, walk
#       down. One push (par 1).
#   01: the start, a floor and the goal in the top row: two walks right, no
#       push. A clear without a push is recorded as -1.
# After 00's clear, Enter starts 01 at once; after 01's, there is no next
# stage, so the select screen follows. Then X goes to the title and Escape
# quits.
. "$(dirname "$0")/lib.sh"

e2e_start_xvfb
dir=$(e2e_make_game_dir --no-maps)
e2e_write_stage "$dir/data/map/00.qob" 0 0 1 0,0=2 1,0=1 2,0=0 1,1=6
e2e_write_stage "$dir/data/map/01.qob" 0 0 5 0,0=2 1,0=2 2,0=6
[ "$(stat -c %s "$dir/data/map/00.qob")" = 200 ] || e2e_fail "stage file not 200 bytes"

e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"

step() { # a key, then time for a move's ten frames to run out
  e2e_tap "$1"
  e2e_sleep_frames 14
}

step Return # press screen: the menu
step z      # PUZZLE MODE
step z      # stage 00
step Right  # turn
step z      # push
step Right  # walk onto the pushed tile's place
step Down   # turn
step Down   # walk onto the goal
e2e_sleep_frames 10
step Return # the next stage starts at once
step Right  # turn
step Right  # walk
step Right  # walk onto the goal
e2e_sleep_frames 10
step Return # no stage 02: the select screen

hjel=$dir/data/map.hjel
[ -f "$hjel" ] || e2e_fail "data/map.hjel was not written"
[ "$(stat -c %s "$hjel")" = 200 ] || e2e_fail "data/map.hjel is not 200 bytes"
bests=$(od -An -tx1 -N4 "$hjel" | tr -s ' ' | sed 's/^ //')
[ "$bests" = "01 00 ff ff" ] || e2e_fail "bests of stages 00 and 01 are '$bests'"
rest=$(od -An -v -tx1 -j4 "$hjel" | tr -d ' \n' | tr -d 0)
[ -z "$rest" ] || e2e_fail "bests of absent stages are not 0"

step x      # the title menu
step Escape # quit
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "ok"
