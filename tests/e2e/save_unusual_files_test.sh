#!/bin/bash
# save_unusual_files_test.sh: saves onto files that a player may have set up
# in unusual ways, in the real game.
# First, before anything has loaded GTK (whose libraries ignore SIGPIPE on
# their own): the game ignores the signals that a file chosen by the player
# could raise, and settings saved into a pipe whose reader leaves between
# the game's open and its write (strace holds the open back meanwhile) fail
# with EPIPE while the game goes on.
# Then packs, chosen in the save dialog and confirmed, written onto files
# that cannot be replaced by a new file but can be written, as a plain
# write writes them: a file that is a mount point of its own, a writable
# file in a read-only mount, a file on a file system with no inode left,
# and a file in an append-only folder (saved twice). Each holds the pack
# afterwards, and nothing is left beside it. A pack saved into a pipe that
# cat reads reaches cat whole, and cat ends. Last, a file with a second
# name, written in place, whose write fails (strace fails it): it keeps its
# old bytes and its old length.
# The mounts need root and a mount namespace of the test's own; without
# them the test says so and is skipped.
if [ -z "${TOLVI_E2E_OWN_MOUNTS:-}" ]; then
  if [ "$(id -u)" != 0 ] || ! unshare --mount true 2>/dev/null; then
    echo "e2e: SKIP: the mounts need root and a mount namespace" >&2
    exit 77
  fi
  TOLVI_E2E_OWN_MOUNTS=1 exec unshare --mount --propagation private "$0" "$@"
fi
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/screen.sh"

e2e_start_xvfb --screen 800x600
dir=$(e2e_make_game_dir --no-maps)
e2e_write_stage "$dir/data/create/00.qob" 0 0 3 0,0=2 1,0=1 2,0=0 1,1=6
{
  printf 'vank\x01'
  head -c 11 /dev/zero
  cat "$dir/data/create/00.qob"
} >"$E2E_TMP/expected.vank"

# Each case a tmpfs of its own, holding an old pack.vank; all of them go
# with the namespace, but are let go first, since nothing can be removed
# from an append-only folder.
mounts=$E2E_TMP/mounts
trap 'umount -R -l "$mounts"/* 2>/dev/null; e2e_cleanup' EXIT
case_folder() {
  mkdir -p "$mounts/$1"
  mount -t tmpfs -o "${2:-mode=0755}" "tolvi-$1" "$mounts/$1" || e2e_fail "no tmpfs for $1"
  echo old >"$mounts/$1/pack.vank"
}
case_folder bound
mount --bind "$mounts/bound/pack.vank" "$mounts/bound/pack.vank" || e2e_fail "no bind mount"
case_folder read-only
mount --bind "$mounts/read-only/pack.vank" "$mounts/read-only/pack.vank" || e2e_fail "no bind mount"
mount -o remount,ro,bind "$mounts/read-only" || e2e_fail "no read-only remount"
case_folder no-inode size=1m,nr_inodes=16,mode=0755
for ((i = 0; i < 16; i++)); do : 2>/dev/null >"$mounts/no-inode/filler$i" || break; done
: 2>/dev/null >"$mounts/no-inode/one-more" && e2e_fail "inodes are left on no-inode"
case_folder linked
ln "$mounts/linked/pack.vank" "$mounts/linked/second-name"
case_folder append-only
append_only=1
chattr +a "$mounts/append-only" 2>/dev/null || append_only=0

e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"
ignored=$((16#$(awk '/^SigIgn:/{print $2}' "/proc/$E2E_GAME_PID/status")))
for signal in PIPE XFSZ TTOU TTIN; do
  number=$(kill -l "$signal")
  (((ignored >> (number - 1)) & 1)) || e2e_fail "the game does not ignore SIG$signal"
done

e2e_log "settings saved into a pipe whose reader leaves before they are written"
command -v strace >/dev/null || e2e_fail "no strace (run-tests installs it)"
# Read at the start as a plain file, then a pipe with a reader that stays
# until it is killed.
rm "$dir/data/config.dat" 2>/dev/null
mkfifo "$dir/data/config.dat"
sleep 600 <>"$dir/data/config.dat" &
reader=$!
# The game's open of the pipe returns two seconds late, while the reader leaves.
(cd "$dir" && exec strace -o "$E2E_TMP/strace.log" -p "$E2E_GAME_PID" -P data/config.dat \
  -e trace=openat,write -e inject=openat:delay_exit=2000000) 2>"$E2E_TMP/strace.err" &
tracer=$!
for _ in $(seq 50); do grep -q attached "$E2E_TMP/strace.err" && break; sleep 0.1; done
grep -q attached "$E2E_TMP/strace.err" || e2e_fail "strace did not attach: $(cat "$E2E_TMP/strace.err")"
press_until Return $TITLE_MENU
press Down $TITLE_CURSOR
press Down $TITLE_CURSOR # SETTING
e2e_tap Return
e2e_sleep_frames 5
e2e_tap Down             # the music volume
e2e_tap Left
e2e_tap Return           # to the save row
e2e_tap Return           # save, and back to the title menu
for _ in $(seq 50); do grep -q '^openat(.*DELAYED' "$E2E_TMP/strace.log" && break; sleep 0.1; done
grep -q '^openat(.*= [0-9]* (DELAYED)' "$E2E_TMP/strace.log" ||
  e2e_fail "the game did not open the pipe: $(cat "$E2E_TMP/strace.log")"
kill "$reader"
for _ in $(seq 50); do grep -q '^write(.*EPIPE' "$E2E_TMP/strace.log" && break; sleep 0.1; done
sleep 1 # the signal that came with it is delivered, not dropped by the tracer leaving
kill -INT "$tracer" 2>/dev/null
wait "$tracer"
grep -q '^write(.*= -1 EPIPE' "$E2E_TMP/strace.log" ||
  e2e_fail "the settings were not written after the reader left: $(cat "$E2E_TMP/strace.log")"
e2e_game_running || e2e_fail "the game ended: $(cat "$E2E_TMP/strace.log")"
screen_wait_shows 5 $TITLE_MENU || e2e_fail "not back on the title menu"
quit_game
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE after the pipe"
rm "$dir/data/config.dat"

e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"

# From the unite menu at item 1: the dialog, the path typed, the question
# about replacing it answered yes; the dialog gone.
save_pack() {
  local path=$1 box question _
  open_save_dialog
  box=$SAVE_DIALOG
  e2e_focus "$box"
  sleep 0.5
  xdotool key ctrl+a
  xdotool type --delay 20 "$path"
  sleep 0.3
  xdotool key Return
  for _ in $(seq 100); do
    question=$(xwininfo -root -children | grep -F '"Save Contents File"' | awk '{print $1}' | grep -vx "$box")
    [ -n "$question" ] && break
    sleep 0.1
  done
  [ -n "$question" ] || e2e_fail "no question before replacing $path"
  e2e_focus "$question"
  sleep 0.3
  xdotool key alt+y
  for _ in $(seq 100); do dialog_open || break; sleep 0.1; done
  dialog_open && e2e_fail "the dialog stayed open for $path"
  e2e_focus
}

# From the create list after a save: the unite screen again, 00 chosen.
unite_again() {
  press_until z $LIST_MENU
  press Down $LIST_CURSOR
  press Down $LIST_CURSOR # item 3: UNITE
  press z
  press z $ICONS
  press_until Return $UNITE_MENU
}

expect_pack() {
  local path=$1 _
  for _ in $(seq 50); do cmp -s "$path" "$E2E_TMP/expected.vank" && break; sleep 0.1; done
  cmp -s "$path" "$E2E_TMP/expected.vank" || e2e_fail "$path holds '$(head -c 20 "$path" | od -An -c)'"
}
# Only pack.vank and the fillers in each case folder.
expect_nothing_beside() {
  local left
  left=$(find "$mounts" -mindepth 2 ! -name pack.vank ! -name 'filler*' ! -name second-name)
  [ -z "$left" ] || e2e_fail "left beside the packs: $left"
}

open_unite_screen
press z $ICONS # 00 chosen
press_until Return $UNITE_MENU
first=1
for name in bound read-only no-inode append-only append-only; do
  [ "$name" = append-only ] && [ $append_only = 0 ] && continue
  e2e_log "a pack saved onto $name/pack.vank"
  [ $first = 1 ] || unite_again
  first=0
  echo old >"$mounts/$name/pack.vank"
  save_pack "$mounts/$name/pack.vank"
  expect_pack "$mounts/$name/pack.vank"
  expect_nothing_beside
done
e2e_game_running || e2e_fail "the game ended"

e2e_log "a pack saved into a pipe that cat reads"
mkfifo "$E2E_TMP/read.vank"
cat "$E2E_TMP/read.vank" >"$E2E_TMP/read.out" &
reader=$!
unite_again
save_pack "$E2E_TMP/read.vank"
for _ in $(seq 50); do kill -0 "$reader" 2>/dev/null || break; sleep 0.1; done
kill -0 "$reader" 2>/dev/null && e2e_fail "cat still waits for the end of the pack"
cmp -s "$E2E_TMP/read.out" "$E2E_TMP/expected.vank" ||
  e2e_fail "cat read $(stat -c %s "$E2E_TMP/read.out") bytes, not the pack"

e2e_log "a pack written in place onto linked/pack.vank, its write failing"
linked=$mounts/linked/pack.vank
(exec strace -o "$E2E_TMP/strace.log" -p "$E2E_GAME_PID" -P "$linked" -e trace=fallocate,write \
  -e inject=write:error=EIO:when=1) 2>"$E2E_TMP/strace.err" &
tracer=$!
for _ in $(seq 50); do grep -q attached "$E2E_TMP/strace.err" && break; sleep 0.1; done
grep -q attached "$E2E_TMP/strace.err" || e2e_fail "strace did not attach: $(cat "$E2E_TMP/strace.err")"
unite_again
save_pack "$linked"
for _ in $(seq 50); do grep -q '^write(.*EIO' "$E2E_TMP/strace.log" && break; sleep 0.1; done
kill -INT "$tracer" 2>/dev/null
wait "$tracer"
grep -q '^write(.*= -1 EIO' "$E2E_TMP/strace.log" ||
  e2e_fail "the pack's write did not fail: $(cat "$E2E_TMP/strace.log")"
[ "$(cat "$linked")" = old ] && [ "$(stat -c %s "$linked")" = 4 ] ||
  e2e_fail "the failed save changed the file: $(stat -c %s "$linked") bytes, '$(head -c 20 "$linked" | od -An -c)'"
expect_nothing_beside
e2e_game_running || e2e_fail "the game ended"

press_until x $TITLE_MENU
quit_game
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
if [ $append_only = 0 ]; then
  e2e_log "SKIP: no folder can be made append-only here (chattr +a on tmpfs); the rest passed"
  exit 77
fi
e2e_log "PASS"
