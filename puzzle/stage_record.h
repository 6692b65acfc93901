/* stage_record.h: one stage of 14 x 14 cells, its files and the playability test. */
#pragma once

#include <cstdint>

enum { kGridSize = 14, kCellCount = 196, kStageFileSize = 200, kMapFileSize = 198 };

/* What a cell holds. Index of the board and mini-map pictures too. */
enum CellKind : uint8_t {
  CELL_TILE0 = 0,  /* movable tile of colour 0: a colour-1 player pushes it */
  CELL_TILE1 = 1,  /* movable tile of colour 1: a colour-0 player pushes it */
  CELL_FLOOR0 = 2, /* fixed floor of colour 0 */
  CELL_FLOOR1 = 3, /* fixed floor of colour 1 */
  CELL_WALL = 4,   /* nobody walks here; the fill of an empty grid */
  CELL_SWITCH = 5, /* both colours walk here; arriving flips the colour */
  CELL_GOAL0 = 6,  /* goal of colour 0 */
  CELL_GOAL1 = 7,  /* goal of colour 1 */
  CELL_KIND_COUNT = 8,
};

enum StageState : uint8_t { STAGE_ABSENT = 0, STAGE_VALID = 1, STAGE_INVALID = 255 };

struct StageRecord {
  uint8_t cells[kCellCount]; /* column x, row y at x * 14 + y */
  uint8_t startX;            /* start column */
  uint8_t startY;            /* start row */
  uint8_t state;             /* StageState; never stored on disk */
  int16_t par;
  int16_t best; /* 0: never cleared */
};

/* Cell index of column x, row y. */
inline int CellIndex(int x, int y) { return x * kGridSize + y; }

void ResetStageRecord(StageRecord* record); /* walls, start 0,0, every field 0 */
bool IsStagePlayable(const StageRecord* record);
int ReadStageFile(const char* path, StageRecord* record); /* 1 read (valid or not), 0 not */
void ImportDroppedMap(const char* path, StageRecord* record);
/* True when the text from the last '.' of the whole path to its end is
 * exactly `extension` (".qob", ".mp", ...): case counts, nothing may follow,
 * and a dot in a folder name does not make an extension. */
bool HasExtension(const char* path, const char* extension);

/* The 200-byte disk form shared by stage map files and pack entries: cells,
 * start x, start y, par little-endian. */
void EncodeStage(const StageRecord* record, uint8_t out[kStageFileSize]);
/* Fills the stored fields from the first `size` bytes of `in` (size may be
 * short: what is not supplied keeps its value), then sets state. */
void DecodeStage(const uint8_t* in, int size, StageRecord* record);
/* 1 valid or 255 invalid, as the game judges a record read from outside. */
uint8_t JudgeStage(const StageRecord* record);
