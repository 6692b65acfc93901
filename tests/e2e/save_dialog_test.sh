#!/bin/bash
# save_dialog_test.sh: the pack save dialog under Xvfb on an 800 x 600 screen:
# the dialog inside the screen and kept above the game window, the default
# extension, one question before replacing, about the file that will really
# be written, cancelling, the working folder kept, and the game window given
# the focus back. Keys held down as a dialog appears do nothing in it; a file
# that cannot be written (a pipe that no program reads and a socket among
# them) is refused inside the dialog, which stays open; a pipe that a program
# reads gets what is saved; every question and refusal lies inside the
# screen, however long the path it names; and without GTK a box says why no
# dialog comes.
. "$(dirname "$0")/lib.sh"

PROBE=$TOLVI_BUILD_DIR/platform/platform_probe
[ -x "$PROBE" ] || e2e_fail "no probe at $PROBE"
e2e_start_xvfb --screen 800x600
dir=$(e2e_make_game_dir)
mkdir -p "$dir/out"
echo plain >"$dir/out/plain"
TITLE="Save Contents File"
CHOOSER=

# Runs the probe (as the user in AS, when set; writing WRITE into the file
# chosen, when set), waits for the dialog, checks where it stands, focuses
# it, then runs "$@".
AS=()
WRITE=
dialog() {
  local offered=$1
  shift
  (cd "$dir" && exec setsid "${AS[@]}" "$PROBE" dialog "$offered" ${WRITE:+"$WRITE"}) >"$E2E_GAME_LOG" 2>&1 &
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
enter_name() {
  xdotool key ctrl+a
  xdotool type --delay 40 "$1"
  sleep 0.3
}
type_name() {
  enter_name "$1"
  xdotool key Return
}

# Windows that the probe shows besides the game window and the chooser:
# questions and refusals (popups such as the name completion are
# override-redirect).
questions() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    ((id == E2E_WINDOW || id == CHOOSER)) && continue
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    xwininfo -id "$id" | grep -q 'Override Redirect State: no' && echo "$id"
  done
}
chooser_open() { xwininfo -id "$CHOOSER" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# Waits for a question (or a refusal), checks that it lies inside the
# screen, answers it with key $1 and waits for it to go.
answer() {
  local box start=$SECONDS
  while box=$(questions | head -n1) && [ -z "$box" ]; do
    ((SECONDS - start < 10)) || e2e_fail "no question or message over the chooser"
    sleep 0.1
  done
  e2e_focus "$box"
  sleep 0.3
  e2e_expect_on_screen "$box"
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

# The question takes the keys that reach the chooser while it is open: a
# repeat of the Return that asked it must not answer it.
e2e_log "Return held down after the name asks once and answers nothing; No is the default"
dialog "" eval 'enter_name out/plain; e2e_press_for Return 1.5
  e2e_game_running && chooser_open || e2e_fail "the held Return answered the question"
  [ -n "$(questions)" ] || e2e_fail "the held Return answered the question"
  answer Return; no_question; e2e_focus "$CHOOSER"; sleep 0.3; xdotool key Escape'
expect "result=0"
[ "$(cat "$dir/out/plain.vank")" = old ] || e2e_fail "the dialog touched plain.vank"

# As a key held from the game's menu: down before the chooser shows, and
# repeating while it has the focus.
e2e_log "a key held down as the chooser opens types nothing into it"
e2e_hold_key q
dialog mypack eval 'sleep 1; e2e_release_key; sleep 0.3; xdotool key Return'
expect "result=1"
expect "path=$dir/mypack.vank"

# Prints a folder under $1 whose path has $2 bytes, made of folders of 30
# letters at most (a longer name widens the chooser's folder bar, and the
# chooser, past the screen), and makes it.
deep_folder() {
  local folder=$1 left
  while ((${#folder} < $2)); do
    left=$(($2 - ${#folder} - 1)) # letters still to add, after this slash
    ((left > 30)) && left=$((left == 31 ? 29 : 30)) # never leave room for a slash alone
    folder=$folder/$(printf "%${left}s" "" | tr ' ' L)
  done
  mkdir -p "$folder" && echo "$folder"
}

# The game's buffer holds 4,096 bytes (kPathBufferSize): a path of 4,095
# and the closing zero. The name "abcd" adds "/abcd.vank" to the folder, 10
# bytes. A refusal has only OK, which alt+o chooses; a question stays.
e2e_log "a path of 4,095 bytes, the most the game's buffer holds, is handed back whole"
long=$(deep_folder "$dir/fits" 4085)
dialog "$long/abcd" eval 'xdotool key Return'
expect "result=1"
expect "path=$long/abcd.vank"

e2e_log "a path too long to hand back is refused, and the chooser stays open"
long=$(deep_folder "$dir/long" 4086)
dialog "$long/abcd" eval 'xdotool key Return; answer alt+o
  chooser_open || e2e_fail "the chooser closed after the message"
  e2e_focus "$CHOOSER"; sleep 0.3; xdotool key Escape'
expect "result=0"

# The question names the file in full where it fits; a long name is cut in
# the middle rather than widen the box past the screen.
e2e_log "the question about a long name lies inside the screen"
wide=$(printf "%245s" "" | tr ' ' W)
echo old >"$dir/out/$wide.vank"
dialog "$dir/out/$wide" eval 'xdotool key Return; answer alt+n; no_question
  e2e_focus "$CHOOSER"; sleep 0.3; xdotool key Escape'
expect "result=0"
[ "$(cat "$dir/out/$wide.vank")" = old ] || e2e_fail "the dialog touched the long name"

# A pipe that a program reads (here cat, which waits for one writer and stops
# at the end of what it wrote) is written into, not replaced: asked about
# first, and the checks made before the question must not end the reader's
# stream.
e2e_log "a pipe that a program reads gets what is saved"
mkfifo "$dir/out/read.vank"
cat "$dir/out/read.vank" >"$dir/got" &
reader=$!
WRITE=pack
dialog "$dir/out/read" eval 'xdotool key Return; answer alt+y'
WRITE=
expect "result=1"
expect "path=$dir/out/read.vank"
expect "written=1"
for _ in $(seq 100); do
  kill -0 "$reader" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$reader" 2>/dev/null && e2e_fail "the reader of the pipe never saw its end"
[ "$(cat "$dir/got")" = pack ] || e2e_fail "the reader of the pipe got '$(cat "$dir/got")'"
[ -p "$dir/out/read.vank" ] || e2e_fail "the pipe was replaced"

# As the player without privileges: a folder named as the file, a file they
# may only read, a folder where they may not make one, a pipe that no program
# reads and a socket (the game's writer opens neither). Each is refused with
# a message; after OK the chooser stays, with the name typed (Return brings
# the same message again), and a file that can be written is chosen.
e2e_log "files that cannot be written are refused, and the chooser stays open"
mkdir -p "$dir/out/d2.vank" "$dir/out/locked"
echo ro >"$dir/out/ro.vank"
chmod 0444 "$dir/out/ro.vank"
chmod 0555 "$dir/out/locked"
mkfifo "$dir/out/p.vank"
perl -MSocket -e 'socket(S, PF_UNIX, SOCK_STREAM, 0) or die "socket: $!";
  bind(S, pack_sockaddr_un($ARGV[0])) or die "bind: $!"' "$dir/out/s.vank" ||
  e2e_fail "could not make a socket"
# Folders the player may not add to, which the refusal names: one of 4,000
# bytes, and one whose name is not UTF-8 (Latin-1 "café").
deep=$(deep_folder "$dir/deep" 4000)
latin=$dir/out/caf$'\xe9'
mkdir "$latin"
chmod 0555 "$deep" "$latin"
# A refusal, answered with alt+o: a question about replacing would stay.
refused() {
  [ -n "$1" ] && enter_name "$1"
  xdotool key Return
  answer alt+o
  chooser_open || e2e_fail "the chooser closed after the message about ${1:-the same name}"
  e2e_focus "$CHOOSER"
  sleep 0.3
}
if [ "$(id -u)" = 0 ]; then
  mkdir "$E2E_TMP/home" # theirs, for what GTK keeps
  chown -R 65534:65534 "$dir" "$E2E_TMP/home"
  chmod go+x "$E2E_TMP"
  AS=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$E2E_TMP/home")
fi
dialog "" eval 'refused out/d2; refused ""; refused out/ro; refused out/locked/new
  refused out/p; refused ""; refused out/s; type_name out/fine'
expect "result=1"
expect "path=$dir/out/fine.vank"
[ -d "$dir/out/d2.vank" ] && [ "$(cat "$dir/out/ro.vank")" = ro ] || e2e_fail "a refused file was touched"
[ -z "$(ls "$dir/out/locked")" ] || e2e_fail "a file was made in the locked folder"
[ -p "$dir/out/p.vank" ] && [ -S "$dir/out/s.vank" ] || e2e_fail "the pipe or the socket was replaced"

e2e_log "a refusal naming a folder of 4,000 bytes lies inside the screen"
dialog "$deep/new" eval 'refused ""; xdotool key Escape'
expect "result=0"
[ -z "$(ls "$deep")" ] || e2e_fail "a file was made in the deep folder"

# Pango warns of, and does not draw, text that is not UTF-8.
e2e_log "a refusal naming a folder whose name is not UTF-8 shows it"
dialog "$latin/new" eval 'refused ""; xdotool key Escape'
AS=()
expect "result=0"
! grep -i "invalid UTF-8" "$E2E_GAME_LOG" || e2e_fail "a name that is not UTF-8 was shown as it is"

# GTK is loaded only when the dialog opens; a libgtk-3 that cannot be loaded
# (here a broken one found first) means no dialog, as if cancelled, and a
# box over the game window that says why.
e2e_log "without a usable GTK a box says so, and the dialog is cancelled"
mkdir -p "$E2E_TMP/nogtk"
echo "not a library" >"$E2E_TMP/nogtk/libgtk-3.so.0"
(cd "$dir" && LD_LIBRARY_PATH=$E2E_TMP/nogtk exec setsid "$PROBE" dialog mypack) >"$E2E_GAME_LOG" 2>&1 &
E2E_GAME_PID=$!
box=
for _ in $(seq 200); do # both windows are named TOLVI: the box stands over the other
  named=$(xwininfo -root -children | awk '/ "TOLVI": /{print $1}')
  for id in $named; do
    owner=$(xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | awk '/window id/{print $NF}')
    grep -qx -- "$owner" <<<"$named" && box=$id && E2E_WINDOW=$owner
  done
  [ -n "$box" ] || ! e2e_game_running && break
  sleep 0.1
done
[ -n "$box" ] || e2e_fail "no box over the game window"
e2e_expect_on_screen "$box"
sleep 0.5
e2e_game_running || e2e_fail "the probe ended while its box was open"
e2e_focus "$box"
xdotool key Return
e2e_wait_exit 30
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "probe exit code $E2E_EXIT_CODE"
expect "result=0"
expect "cwd=$dir"
expect "focus=1"
grep -q "no save dialog" "$E2E_GAME_LOG" || e2e_fail "nothing said on stderr why there was no dialog"
e2e_log "PASS"
