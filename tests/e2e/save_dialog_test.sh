#!/bin/bash
# save_dialog_test.sh: the pack save dialog under Xvfb on an 800 x 600 screen:
# the dialog inside the screen and kept above the game window, the default
# extension, one question before replacing, about the file that will really
# be written, cancelling, the working folder kept, and the game window given
# the focus back.
. "$(dirname "$0")/lib.sh"

PROBE=$TOLVI_BUILD_DIR/platform/platform_probe
[ -x "$PROBE" ] || e2e_fail "no probe at $PROBE"
e2e_start_xvfb --screen 800x600
dir=$(e2e_make_game_dir)
mkdir -p "$dir/out"
echo plain >"$dir/out/plain"
TITLE="Save Contents File"
CHOOSER=

# Runs the probe, waits for the dialog, checks where it stands, focuses it,
# then runs "$@".
dialog() {
  local offered=$1
  shift
  (cd "$dir" && exec setsid "$PROBE" dialog "$offered") >"$E2E_GAME_LOG" 2>&1 &
  E2E_GAME_PID=$!
  e2e_wait_window || e2e_fail "no game window"
  CHOOSER=$(e2e_wait_window_named "$TITLE" 30) || e2e_fail "no save dialog"
  xprop -id "$CHOOSER" WM_TRANSIENT_FOR | grep -qi "$(printf '0x%x' "$E2E_WINDOW")\$" ||
    e2e_fail "the dialog is not kept above the game window"
  e2e_expect_on_screen "$CHOOSER"
  e2e_focus "$CHOOSER"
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
}

# Windows that the probe shows besides the game window and the chooser:
# questions (popups such as the name completion are override-redirect).
questions() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    ((id == E2E_WINDOW || id == CHOOSER)) && continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    xwininfo -id "$id" | grep -q 'Override Redirect State: no' && echo "$id"
  done
}
# Waits for a question, answers it with key $1 and waits for it to go.
answer() {
  local box start=$SECONDS
  while box=$(questions | head -n1) && [ -z "$box" ]; do
    ((SECONDS - start < 10)) || e2e_fail "no question before replacing"
    sleep 0.1
  done
  e2e_focus "$box"
  sleep 0.3
  xdotool key "$1"
  start=$SECONDS
  while xwininfo -id "$box" 2>/dev/null | grep -q 'Map State: IsViewable'; do
    ((SECONDS - start < 10)) || e2e_fail "the question stayed after $1"
    sleep 0.1
  done
}
# Fails when a question shows within two seconds, or while the probe runs.
no_question() {
  local start=$SECONDS
  while ((SECONDS - start < 2)) && e2e_game_running; do
    [ -z "$(questions)" ] || e2e_fail "a question was asked"
    sleep 0.1
  done
}

e2e_log "a name typed without an extension gets .vank"
dialog "" type_name mypack
expect "result=1"
expect "path=$dir/mypack.vank"
expect "cwd=$dir"
expect "focus=1"

e2e_log "only 'plain' exists: typing 'plain' asks nothing and chooses plain.vank"
dialog "" eval 'type_name out/plain; no_question'
expect "result=1"
expect "path=$dir/out/plain.vank"

echo old >"$dir/out/plain.vank"
e2e_log "'plain' and 'plain.vank' exist: one question, and yes chooses plain.vank"
dialog "" eval 'type_name out/plain; answer alt+y; no_question'
expect "result=1"
expect "path=$dir/out/plain.vank"
expect "cwd=$dir"

e2e_log "the name typed with its extension: one question too"
dialog "" eval 'type_name out/plain.vank; answer alt+y; no_question'
expect "result=1"
expect "path=$dir/out/plain.vank"

e2e_log "no keeps the chooser open; cancelling then chooses nothing"
dialog "" eval 'type_name out/plain; answer alt+n; no_question; e2e_focus "$CHOOSER"; sleep 0.3; xdotool key Escape'
expect "result=0"
expect "path="
expect "cwd=$dir"
expect "focus=1"
[ "$(cat "$dir/out/plain.vank")" = old ] || e2e_fail "the dialog touched plain.vank"
[ "$(cat "$dir/out/plain")" = plain ] || e2e_fail "the dialog touched plain"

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
