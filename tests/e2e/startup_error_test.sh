#!/bin/bash
# startup_error_test.sh: without its pictures the game shows the start-up
# error box, and ends with code 0 once the player closes it with a key.
. "$(dirname "$0")/lib.sh"

e2e_start_xvfb
dir=$(e2e_make_game_dir --no-images)
e2e_start_game "$dir"

if ! box=$(e2e_wait_window_named "エラー" 30); then
  e2e_wait_exit 1
  e2e_fail "no error box appeared (the game ended with code $E2E_EXIT_CODE)"
fi
e2e_log "error box is window $box"
e2e_game_running || e2e_fail "the game ended while its box was open"
e2e_focus "$box"
xdotool key Return # through XTest, as a real keyboard

e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE, expected 0"
grep -q "エラー: 読込に失敗しました" "$E2E_GAME_LOG" || e2e_fail "no copy of the message on stderr"
e2e_log "PASS"
