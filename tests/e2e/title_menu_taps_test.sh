#!/bin/bash
# title_menu_taps_test.sh: the real game under Xvfb moves the title menu
# cursor exactly one row per tap of Up or Down, for short taps (two to three
# frames) and for long ones (about six frames, still short of the ten that
# make the menu repeat): a release must reach the game in the frame after it
# happens, not later.
. "$(dirname "$0")/lib.sh"

CURSOR_COLOUR=FAC840 # csr.bmp's pixel (1, 1); the menu beneath is dark blue

# Prints the menu row (0 to 4) the cursor is drawn on, "none" or "many".
cursor_row() {
  local file=$E2E_TMP/menu.png format= row found=none
  e2e_screenshot "$file" || return 1
  for row in 0 1 2 3 4; do format+="%[hex:p{201,$((281 + 32 * row))}] "; done
  local -a colours
  read -r -a colours <<<"$(convert "$file" -format "$format" info:)"
  for row in 0 1 2 3 4; do
    if [ "${colours[row]: -6}" = "$CURSOR_COLOUR" ]; then
      [ "$found" = none ] && found=$row || found=many
    fi
  done
  echo "$found"
}

expect_row() {
  local want=$1 what=$2 got
  got=$(cursor_row)
  [ "$got" = "$want" ] || e2e_fail "after $what the cursor is on row $got, expected $want"
}

e2e_start_xvfb
dir=$(e2e_make_game_dir --no-maps)
e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"

e2e_tap Return # the press screen opens the menu on its first row
expect_row 0 "Enter on the press screen"

# key, hold in seconds, expected row afterwards
steps=(
  "Down 0.035 1" # two frames
  "Down 0.035 2"
  "Down 0.05 3"  # the ordinary tap
  "Up 0.1 2"     # long, but short of a repeat
  "Up 0.1 1"
  "Down 0.1 2"
  "Down 0.035 3"
  "Down 0.035 4"
  "Down 0.05 4"  # the last row stays
)
for step in "${steps[@]}"; do
  read -r key hold want <<<"$step"
  e2e_press_for "$key" "$hold"
  e2e_sleep_frames "$E2E_RELEASE_FRAMES"
  expect_row "$want" "$key held ${hold}s"
done

e2e_tap x # back to the press screen
expect_row none "X in the menu"
e2e_tap Escape
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
