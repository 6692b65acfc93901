/* stage_set.cpp: loading a folder of stage files, and the set's best-record file. */
#include "puzzle/stage_set.h"

#include <cstdio>
#include <cstring>

#include "puzzle/progress.h"
#include "shell/file_replace.h"

StageSet stageSet;

enum { kProgressFileSize = 2 * kMaxStages };

/* The best-record file's name: the folder path with ".hjel" appended. */
static bool ProgressFileName(char* name, size_t size) {
  int length = std::snprintf(name, size, "%s.hjel", stageSet.folderPath);
  return length >= 0 && static_cast<size_t>(length) < size;
}

void LoadStageSet(const char* folder, bool playersSet) {
  for (StageRecord& record : stageSet.records) ResetStageRecord(&record);
  if (playersSet) stageSet.createCount = kMaxStages;
  if (folder != stageSet.folderPath)
    std::snprintf(stageSet.folderPath, sizeof stageSet.folderPath, "%s", folder);

  /* Stages are numbered from 00 without gaps: the first missing one ends the set. */
  char name[kPathBufferSize + 16];
  for (int number = 0; number < kMaxStages; ++number) {
    std::snprintf(name, sizeof name, "%s/%02d.qob", stageSet.folderPath, number);
    if (ReadStageFile(name, &stageSet.records[number]) == 0) {
      if (playersSet) stageSet.createCount = static_cast<uint8_t>(number + 1);
      break;
    }
  }
  if (playersSet) return; /* the player's set keeps no records and no counts */

  ReadProgressFile();
  CountProgress(kMaxStages);
}

/* 100 little-endian bests. A short file supplies what it holds; a value cut
 * after its low byte takes that byte with a high byte of 0. */
void ReadProgressFile() {
  for (StageRecord& record : stageSet.records) record.best = 0;
  char name[kPathBufferSize + 8];
  if (!ProgressFileName(name, sizeof name)) return;
  FILE* file = std::fopen(name, "rb");
  if (!file) return;
  uint8_t bytes[kProgressFileSize] = {};
  size_t got = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  for (size_t n = 0; n < kMaxStages && 2 * n < got; ++n)
    stageSet.records[n].best = static_cast<int16_t>(
        static_cast<uint16_t>(bytes[2 * n] | (bytes[2 * n + 1] << 8)));
}

/* Written whole through a temporary file, so a failed write keeps the old
 * records; a file that cannot be written is skipped without a word. */
void WriteProgressFile() {
  uint8_t bytes[kProgressFileSize];
  for (int n = 0; n < kMaxStages; ++n) {
    uint16_t best = static_cast<uint16_t>(stageSet.records[n].best);
    bytes[2 * n] = static_cast<uint8_t>(best & 0xFF);
    bytes[2 * n + 1] = static_cast<uint8_t>(best >> 8);
  }
  char name[kPathBufferSize + 8];
  if (!ProgressFileName(name, sizeof name)) return;
  WriteFileReplacing(name, bytes, sizeof bytes);
}
