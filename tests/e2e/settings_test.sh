#!/bin/bash
# settings_test.sh: from the title into SETTING with real keys, lower the music
# volume, save with the last row, and find the four new bytes in
# data/config.dat; then quit from the title with exit code 0.
. "$(dirname "$0")/lib.sh"

# One press the game counts once: down for about six frames, well short of the
# ten after which a held key repeats, and sent by one xdotool process so that
# a busy machine cannot stretch the hold between two program starts.
tap() {
  xdotool keydown "$1" sleep 0.1 keyup "$1" sleep 0.1
}

e2e_start_xvfb
dir=$(e2e_make_game_dir --no-maps)
e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no game window"
e2e_wait_drawn || e2e_fail "the game drew nothing"

tap Return # press screen -> menu, item 0
tap Down
tap Down   # item 2: SETTING
tap Return
e2e_sleep_frames 5

# The tenth step of the music bar (row 1) is drawn at x = 400 + 24 * 9.
step_x=$((400 + 24 * 9 + 12))
step_y=$((64 + 32 + 16))
before=$(e2e_pixel "$step_x" "$step_y")

tap Down   # row 1: music volume
tap Left   # 10 -> 9
e2e_sleep_frames 5
after=$(e2e_pixel "$step_x" "$step_y")
[ "$before" != "$after" ] || e2e_fail "the music bar kept its tenth step ($before)"

[ ! -e "$dir/data/config.dat" ] || e2e_fail "settings written before saving"
tap Return # on a volume row: the cursor goes to the save row
tap Return # save and back to the title menu
e2e_sleep_frames 5

got=$(od -An -tx1 "$dir/data/config.dat" 2>/dev/null | tr -d ' \n')
[ "$got" = "0a090101" ] || e2e_fail "data/config.dat holds '$got', expected 0a090101"
[ -z "$(find "$dir/data" -name '*.part')" ] || e2e_fail "a temporary file was left behind"

tap Escape # quit from the title menu
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE, expected 0"
e2e_log "PASS"
