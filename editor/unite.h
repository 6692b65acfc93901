/* unite.h: choosing created stages in order and writing them as a pack. */
#pragma once

#include <cstdint>

#include "platform/platform.h"

struct UniteList {
  uint8_t uniteSlots[100]; /* chosen slots in the order chosen; 255 unused */
  uint8_t uniteCount;
};

extern UniteList uniteList;
extern char packDialogPath[kPathBufferSize];   /* the last pack path chosen */
extern char packDialogFolder[kPathBufferSize]; /* the folder the dialog opens in */

void ClearUniteList();
void RunUniteSelect();
void WritePack();
int AskPackSavePath(void* owner, char* path); /* 0 chosen (path holds it), 1 cancelled;
                                                 path holds kPathBufferSize bytes */
