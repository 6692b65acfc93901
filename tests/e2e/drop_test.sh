#!/bin/bash
# drop_test.sh: files dropped from a file manager arrive whole, newest
# first, and only while drops are accepted.
. "$(dirname "$0")/lib.sh"

PROBE=$TOLVI_BUILD_DIR/platform/platform_probe
[ -x "$PROBE" ] || e2e_fail "no probe at $PROBE"
e2e_start_xvfb
dir=$(e2e_make_game_dir)
first="$dir/t wo%23あ.vank" # a space, '%' and UTF-8: percent-encoded on the way
second="$dir/second.mp"
third="$dir/$(printf 'l%.0s' {1..120}).vank" # longer than the probe's 100-byte buffer
touch "$first" "$second" "$third"

start_probe() {
  (cd "$dir" && exec setsid "$PROBE" drops "$1") >"$E2E_GAME_LOG" 2>&1 &
  E2E_GAME_PID=$!
  e2e_wait_window || e2e_fail "no window"
  for _ in $(seq 50); do grep -q ready "$E2E_GAME_LOG" && break; sleep 0.1; done
}
stop_probe() {
  sleep 0.5
  e2e_close_game
  e2e_wait_exit 20
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "probe exit code $E2E_EXIT_CODE"
}

start_probe 1
e2e_drop "$first" "$second" || e2e_fail "the window took no drop"
sleep 0.5
e2e_drop "$third" || e2e_fail "the window took no second drop"
stop_probe
expected="waiting=2 took=$second
waiting=1 took=$first
waiting=1 took=(refused)"
got=$(grep '^waiting=' "$E2E_GAME_LOG")
[ "$got" = "$expected" ] || e2e_fail "takes were:
$got
expected:
$expected"

start_probe 0
if e2e_drop "$first"; then e2e_fail "a window refusing drops took one"; fi
stop_probe
grep -q '^waiting=' "$E2E_GAME_LOG" && e2e_fail "a path arrived while drops were refused"
e2e_log "PASS"
