#!/bin/bash
# inactive_pause_test.sh: the game loop stands still while its window has
# lost the focus, goes on when it has it back, and a close still ends it.
. "$(dirname "$0")/lib.sh"

PROBE=$TOLVI_BUILD_DIR/platform/platform_probe
[ -x "$PROBE" ] || e2e_fail "no probe at $PROBE"
e2e_start_xvfb
dir=$(e2e_make_game_dir)
(cd "$dir" && exec setsid "$PROBE" frames) >"$E2E_GAME_LOG" 2>&1 &
E2E_GAME_PID=$!
e2e_wait_window || e2e_fail "no window"
root=$(xwininfo -root | awk '/Window id:/ {print $4}')
frames() { grep -c '^frame' "$E2E_GAME_LOG"; }

sleep 1
[ "$(frames)" -gt 10 ] || e2e_fail "the loop does not run with the focus"
xdotool windowfocus "$root"
sleep 0.5 # the focus change reaches the game
before=$(frames)
sleep 1.5
after=$(frames)
[ $((after - before)) -le 1 ] || e2e_fail "$((after - before)) frames ran without the focus"

e2e_focus "$E2E_WINDOW"
sleep 1
[ $(($(frames) - after)) -gt 10 ] || e2e_fail "the loop did not go on with the focus back"

xdotool windowfocus "$root"
sleep 0.5
e2e_close_game
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "a close while paused gave exit code $E2E_EXIT_CODE"
e2e_log "PASS"
