/* stage_text.cpp: the text form of a stage, as the files in stages/set hold it. */
#include "stages/stage_text.h"

#include <cstring>
#include <sstream>

namespace {

/* Cell characters by CellKind, and the start marks for the four start kinds. */
const char kCellChars[CELL_KIND_COUNT + 1] = "ox.:#*gG";
// Start marks in the order of the cell kinds they stand on, so a mark's index is also the kind of
// its cell: O and X sit on tiles 0 and 1, @ and & on floors 2 and 3.
const char kStartChars[4 + 1] = "OX@&";

}  // namespace

bool ParseStageText(const std::string& text, StageRecord* record, std::string* title,
                    std::string* error) {
  // Zeroing first means par is 0 and state is not STAGE_VALID until every check below passes.
  std::memset(record, 0, sizeof *record);
  // Every cell starts as a wall, so on a failed parse the rows not yet read stay walls.
  std::memset(record->cells, CELL_WALL, sizeof record->cells);
  title->clear();
  std::istringstream in(text);
  std::string line;
  int row = 0, lineNumber = 0, starts = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Only the first comment with text sets the title; a bare ";" leaves it empty for a later
    // comment.
    if (!line.empty() && line[0] == ';') {
      if (title->empty()) {
        size_t from = line.find_first_not_of("; \t");
        if (from != std::string::npos) *title = line.substr(from);
      }
      continue;
    }
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // Checked before the width, so a fifteenth line is refused even when its length is also wrong.
    if (row == kGridSize) {
      *error = "line " + std::to_string(lineNumber) + ": more than 14 grid lines";
      return false;
    }
    if (line.size() != kGridSize) {
      *error = "line " + std::to_string(lineNumber) + ": a grid line has 14 characters, not " +
               std::to_string(line.size());
      return false;
    }
    for (int x = 0; x < kGridSize; ++x) {
      const char* kind = std::strchr(kCellChars, line[x]);
      const char* start = std::strchr(kStartChars, line[x]);
      uint8_t value;
      // strchr also matches the string's terminating NUL, so a NUL in the line would otherwise
      // read as a valid cell; the test rejects it.
      if (line[x] != 0 && kind) {
        value = static_cast<uint8_t>(kind - kCellChars);
      } else if (line[x] != 0 && start) {
        // The index 0 to 3 is the cell kind under the start, so the start mark is stored as that
        // kind and the start position is kept apart.
        value = static_cast<uint8_t>(start - kStartChars);
        record->startX = static_cast<uint8_t>(x);
        record->startY = static_cast<uint8_t>(row);
        ++starts;
      } else {
        *error = "line " + std::to_string(lineNumber) + " column " + std::to_string(x + 1) +
                 ": unknown cell '" + line[x] + "'";
        return false;
      }
      record->cells[CellIndex(x, row)] = value;
    }
    ++row;
  }
  if (row != kGridSize) {
    *error = "the grid has " + std::to_string(row) + " lines, not 14";
    return false;
  }
  if (starts != 1) {
    *error = "the grid has " + std::to_string(starts) + " start marks, not 1";
    return false;
  }
  bool goal = false;
  // The check runs after the whole grid is read; either goal colour will do.
  for (uint8_t value : record->cells) goal = goal || value == CELL_GOAL0 || value == CELL_GOAL1;
  if (!goal) {
    *error = "the grid has no goal";
    return false;
  }
  record->state = STAGE_VALID;
  return true;
}

std::string FormatStageGrid(const StageRecord& record) {
  std::string out;
  for (int y = 0; y < kGridSize; ++y) {
    for (int x = 0; x < kGridSize; ++x) {
      uint8_t value = record.cells[CellIndex(x, y)];
      // A start is drawn only on kinds 0 to 3; a start recorded on any other kind prints that
      // cell's own character.
      bool start = x == record.startX && y == record.startY && value < 4;
      // Values past the cell table print as '?', so FormatStageGrid output for such a record will
      // not parse back.
      out += start ? kStartChars[value] : value < CELL_KIND_COUNT ? kCellChars[value] : '?';
    }
    out += '\n';
  }
  return out;
}
