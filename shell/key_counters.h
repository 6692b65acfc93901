/* key_counters.h: how long each key has been held, and picking the newest. */
#pragma once

#include <cstdint>

/* Frames each key has been held, the current one included; 0 while up.
 * Indexed by scan code (DIK_*). Written only by UpdateKeyCounters and the
 * start-up. Conventions: c == 1 fresh press; c % N == 1 auto-repeat every
 * N frames; c != 0 held. */
extern int32_t KeyCounters[256];

void UpdateKeyCounters();
void ClearKeyCounters();

/* Of `count` scan codes that follow, the held one with the smallest counter
 * (the first listed among equals), or 0 when none is held. */
int32_t PickRecentKey(int32_t count, ...);
