/* stage_set.h: the one set of up to 100 stages in memory, and its best records. */
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "puzzle/stage_record.h"

enum { kMaxStages = 100 };

struct StageSet {
  StageRecord records[kMaxStages];
  char folderPath[kPathBufferSize]; /* "data/map", "data/create", or a pack's path
                                       without its extension */
  uint8_t setSize;       /* stages the select screen and the count take in */
  uint8_t unlockedCount; /* stages below it may be chosen */
  uint8_t clearedCount;
  uint8_t atParCount;
  uint8_t createCount;  /* create list entries: stages found + one free slot, <= 100 */
  uint8_t currentIndex; /* the chosen stage or slot */
};

extern StageSet stageSet;

void LoadStageSet(const char* folder, bool playersSet);
void ReadProgressFile();  /* bests from folderPath + ".hjel"; all 0 without it */
void WriteProgressFile(); /* the 100 bests to folderPath + ".hjel" */
