#!/bin/bash
# create_test.sh: CREATE MODE with real keys: a stage painted in the new slot
# and cleared in a recording play is saved as data/create/00.qob; then a ".mp"
# map dropped on the editor replaces it and is saved the same way.
. "$(dirname "$0")/lib.sh"

# The bytes of a file as one line of decimal numbers.
bytes_of() { od -An -v -tu1 "$1" | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'; }

# 200 bytes: the cells column by column, all $1 but for the INDEX=VALUE
# pairs that follow; start 0,0 and par 0.
expected_stage() {
  local -a cells
  local i pair
  for ((i = 0; i < 196; i++)); do cells[i]=$1; done
  shift
  for pair in "$@"; do cells[${pair%=*}]=${pair#*=}; done
  echo "${cells[*]} 0 0 0 0"
}

# Waits up to 5 seconds for the stage file to hold the expected bytes.
expect_saved_stage() {
  local file=$1 expected=$2 start=$SECONDS
  while [ $((SECONDS - start)) -lt 5 ]; do
    [ -f "$file" ] && [ "$(bytes_of "$file")" = "$expected" ] && return 0
    sleep 0.1
  done
  [ -f "$file" ] || e2e_fail "$file was not written"
  e2e_fail "$file holds: $(bytes_of "$file")"
}

e2e_start_xvfb
dir=$(e2e_make_game_dir)
e2e_start_game "$dir"
e2e_wait_window || e2e_fail "no window"
e2e_wait_drawn || e2e_fail "nothing drawn"

# One fresh press of about six frames, and a pause so that the next press is
# fresh too. Down and up go in one xdotool run: on a busy machine starting a
# second xdotool can take longer than ten frames, and a key held that long
# acts twice where it repeats every ten frames (X, arrows, menu cursors).
# Six frames stay below ten even with a late frame caught up, and are long
# enough that a slow frame does not swallow the whole press.
press() {
  xdotool keydown "$1" sleep 0.1 keyup "$1"
  e2e_sleep_frames 10
}

# Title: open the menu, CREATE MODE is the second item.
press Return
press Down
press z
e2e_sleep_frames 20
# The list: its menu, item 2 edits the new slot 00.
press z
press Down
press z
e2e_sleep_frames 20

# Each press of X steps the kind once: kind 2 (floor of colour 0) painted
# under the cursor at column 0, then kind 6 (goal of colour 0) at column 1.
press x
press x
press z
press Right
e2e_sleep_frames 20
for _ in 1 2 3 4; do press x; done
press z
press Left
e2e_sleep_frames 20

# Menu item 1: the recording play. Turn right, walk onto the goal, leave the
# clear screen with Z: the stage is saved with par 0.
press Return
press z
e2e_sleep_frames 20
press Right
press Right
e2e_sleep_frames 40
press z
expect_saved_stage "$dir/data/create/00.qob" "$(expected_stage 4 0=2 14=6)"
e2e_log "painted stage saved"

# Back in the editor: drop a map, floor everywhere and a goal at map byte 14,
# which is column 0, row 1 (the map is stored row by row).
map="$E2E_TMP/a dropped map.mp"
head -c 196 /dev/zero | tr '\0' '\2' >"$map"
printf '\x06' | dd of="$map" bs=1 seek=14 conv=notrunc 2>/dev/null
printf '\x00\x00' >>"$map"
e2e_sleep_frames 10
e2e_drop "$map" || e2e_fail "the drop was not taken"
e2e_focus
e2e_sleep_frames 10

# Record it: the player starts facing down, one step down reaches the goal.
press Return
press z
e2e_sleep_frames 20
press Down
e2e_sleep_frames 40
press z
expect_saved_stage "$dir/data/create/00.qob" "$(expected_stage 2 1=6)"
e2e_log "dropped map saved"

e2e_close_game
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "exit code $E2E_EXIT_CODE"
e2e_log "PASS"
