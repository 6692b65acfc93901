#!/bin/bash
# save_dialog_test.sh: the pack save dialog under Xvfb: the default extension,
# the question before replacing a file, cancelling, the working folder kept,
# and the game window given the focus back.
. "$(dirname "$0")/lib.sh"

PROBE=$TOLVI_BUILD_DIR/platform/platform_probe
[ -x "$PROBE" ] || e2e_fail "no probe at $PROBE"
e2e_start_xvfb
dir=$(e2e_make_game_dir)
mkdir -p "$dir/out"
echo old >"$dir/out/existing.vank"
TITLE="Save Contents File"

# Runs the probe, waits for the dialog, focuses it, then runs "$@".
dialog() {
  local offered=$1 box
  shift
  (cd "$dir" && exec setsid "$PROBE" dialog "$offered") >"$E2E_GAME_LOG" 2>&1 &
  E2E_GAME_PID=$!
  e2e_wait_window || e2e_fail "no game window"
  box=$(e2e_wait_window_named "$TITLE" 30) || e2e_fail "no save dialog"
  xprop -id "$box" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$E2E_WINDOW")\$" ||
    e2e_fail "the dialog is not kept above the game window"
  e2e_focus "$box"
  sleep 0.5
  "$@"
  e2e_wait_exit 30
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "probe exit code $E2E_EXIT_CODE"
}
expect() { grep -qxF "$1" "$E2E_GAME_LOG" || e2e_fail "expected '$1'"; }
type_name() {
  xdotool key ctrl+a
  xdotool type --delay 40 "$1"
  sleep 0.3
  xdotool key Return
  sleep 1
}
# The question about an existing file is a window of its own, with the same title.
answer() {
  local box
  box=$(e2e_wait_window_named "$TITLE" 10) || e2e_fail "no question before replacing"
  e2e_focus "$box"
  sleep 0.3
  xdotool key "$1"
  sleep 1
}

e2e_log "a name typed without an extension gets .vank"
dialog "" type_name mypack
expect "result=1"
expect "path=$dir/mypack.vank"
expect "cwd=$dir"
expect "focus=1"

e2e_log "the name with .vank added exists: replacing it is asked, and yes chooses it"
dialog "" eval 'type_name out/existing; answer alt+y'
expect "result=1"
expect "path=$dir/out/existing.vank"
expect "cwd=$dir"

e2e_log "no asks again; cancelling then chooses nothing"
dialog "" eval 'type_name out/existing; answer alt+n; e2e_focus "$(e2e_wait_window_named "$TITLE" 10)"; sleep 0.3; xdotool key Escape; sleep 0.5'
expect "result=0"
expect "path="
expect "cwd=$dir"
expect "focus=1"
[ "$(cat "$dir/out/existing.vank")" = old ] || e2e_fail "the dialog touched the file"

# GTK is loaded only when the dialog opens; a libgtk-3 that cannot be loaded
# (here a broken one found first) means no dialog, as if cancelled.
e2e_log "without a usable GTK the dialog is cancelled and the game goes on"
mkdir -p "$E2E_TMP/nogtk"
echo "not a library" >"$E2E_TMP/nogtk/libgtk-3.so.0"
(cd "$dir" && LD_LIBRARY_PATH=$E2E_TMP/nogtk exec setsid "$PROBE" dialog mypack) >"$E2E_GAME_LOG" 2>&1 &
E2E_GAME_PID=$!
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "probe exit code $E2E_EXIT_CODE"
expect "result=0"
expect "cwd=$dir"
grep -q "no save dialog" "$E2E_GAME_LOG" || e2e_fail "nothing said why there was no dialog"
e2e_log "PASS"
