#!/bin/bash
# held_key_startup_test.sh: a key held down through the game's start reads as
# held in the first frame, not as a fresh press: Enter held from the moment
# the window shows leaves the title on its press screen, and Escape held then
# does not quit. The same for a key held down before the window appears.
# Once let go, each key works as usual again.
. "$(dirname "$0")/lib.sh"

# The title menu (image/list/title.bmp) is drawn at (192, 272): the screen's
# (320, 300) shows its pixel (128, 28) while the menu is open, and the sky
# of the press screen otherwise.
MENU_COLOUR=$(e2e_pixel 128 28 "$TOLVI_GAME_DIR/image/list/title.bmp")
[ -n "$MENU_COLOUR" ] && [ "$MENU_COLOUR" != 000000 ] || e2e_fail "cannot read the menu picture"

# Prints "menu" or "press": which title screen is on show.
title_screen() {
  local colour
  colour=$(e2e_pixel 320 300) || return 1
  [ "${colour^^}" = "${MENU_COLOUR^^}" ] && echo menu || echo press
}

# The settings file is the last thing the game reads before its first frame.
# Made a pipe, it holds the game in its loading, window shown, until the test
# opens the pipe: a key pressed before that is pressed during the loading,
# however fast the machine loads.
make_gated_game_dir() {
  local dir
  dir=$(e2e_make_game_dir --no-maps)
  mkfifo "$dir/data/config.dat"
  echo "$dir"
}
open_gate() {
  timeout 10 sh -c ': >"$1"' sh "$1/data/config.dat" || e2e_fail "the game did not read its settings"
}

e2e_start_xvfb

# key, when it goes down: "before" the game starts or "loading" (once its
# window shows, while it loads)
cases=(
  "Return loading"
  "Escape loading"
  "Return before"
  "Escape before"
)
for case in "${cases[@]}"; do
  read -r key when <<<"$case"
  e2e_log "$key held down from $when"
  dir=$(make_gated_game_dir)
  [ "$when" = before ] && e2e_hold_key "$key"
  e2e_start_game "$dir"
  e2e_wait_window || e2e_fail "$case: no window"
  [ "$when" = loading ] && e2e_hold_key "$key"
  open_gate "$dir"
  e2e_wait_drawn || e2e_fail "$case: $(e2e_game_running && echo 'nothing drawn' || echo 'the game quit')"
  sleep 1.5
  e2e_release_key
  e2e_sleep_frames 10
  e2e_game_running || e2e_fail "$case: the game quit"
  [ "$(title_screen)" = press ] || e2e_fail "$case: the title left its press screen"

  # Let go, the key is a fresh press again.
  e2e_tap "$key"
  if [ "$key" = Return ]; then
    [ "$(title_screen)" = menu ] || e2e_fail "$case: a later tap of Enter did not open the menu"
    e2e_tap Escape
  fi
  e2e_wait_exit 10
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "$case: exit code $E2E_EXIT_CODE after Escape"
done
e2e_log "PASS"
