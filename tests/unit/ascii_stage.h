/* ascii_stage.h: stages for tests written as small grids of characters. */
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "puzzle/stage_record.h"

namespace ascii_stage {

/* Legend, one character a cell, rows from the top, columns from the left;
 * cells a row or the grid does not reach are walls:
 *   a b  movable tile of colour 0, 1      . ,  floor of colour 0, 1
 *   #    wall    s  switch    g G  goal of colour 0, 1
 *   @    the start, on a floor of colour 0;  &  the start, on a floor of colour 1 */
inline uint8_t KindOf(char c) {
  switch (c) {
    case 'a': return CELL_TILE0;
    case 'b': return CELL_TILE1;
    case '.': case '@': return CELL_FLOOR0;
    case ',': case '&': return CELL_FLOOR1;
    case 's': return CELL_SWITCH;
    case 'g': return CELL_GOAL0;
    case 'G': return CELL_GOAL1;
    default: return CELL_WALL;
  }
}

inline StageRecord Stage(std::initializer_list<const char*> rows, int16_t par = 0) {
  StageRecord r;
  std::memset(&r, 0, sizeof r);
  std::memset(r.cells, CELL_WALL, sizeof r.cells);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; row[x] && x < kGridSize; ++x) {
      r.cells[CellIndex(x, y)] = KindOf(row[x]);
      if (row[x] == '@' || row[x] == '&') {
        r.startX = static_cast<uint8_t>(x);
        r.startY = static_cast<uint8_t>(y);
      }
    }
    ++y;
  }
  r.par = par;
  r.state = STAGE_VALID;
  return r;
}

/* The 200 bytes of a stage file or pack entry. */
inline std::vector<uint8_t> Bytes(const StageRecord& r) {
  std::vector<uint8_t> out(kStageFileSize);
  EncodeStage(&r, out.data());
  return out;
}

}  // namespace ascii_stage
