/* progress.h: which stages are open, and how many are cleared. */
#pragma once

#include <cstdint>

enum StageClass : uint8_t {
  CLASS_CLOSED = 0,
  CLASS_OPEN = 1,
  CLASS_CLEARED = 2,        /* cleared above par */
  CLASS_CLEARED_AT_PAR = 3, /* cleared at or under par */
};

enum : uint8_t { kKeepSetSize = 255 };

void CountProgress(uint8_t size);
uint8_t ClassifyStage(int32_t index);
