/* pack.cpp: reading a dropped pack file as the stage set, and entering EXTRA MODE. */
#include "puzzle/pack.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "puzzle/progress.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"

enum { kMaxPackSize = kPackHeaderSize + kMaxStages * kStageFileSize };

/* The whole pack as read, before anything of the set in memory changes. */
static uint8_t packBytes[kMaxPackSize];

/* A pack that cannot be opened, has the wrong magic, claims more than 100
 * stages or is shorter than its count says is refused whole: the set, the
 * title and its acceptance of drops stay as they were. */
void LoadDroppedPack(char* path) {
  char* dot = std::strrchr(path, '.');
  if (!dot) return;
  /* A dropped best-record file opens the pack of the same name beside it. */
  if (std::strcmp(dot, ".hjel") == 0) std::memcpy(dot, ".vank", 5);
  else if (std::strcmp(dot, ".vank") != 0) return;

  FILE* file = std::fopen(path, "rb");
  if (!file) return;
  size_t got = std::fread(packBytes, 1, sizeof packBytes, file);
  std::fclose(file);
  if (got < kPackHeaderSize) return;
  PackHeader header;
  std::memcpy(&header, packBytes, sizeof header);
  if (std::memcmp(header.magic, "vank", 4) != 0) return;
  int count = header.count;
  if (count > kMaxStages) return;
  if (got < static_cast<size_t>(kPackHeaderSize + count * kStageFileSize)) return;

  /* Entries become stages 0 to count - 1; the records after them are cleared
     so nothing of the set loaded before can be reached. */
  for (int k = 0; k < kMaxStages; ++k) {
    StageRecord& record = stageSet.records[k];
    ResetStageRecord(&record);
    if (k < count)
      DecodeStage(packBytes + kPackHeaderSize + k * kStageFileSize, kStageFileSize, &record);
  }
  std::snprintf(stageSet.folderPath, sizeof stageSet.folderPath, "%.*s",
                static_cast<int>(dot - path), path);
  ReadProgressFile();
  CountProgress(static_cast<uint8_t>(count));

  SceneId = SCENE_EXTRA;
  StartScene(SCENE_EXTRA);
  SetDropAccept(0);
}
