/* sdl_keys.h: SDL scancodes translated to DirectInput scan codes. */
#pragma once

#include <cstdint>

/* The DirectInput scan code of an SDL scancode, or 0 when it has none. */
int DikFromScancode(int sdlScancode);

/* keys[dik] = 1 for every pressed scancode of an SDL keyboard state array
 * of `count` entries that has a DirectInput code; every other byte 0. */
void KeysFromSdlState(const uint8_t* state, int count, uint8_t keys[256]);
