#!/bin/bash
# lib.sh: helpers for end-to-end tests of the real game under Xvfb with real keys.
#
# Source it from a tests/e2e/*_test.sh script. CTest sets TOLVI_BIN,
# TOLVI_GAME_DIR, TOLVI_SOURCE_DIR and TOLVI_BUILD_DIR, and the test tools
# TOLVI_XDND_DROP and TOLVI_STAGE_KEYS. Typical use:
#
#   . "$(dirname "$0")/lib.sh"
#   e2e_start_xvfb
#   dir=$(e2e_make_game_dir)
#   e2e_start_game "$dir"
#   e2e_wait_window || e2e_fail "no window"
#   e2e_tap Return
#   e2e_expect_pixel 320 240 000000
#   e2e_tap Escape
#   e2e_wait_exit 10; [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
#
# Everything started here (Xvfb, the game and the processes it forks, the
# temporary folders) is ended by e2e_cleanup, which runs on exit: the test
# leaves nothing behind to disturb the next one.

E2E_FRAME=0.017      # one frame at 60 Hz, in seconds
E2E_TAP_HOLD=0.05    # a tap holds the key three frames: the game counts held frames
E2E_RELEASE_FRAMES=4 # after a release, frames for the game to read the key as up
E2E_XVFB_PID=
E2E_GAME_PID=
E2E_WINDOW=
E2E_TMP=$(mktemp -d /tmp/tolvi-e2e-XXXXXX)
E2E_GAME_LOG=$E2E_TMP/game.log
# Every process this test starts inherits this mark, so the cleanup finds
# even those that left the game's process group (a helper that starts a
# session of its own, or whose parent has ended).
export TOLVI_E2E_RUN=$E2E_TMP

e2e_log() { echo "e2e: $*" >&2; }
e2e_fail() {
  e2e_log "FAIL: $*"
  if [ -s "$E2E_GAME_LOG" ]; then
    e2e_log "game output:"
    sed 's/^/  | /' "$E2E_GAME_LOG" >&2
  fi
  exit 1
}

# The ids of the processes, this shell aside, that carry this test's mark
# (a few may be gone by the time they are printed: the listing's own).
e2e_marked_processes() {
  grep -lzxF "TOLVI_E2E_RUN=$TOLVI_E2E_RUN" /proc/[0-9]*/environ 2>/dev/null |
    sed 's|^/proc/\([0-9]*\)/environ$|\1|' | grep -vx "$$"
}

# Stops the Xvfb this script started, if any, and waits until it has ended.
e2e_stop_xvfb() {
  [ -n "$E2E_XVFB_PID" ] || return 0
  kill -TERM "$E2E_XVFB_PID" 2>/dev/null
  local i
  for ((i = 0; i < 50; i++)); do
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$E2E_XVFB_PID" 2>/dev/null
  wait "$E2E_XVFB_PID" 2>/dev/null
  E2E_XVFB_PID=
}

# Stops the game (its whole process group: SDL forks a child for a message
# box), then anything else the test started, then Xvfb, and waits until
# Xvfb has ended. A key still held is let go first.
e2e_cleanup() {
  e2e_release_key
  if [ -n "$E2E_GAME_PID" ]; then
    kill -TERM -- "-$E2E_GAME_PID" 2>/dev/null
    sleep 0.2
    kill -KILL -- "-$E2E_GAME_PID" 2>/dev/null
    wait "$E2E_GAME_PID" 2>/dev/null
    E2E_GAME_PID=
  fi
  local pids
  pids=$(e2e_marked_processes | grep -vx "${E2E_XVFB_PID:-0}")
  [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  e2e_stop_xvfb
  rm -rf "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

# Starts Xvfb on a display it finds free itself and exports DISPLAY; a
# server started before by this script is stopped first. Options:
#   --screen WxH      the screen size (1024x768 by default)
#   --builtin-fonts   the server's built-in fonts only, as on a machine
#                     without X font packages
#
# -noreset: by default an X server resets whenever its last client leaves,
# and a client that connects during the reset is cut off. A test's own
# short-lived clients (xdotool, xwininfo, import) leave all the time, so
# the game, starting meanwhile, would now and then find "no display".
e2e_start_xvfb() {
  local screen=1024x768 fonts=()
  while [ $# -gt 0 ]; do
    case $1 in
      --screen) screen=${2:?size}; shift ;;
      --builtin-fonts) fonts=(-fp built-ins) ;;
      *) e2e_fail "e2e_start_xvfb: unknown option $1" ;;
    esac
    shift
  done
  e2e_stop_xvfb
  local fifo
  fifo=$(mktemp -u "$E2E_TMP/displayfd-XXXXXX")
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" "${fonts[@]}" -nolisten tcp -noreset \
    3>"$fifo" 2>"$E2E_TMP/xvfb.log" &
  E2E_XVFB_PID=$!
  local number
  if ! read -r -t 10 number <"$fifo" || [ -z "$number" ]; then
    cat "$E2E_TMP/xvfb.log" >&2
    e2e_fail "Xvfb did not start"
  fi
  export DISPLAY=":$number"
  unset WAYLAND_DISPLAY
  e2e_log "Xvfb on $DISPLAY (${screen}${fonts:+, built-in fonts only})"
}

# Prints a fresh game folder: image/, sound/ and data/map of TOLVI_GAME_DIR
# (those that exist), and an empty data/create. Options leave parts out:
# --no-images, --no-sounds, --no-maps.
e2e_make_game_dir() {
  local dir
  dir=$(mktemp -d "$E2E_TMP/game-XXXXXX")
  local images=1 sounds=1 maps=1 arg
  for arg in "$@"; do
    case $arg in
      --no-images) images=0 ;;
      --no-sounds) sounds=0 ;;
      --no-maps) maps=0 ;;
      *) e2e_fail "e2e_make_game_dir: unknown option $arg" ;;
    esac
  done
  mkdir -p "$dir/data/create" "$dir/data/map"
  [ $images = 1 ] && [ -d "$TOLVI_GAME_DIR/image" ] && cp -r "$TOLVI_GAME_DIR/image" "$dir/"
  [ $sounds = 1 ] && [ -d "$TOLVI_GAME_DIR/sound" ] && cp -r "$TOLVI_GAME_DIR/sound" "$dir/"
  [ $maps = 1 ] && [ -d "$TOLVI_GAME_DIR/data/map" ] && cp -r "$TOLVI_GAME_DIR/data/map/." "$dir/data/map/"
  echo "$dir"
}

# Starts the game with the given folder as its working folder, in a process
# group of its own; its output goes to $E2E_GAME_LOG.
e2e_start_game() {
  local dir=${1:?game folder}
  [ -x "$TOLVI_BIN" ] || e2e_fail "TOLVI_BIN is not a program: $TOLVI_BIN"
  (cd "$dir" && exec setsid "$TOLVI_BIN") >"$E2E_GAME_LOG" 2>&1 &
  E2E_GAME_PID=$!
  E2E_WINDOW=
}

# The same, as a player without privileges when the test is root: user and
# group 65534, no other groups (the folder must be theirs). The temporary
# folder is opened for them to pass through.
e2e_start_game_as_player() {
  local dir=${1:?game folder} as=()
  [ -x "$TOLVI_BIN" ] || e2e_fail "TOLVI_BIN is not a program: $TOLVI_BIN"
  [ "$(id -u)" = 0 ] && as=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  chmod go+x "$E2E_TMP"
  (cd "$dir" && exec setsid "${as[@]}" "$TOLVI_BIN") >"$E2E_GAME_LOG" 2>&1 &
  E2E_GAME_PID=$!
  E2E_WINDOW=
}

e2e_game_running() { [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null; }

# Waits (up to $1 seconds, 20 by default) for the game window, sets
# E2E_WINDOW and gives it the focus; fails when the game ends first. The
# window shows once the platform has started, but the game still loads its
# pictures and sounds: use e2e_wait_drawn before the first key.
e2e_wait_window() {
  local timeout=${1:-20} start=$SECONDS id
  while [ $((SECONDS - start)) -lt "$timeout" ]; do
    id=$(xdotool search --onlyvisible --name '^TOLVI$' 2>/dev/null | head -n1)
    if [ -n "$id" ]; then
      E2E_WINDOW=$id
      e2e_focus "$id"
      return 0
    fi
    e2e_game_running || return 1
    sleep 0.1
  done
  return 1
}

# Waits (up to $1 seconds, 20 by default) until the game window shows
# anything but black: the first frame is on screen, so the game now reads
# the keyboard every frame.
e2e_wait_drawn() {
  local timeout=${1:-20} start=$SECONDS file=$E2E_TMP/drawn.png
  while [ $((SECONDS - start)) -lt "$timeout" ]; do
    if e2e_screenshot "$file" 2>/dev/null &&
      [ "$(convert "$file" -format '%[max]' info: 2>/dev/null)" != 0 ]; then
      return 0
    fi
    e2e_game_running || return 1
    sleep 0.1
  done
  return 1
}

# The id of a top-level window whose title is exactly $1 (UTF-8 titles
# included, which xdotool search misses), waiting up to $2 seconds; fails
# at once when the game has ended.
e2e_wait_window_named() {
  local name=${1:?title} timeout=${2:-20} start=$SECONDS id
  while [ $((SECONDS - start)) -lt "$timeout" ]; do
    id=$(xwininfo -root -children 2>/dev/null | grep -F "\"$name\"" | awk '{print $1}' | head -n1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    e2e_game_running || return 1 # its windows went with it
    sleep 0.1
  done
  return 1
}

# Prints "x y width height" of window $1, its place on the screen.
e2e_window_geometry() {
  xwininfo -id "${1:?window}" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Fails unless window $1 lies wholly inside the screen (the root window).
e2e_expect_on_screen() {
  local x y w h sw sh
  read -r x y w h <<<"$(e2e_window_geometry "$1")"
  read -r sw sh <<<"$(xwininfo -root | awk '/Width:/{w=$NF} /Height:/{h=$NF} END{print w, h}')"
  e2e_log "window $1: ${w}x${h} at $x,$y on a ${sw}x${sh} screen"
  ((x >= 0 && y >= 0 && x + w <= sw && y + h <= sh)) ||
    e2e_fail "window $1 (${w}x${h} at $x,$y) does not lie inside the ${sw}x${sh} screen"
}

# Gives a window the keyboard focus (there is no window manager to do it).
e2e_focus() {
  xdotool windowfocus --sync "${1:-$E2E_WINDOW}" 2>/dev/null || xdotool windowfocus "${1:-$E2E_WINDOW}"
}

# Keys by X keysym name: Return, space, BackSpace, Escape, z, x, Up, Down,
# Left, Right, KP_Enter.
#
# A press and its release are sent by ONE xdotool process: starting a
# process can take hundreds of milliseconds on a busy machine, so a release
# sent by a second xdotool reaches the X server that much later, and the
# game rightly counts the key as held all that time (long enough for a menu
# to repeat). Use e2e_key_down / e2e_key_up only where a long hold is meant.
e2e_key_down() { xdotool keydown "$1"; }
e2e_key_up() { xdotool keyup "$1"; }
e2e_frames_to_seconds() { awk -v n="${1:-1}" -v f="$E2E_FRAME" 'BEGIN{print n*f}'; }
e2e_sleep_frames() { sleep "$(e2e_frames_to_seconds "${1:-1}")"; }
# A key held down by an xdotool of its own until e2e_release_key (or the
# end of the test); the key is down on the X server when this returns. The
# xdotool must stay: while no window has the focus, a key pressed by an
# xdotool that has ended reads up.
E2E_HOLDER_PID=
E2E_HELD_KEY=
e2e_hold_key() {
  local flag=$E2E_TMP/held
  rm -f "$flag"
  E2E_HELD_KEY=$1
  xdotool keydown "$1" exec --sync --args 2 touch "$flag" sleep 60 >/dev/null 2>&1 &
  E2E_HOLDER_PID=$!
  local tries=0
  until [ -e "$flag" ]; do
    ((++tries < 100)) || e2e_fail "xdotool did not hold $1 down"
    sleep 0.1
  done
}
e2e_release_key() {
  [ -n "$E2E_HOLDER_PID" ] || return 0
  xdotool keyup "$E2E_HELD_KEY"
  kill "$E2E_HOLDER_PID" 2>/dev/null
  wait "$E2E_HOLDER_PID" 2>/dev/null
  E2E_HOLDER_PID=
}
# Holds a key for $2 seconds, then releases it, in one process.
e2e_press_for() { xdotool keydown "$1" sleep "${2:?seconds}" keyup "$1"; }
# A press the game sees as fresh: held about three frames (at least two, so
# a frame cannot fall between press and release, and well under the ten
# that make a menu repeat), then time for the game to see the release
# before any next key.
e2e_tap() {
  e2e_press_for "$1" "$E2E_TAP_HOLD"
  e2e_sleep_frames "$E2E_RELEASE_FRAMES"
}
# Holds a key for $2 frames, then waits for the game to see the release.
e2e_hold() {
  e2e_press_for "$1" "$(e2e_frames_to_seconds "${2:?frames}")"
  e2e_sleep_frames "$E2E_RELEASE_FRAMES"
}

# Saves the game window (or the whole screen with "root") as a PNG. Bounded:
# given a window that has gone (the game ended), import waits for a click.
e2e_screenshot() {
  local file=${1:?file} window=${2:-$E2E_WINDOW}
  if [ "$window" = root ]; then
    timeout 10 import -window root "$file"
  else
    timeout 10 import -window "$window" "$file"
  fi
}

# Prints the colour of pixel (x, y) of the game window as RRGGBB; with a
# third argument, of that picture file instead.
e2e_pixel() {
  local x=${1:?x} y=${2:?y} file=${3:-}
  if [ -z "$file" ]; then
    file=$E2E_TMP/pixel.png
    e2e_screenshot "$file" || return 1
  fi
  convert "$file" -format "%[hex:p{$x,$y}]" info: | tail -c 6
}

e2e_expect_pixel() {
  local got
  got=$(e2e_pixel "$1" "$2" "${4:-}")
  [ "${got^^}" = "${3^^}" ] || e2e_fail "pixel $1,$2 is $got, expected $3"
}

# Waits up to $1 seconds (30 by default) for the game to end and sets
# E2E_EXIT_CODE to its exit code, or to 124 (the game killed) on a timeout.
# Call it directly, not in $(...): only this shell can collect the code.
E2E_EXIT_CODE=
e2e_wait_exit() {
  local timeout=${1:-30} start=$SECONDS
  while e2e_game_running && [ $((SECONDS - start)) -lt "$timeout" ]; do
    sleep 0.1
  done
  if e2e_game_running; then
    kill -KILL -- "-$E2E_GAME_PID" 2>/dev/null
    wait "$E2E_GAME_PID" 2>/dev/null
    E2E_GAME_PID=
    E2E_EXIT_CODE=124
    return 0
  fi
  E2E_EXIT_CODE=0
  wait "$E2E_GAME_PID" || E2E_EXIT_CODE=$?
  kill -KILL -- "-$E2E_GAME_PID" 2>/dev/null # anything it left behind
  E2E_GAME_PID=
}

# Drops files onto the game window as a file manager does (XDND), in the
# order given, as one drop; fails (status 1) when the window takes no drops,
# and with status 2 when the drop went wrong otherwise (no answer in time).
# The tool is the build's tolvi_xdnd_drop, named by TOLVI_XDND_DROP.
e2e_drop() {
  [ -x "${TOLVI_XDND_DROP:-}" ] ||
    e2e_fail "no drag-and-drop tool: TOLVI_XDND_DROP ('${TOLVI_XDND_DROP:-}') is not a program"
  "$TOLVI_XDND_DROP" "$E2E_WINDOW" "$@"
}

# Asks the game to end as closing its window does: SDL turns SIGTERM into
# the same quit event (xdotool can send no WM_DELETE_WINDOW).
e2e_close_game() { kill -TERM "$E2E_GAME_PID"; }

# Writes a 200-byte stage file: 196 cells (column x, row y at x * 14 + y),
# all wall but those given as x,y=value, then start x, start y and the par.
e2e_write_stage() {
  local file=$1 startX=$2 startY=$3 par=$4
  shift 4
  local -a cells
  local i
  for ((i = 0; i < 196; i++)); do cells[i]=4; done
  local cell x y v
  for cell in "$@"; do
    x=${cell%%,*}
    y=${cell#*,}
    y=${y%%=*}
    v=${cell#*=}
    cells[x * 14 + y]=$v
  done
  {
    for ((i = 0; i < 196; i++)); do printf "\\x$(printf %02x "${cells[i]}")"; done
    printf "\\x$(printf %02x "$startX")\\x$(printf %02x "$startY")"
    printf "\\x$(printf %02x $((par & 255)))\\x$(printf %02x $((par >> 8)))"
  } >"$file"
}
