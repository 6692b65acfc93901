#!/bin/bash
# save_through_link_test.sh: a player without privileges keeps data/config.dat
# as a symbolic link to a file in another folder. SETTING, the music volume
# 8 -> 7, save: the link stays a link to the same file, that file holds the
# new four bytes and keeps its mode and owner, and no temporary file is left
# in either folder. Then quit from the title with exit code 0.
. "$(dirname "$0")/lib.sh"

e2e_start_xvfb
dir=$(e2e_make_game_dir --no-maps)
dotfiles=$(mktemp -d "$E2E_TMP/dotfiles-XXXXXX")
kept=$dotfiles/tolvi-config
# Effects 10, music 8, menu choice 0 (not the default), play choice 1.
printf '\x0a\x08\x00\x01' >"$kept"
chmod 0640 "$kept"
ln -s "$kept" "$dir/data/config.dat"
player=$(id -u)
if [ "$player" = 0 ]; then
  player=65534
  chown -hR "$player:$player" "$dir" "$dotfiles"
fi

e2e_start_game_as_player "$dir"
e2e_wait_window || e2e_fail "no game window"
e2e_wait_drawn || e2e_fail "the game drew nothing"
[ "$(ps -o uid= -p "$E2E_GAME_PID" | tr -d ' ')" = "$player" ] || e2e_fail "the game does not run as $player"

e2e_tap Return # press screen -> menu, item 0
e2e_tap Down
e2e_tap Down   # item 2: SETTING
e2e_tap Return
e2e_sleep_frames 5

# The music bar (row 1) read through the link: eight steps, the eighth at
# x = 400 + 24 * 7, none at the ninth's place.
bar_y=$((64 + 32 + 16))
shot=$E2E_TMP/setting.png
e2e_screenshot "$shot"
[ "$(e2e_pixel $((400 + 24 * 7 + 12)) $bar_y "$shot")" != "$(e2e_pixel $((400 + 24 * 8 + 12)) $bar_y "$shot")" ] ||
  e2e_fail "the music bar does not show the eight steps of the linked file"

e2e_tap Down   # row 1: music volume
e2e_tap Left   # 8 -> 7
e2e_tap Return # on a volume row: the cursor goes to the save row
e2e_tap Return # save and back to the title menu

got=
for _ in $(seq 50); do
  got=$(od -An -tx1 "$kept" 2>/dev/null | tr -d ' \n')
  [ "$got" = 0a070001 ] && break
  sleep 0.1
done
[ "$got" = 0a070001 ] || e2e_fail "the linked file holds '$got', expected 0a070001"
[ -L "$dir/data/config.dat" ] || e2e_fail "data/config.dat is no longer a link"
[ "$(readlink "$dir/data/config.dat")" = "$kept" ] || e2e_fail "the link names another file"
[ "$(stat -c %a "$kept")" = 640 ] || e2e_fail "the mode became $(stat -c %a "$kept")"
[ "$(stat -c %u "$kept")" = "$player" ] || e2e_fail "the owner became $(stat -c %u "$kept")"
left=$(find "$dir/data" "$dotfiles" -name '*.part')
[ -z "$left" ] || e2e_fail "left behind: $left"

e2e_tap Escape # quit from the title menu
e2e_wait_exit 20
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE, expected 0"
e2e_log "PASS"
