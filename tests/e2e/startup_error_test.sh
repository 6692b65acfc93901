#!/bin/bash
# startup_error_test.sh: without its pictures the game shows the start-up
# error box, and ends with code 0 once the player closes it with a key.
#
# SDL draws its box with the X server's core fonts. On a server with only its
# built-in fonts (a machine without X font packages) SDL cannot, and the same
# box comes from GTK; with fonts it is SDL's own. SDL's box window has no
# WM_CLASS, GTK's is the game's ("tolvi").
. "$(dirname "$0")/lib.sh"

# $1: Xvfb options; $2: whose box is expected, gtk or sdl.
check_box() {
  local options=$1 expected=$2 box class
  # shellcheck disable=SC2086
  e2e_start_xvfb $options
  if [ "$expected" = sdl ] && ! xlsfonts -fn '-*-*-medium-r-normal--*-120-*' >/dev/null 2>&1; then
    e2e_fail "the X server has no core fonts for SDL's box: install xfonts-base (run-tests does)"
  fi
  dir=$(e2e_make_game_dir --no-images)
  e2e_start_game "$dir"
  if ! box=$(e2e_wait_window_named "エラー" 30); then
    e2e_wait_exit 1
    e2e_fail "no error box appeared (the game ended with code $E2E_EXIT_CODE)"
  fi
  class=$(xprop -id "$box" WM_CLASS)
  case $expected in
    gtk) [[ $class == *'"tolvi"'* ]] || e2e_fail "the box is not GTK's: $class" ;;
    sdl) [[ $class == *'not found'* ]] || e2e_fail "the box is not SDL's: $class" ;;
  esac
  e2e_log "error box ($expected) is window $box"
  sleep 1
  e2e_game_running || e2e_fail "the game ended while its box was open"
  e2e_focus "$box"
  xdotool key Return # through XTest, as a real keyboard
  e2e_wait_exit 20
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE, expected 0"
  grep -q "エラー: 読込に失敗しました" "$E2E_GAME_LOG" || e2e_fail "no copy of the message on stderr"
}

check_box --builtin-fonts gtk
check_box "" sdl
e2e_log "PASS"
