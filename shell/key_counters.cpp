/* key_counters.cpp: frames held per key, and the newest of a list of keys. */
#include "shell/key_counters.h"

#include <cstdarg>
#include <cstring>

#include "platform/platform.h"

int32_t KeyCounters[256];

void UpdateKeyCounters() {
  uint8_t keys[256];
  std::memset(keys, 0, sizeof keys);
  ReadAllKeys(keys);
  for (int k = 0; k < 256; ++k) KeyCounters[k] = (keys[k] == 1) ? KeyCounters[k] + 1 : 0;
}

void ClearKeyCounters() { std::memset(KeyCounters, 0, sizeof KeyCounters); }

int32_t PickRecentKey(int32_t count, ...) {
  va_list codes;
  va_start(codes, count);
  int32_t chosen = 0;
  for (int32_t i = 0; i < count; ++i) {
    int32_t code = va_arg(codes, int32_t) & 255;
    if (KeyCounters[code] == 0) continue;
    /* Strictly smaller: among keys pressed in the same frame the first listed wins. */
    if (chosen == 0 || KeyCounters[code] < KeyCounters[chosen]) chosen = code;
  }
  va_end(codes);
  return chosen;
}
