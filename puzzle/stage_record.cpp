/* stage_record.cpp: the stage record, its 200-byte disk form, stage files and ".mp" maps. */
#include "puzzle/stage_record.h"

#include <cstdio>
#include <cstring>

void ResetStageRecord(StageRecord* record) {
  std::memset(record->cells, CELL_WALL, sizeof record->cells);
  record->startX = 0;
  record->startY = 0;
  record->state = STAGE_ABSENT;
  record->par = 0;
  record->best = 0;
}

bool HasExtension(const char* path, const char* extension) {
  const char* dot = std::strrchr(path, '.');
  return dot && std::strcmp(dot, extension) == 0;
}

/* A stage can be played when it has a goal of either colour and its start is
 * a tile or a floor. Only files made outside the game can bring cells above 7
 * or a start off the grid; such a stage is never playable, so nothing that
 * plays or draws it can index past its tables or the grid. */
bool IsStagePlayable(const StageRecord* record) {
  if (record->startX >= kGridSize || record->startY >= kGridSize) return false;
  bool hasGoal = false;
  for (int i = 0; i < kCellCount; ++i) {
    uint8_t cell = record->cells[i];
    if (cell >= CELL_KIND_COUNT) return false;
    if (cell == CELL_GOAL0 || cell == CELL_GOAL1) hasGoal = true;
  }
  if (!hasGoal) return false;
  return record->cells[CellIndex(record->startX, record->startY)] < CELL_WALL;
}

uint8_t JudgeStage(const StageRecord* record) {
  return IsStagePlayable(record) ? STAGE_VALID : STAGE_INVALID;
}

void EncodeStage(const StageRecord* record, uint8_t out[kStageFileSize]) {
  std::memcpy(out, record->cells, kCellCount);
  out[196] = record->startX;
  out[197] = record->startY;
  uint16_t par = static_cast<uint16_t>(record->par);
  out[198] = static_cast<uint8_t>(par & 0xFF);
  out[199] = static_cast<uint8_t>(par >> 8);
}

/* Laying the supplied bytes over the record's own disk form keeps every
 * byte that a short source does not reach, the par's high byte included. */
void DecodeStage(const uint8_t* in, int size, StageRecord* record) {
  uint8_t bytes[kStageFileSize];
  EncodeStage(record, bytes);
  if (size > kStageFileSize) size = kStageFileSize;
  if (size > 0) std::memcpy(bytes, in, static_cast<size_t>(size));
  std::memcpy(record->cells, bytes, kCellCount);
  record->startX = bytes[196];
  record->startY = bytes[197];
  record->par = static_cast<int16_t>(static_cast<uint16_t>(bytes[198] | (bytes[199] << 8)));
  record->state = JudgeStage(record);
}

int ReadStageFile(const char* path, StageRecord* record) {
  ResetStageRecord(record);
  FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  if (!HasExtension(path, ".qob")) {
    std::fclose(file);
    return 0;
  }
  uint8_t bytes[kStageFileSize];
  size_t got = std::fread(bytes, 1, sizeof bytes, file);
  std::fclose(file);
  DecodeStage(bytes, static_cast<int>(got), record);
  return 1;
}

/* A ".mp" map stores its cells row by row; the record keeps them column by
 * column. Cells a short map does not supply stay walls. */
void ImportDroppedMap(const char* path, StageRecord* record) {
  ResetStageRecord(record);
  FILE* file = std::fopen(path, "rb");
  if (!file) return;
  if (!HasExtension(path, ".mp")) {
    std::fclose(file);
    return;
  }
  uint8_t rows[kCellCount];
  std::memset(rows, CELL_WALL, sizeof rows);
  if (std::fread(rows, 1, sizeof rows, file) == sizeof rows) {
    uint8_t start[2] = {0, 0};
    size_t got = std::fread(start, 1, sizeof start, file);
    if (got >= 1) record->startX = start[0];
    if (got >= 2) record->startY = start[1];
  }
  std::fclose(file);
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) record->cells[CellIndex(x, y)] = rows[y * kGridSize + x];
  record->par = 999;
  record->state = JudgeStage(record);
}
