/* stage_record_test.cpp: the 200-byte stage file, the playability test and ".mp" map import. */
#include "puzzle/stage_record.h"

#include <cstring>
#include <vector>

#include "ascii_stage.h"
#include "test_support.h"

namespace {

using ascii_stage::Bytes;
using ascii_stage::Stage;

class StageRecordTest : public GameTest {
 protected:
  /* A record full of values no reset leaves, to see what a reader clears. */
  static StageRecord Junk() {
    StageRecord r;
    std::memset(&r, 0x5A, sizeof r);
    return r;
  }
  static void ExpectReset(const StageRecord& r) {
    for (int i = 0; i < kCellCount; ++i) ASSERT_EQ(r.cells[i], CELL_WALL) << "cell " << i;
    EXPECT_EQ(r.startX, 0);
    EXPECT_EQ(r.startY, 0);
    EXPECT_EQ(r.state, STAGE_ABSENT);
    EXPECT_EQ(r.par, 0);
    EXPECT_EQ(r.best, 0);
  }
};

TEST_F(StageRecordTest, FileHoldsCellsColumnByColumnThenStartAndLittleEndianPar) {
  std::vector<uint8_t> bytes(kStageFileSize, CELL_FLOOR0);
  bytes[CellIndex(1, 3)] = CELL_GOAL1; /* byte 17: column 1, row 3 */
  bytes[CellIndex(13, 0)] = CELL_SWITCH;
  bytes[196] = 6;
  bytes[197] = 2;
  bytes[198] = 0xE7;
  bytes[199] = 0x03;
  WriteFile("data/map/00.qob", bytes);
  StageRecord r = Junk();
  ASSERT_EQ(ReadStageFile("data/map/00.qob", &r), 1);
  EXPECT_EQ(r.cells[17], CELL_GOAL1);
  EXPECT_EQ(r.cells[CellIndex(13, 0)], CELL_SWITCH);
  EXPECT_EQ(r.cells[CellIndex(3, 1)], CELL_FLOOR0);
  EXPECT_EQ(r.startX, 6);
  EXPECT_EQ(r.startY, 2);
  EXPECT_EQ(r.par, 999);
  EXPECT_EQ(r.best, 0);
  EXPECT_EQ(r.state, STAGE_VALID);

  uint8_t encoded[kStageFileSize];
  EncodeStage(&r, encoded);
  EXPECT_EQ(std::vector<uint8_t>(encoded, encoded + kStageFileSize), bytes);

  bytes[198] = 0xFF;
  bytes[199] = 0xFF;
  WriteFile("data/map/01.qob", bytes);
  ASSERT_EQ(ReadStageFile("data/map/01.qob", &r), 1);
  EXPECT_EQ(r.par, -1);
}

/* Every stage that was read answers 1; its state says whether it can be played. */
TEST_F(StageRecordTest, StateFollowsTheGoalAndTheStartCell) {
  struct Case { const char* name; StageRecord stage; uint8_t state; } cases[] = {
      {"start on a floor", Stage({"@.g"}), STAGE_VALID},
      {"start on a tile of colour 0", Stage({"a.g"}), STAGE_VALID},
      {"start on a tile of colour 1", Stage({"b.g"}), STAGE_VALID},
      {"only a goal of the other colour", Stage({"@.G"}), STAGE_VALID},
      {"start on a wall", Stage({"#.g"}), STAGE_INVALID},
      {"start on a switch", Stage({"s.g"}), STAGE_INVALID},
      {"start on a goal", Stage({"g.g"}), STAGE_INVALID},
      {"no goal", Stage({"@.."}), STAGE_INVALID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("s.qob", Bytes(c.stage));
    StageRecord r = Junk();
    ASSERT_EQ(ReadStageFile("s.qob", &r), 1);
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(IsStagePlayable(&r), c.state == STAGE_VALID);
  }
}

/* Only a file made outside the game holds these; they must never reach play. */
TEST_F(StageRecordTest, CellsAbove7AndStartsOffTheGridAreInvalid) {
  StageRecord strangeCell = Stage({"@.g"});
  strangeCell.cells[CellIndex(9, 9)] = 8;
  StageRecord column14 = Stage({"@.g"});
  column14.startX = 14;
  StageRecord row255 = Stage({"@.g"});
  row255.startY = 255;
  for (const StageRecord* stage : {&strangeCell, &column14, &row255}) {
    EXPECT_FALSE(IsStagePlayable(stage));
    WriteFile("s.qob", Bytes(*stage));
    StageRecord r = Junk();
    ASSERT_EQ(ReadStageFile("s.qob", &r), 1);
    EXPECT_EQ(r.state, STAGE_INVALID);
  }
}

TEST_F(StageRecordTest, ShortFileLeavesTheRestAtTheFillValues) {
  /* 150 bytes: cells 150 to 195 walls, start 0,0 (byte 0), par 0. */
  std::vector<uint8_t> bytes(150, CELL_FLOOR1);
  bytes[20] = CELL_GOAL0;
  WriteFile("a.qob", bytes);
  StageRecord r = Junk();
  ASSERT_EQ(ReadStageFile("a.qob", &r), 1);
  EXPECT_EQ(r.cells[149], CELL_FLOOR1);
  for (int i = 150; i < kCellCount; ++i) EXPECT_EQ(r.cells[i], CELL_WALL) << i;
  EXPECT_EQ(r.startX, 0);
  EXPECT_EQ(r.startY, 0);
  EXPECT_EQ(r.par, 0);
  EXPECT_EQ(r.state, STAGE_VALID); /* start on byte 0, a floor; a goal exists */

  /* 199 bytes: the par is its last byte, the high byte stays 0. */
  std::vector<uint8_t> full = Bytes(Stage({"@g"}));
  full[198] = 0xC8;
  full[199] = 0xFF;
  full.pop_back();
  WriteFile("b.qob", full);
  ASSERT_EQ(ReadStageFile("b.qob", &r), 1);
  EXPECT_EQ(r.par, 200);

  /* Bytes after the 200th are ignored. */
  full.push_back(0x00);
  full.resize(260, 0x77);
  WriteFile("c.qob", full);
  ASSERT_EQ(ReadStageFile("c.qob", &r), 1);
  EXPECT_EQ(r.par, 200);
  EXPECT_EQ(r.state, STAGE_VALID);
}

TEST_F(StageRecordTest, StageFileNamesMustEndInExactlyDotQob) {
  const char* refused[] = {"data/map/00.QOB", "data/map/00.qob.bak", "data/x.qob/00",
                           "data/map.d/00", "data/map/00", "missing.qob"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    if (std::strcmp(path, "missing.qob") != 0) WriteFile(path, Bytes(Stage({"@g"})));
    StageRecord r = Junk();
    EXPECT_EQ(ReadStageFile(path, &r), 0);
    ExpectReset(r);
  }
  WriteFile("data/x.qob/00.qob", Bytes(Stage({"@g"})));
  StageRecord r = Junk();
  EXPECT_EQ(ReadStageFile("data/x.qob/00.qob", &r), 1);
}

TEST_F(StageRecordTest, ExtensionIsTheTextFromTheLastDotOfThePath) {
  EXPECT_TRUE(HasExtension("a/b.c/d.mp", ".mp"));
  EXPECT_FALSE(HasExtension("a/b.mp/d", ".mp"));
  EXPECT_FALSE(HasExtension("d.Mp", ".mp"));
  EXPECT_FALSE(HasExtension("d.mpx", ".mp"));
  EXPECT_FALSE(HasExtension("mp", ".mp"));
  EXPECT_TRUE(HasExtension(".mp", ".mp"));
}

/* A ".mp" map: cells row by row, then start x and y; no par. */
std::vector<uint8_t> MapFile(int size) {
  std::vector<uint8_t> bytes(kMapFileSize, CELL_FLOOR0);
  bytes[17] = CELL_GOAL0; /* row 1, column 3 */
  bytes[1 * kGridSize + 13] = CELL_SWITCH;
  bytes[196] = 5;
  bytes[197] = 9;
  bytes.resize(static_cast<size_t>(size), 0x33);
  return bytes;
}

TEST_F(StageRecordTest, MapImportTurnsRowsIntoColumnsWithPar999) {
  WriteFile("drop/level.mp", MapFile(240));
  StageRecord r = Junk();
  ImportDroppedMap("drop/level.mp", &r);
  EXPECT_EQ(r.cells[CellIndex(3, 1)], CELL_GOAL0);
  EXPECT_EQ(r.cells[CellIndex(1, 3)], CELL_FLOOR0);
  EXPECT_EQ(r.cells[CellIndex(13, 1)], CELL_SWITCH);
  EXPECT_EQ(r.startX, 5);
  EXPECT_EQ(r.startY, 9);
  EXPECT_EQ(r.par, 999);
  EXPECT_EQ(r.best, 0);
  EXPECT_EQ(r.state, STAGE_VALID);

  /* Ends after the cells: the start stays 0,0. */
  WriteFile("drop/cut.mp", MapFile(196));
  r = Junk();
  ImportDroppedMap("drop/cut.mp", &r);
  EXPECT_EQ(r.startX, 0);
  EXPECT_EQ(r.startY, 0);
  EXPECT_EQ(r.par, 999);
  EXPECT_EQ(r.cells[CellIndex(3, 1)], CELL_GOAL0);

  /* Fewer than 196 bytes: the cells it does not supply are walls. */
  WriteFile("drop/short.mp", MapFile(30));
  r = Junk();
  ImportDroppedMap("drop/short.mp", &r);
  EXPECT_EQ(r.cells[CellIndex(3, 1)], CELL_GOAL0);
  EXPECT_EQ(r.cells[CellIndex(1, 2)], CELL_FLOOR0); /* byte 29 */
  EXPECT_EQ(r.cells[CellIndex(2, 2)], CELL_WALL);   /* byte 30 */
  EXPECT_EQ(r.cells[CellIndex(13, 13)], CELL_WALL);
  EXPECT_EQ(r.startX, 0);
  EXPECT_EQ(r.state, STAGE_VALID); /* its goal and the floor at 0,0 were supplied */
}

TEST_F(StageRecordTest, RefusedMapDropLeavesTheBufferReset) {
  WriteFile("drop/level.MP", MapFile(198));
  WriteFile("drop/level.mp.txt", MapFile(198));
  WriteFile("drop.mp/level", MapFile(198));
  for (const char* path : {"drop/level.MP", "drop/level.mp.txt", "drop.mp/level", "drop/none.mp"}) {
    SCOPED_TRACE(path);
    StageRecord r = Junk();
    ImportDroppedMap(path, &r);
    ExpectReset(r);
  }
}

}  // namespace
