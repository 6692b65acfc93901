/* sdl_clock.cpp: the game's millisecond clock. */
#include <SDL.h>

#include "platform/platform.h"

/* 31 bits, so the count is never negative; it wraps after 24.8 days. */
int GetMilliseconds(int) { return static_cast<int>(SDL_GetTicks64() & 0x7FFFFFFFu); }
