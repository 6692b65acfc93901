/* stage_set_test.cpp: loading a folder of stages, the best-record file, and the progress counts. */
#include "puzzle/stage_set.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ascii_stage.h"
#include "puzzle/progress.h"
#include "test_support.h"

namespace {

using ascii_stage::Bytes;
using ascii_stage::Stage;

// Fixture that writes stage and best-record files into the test tree before LoadStageSet reads
// them.
class StageSetTest : public GameTest {
 protected:
  void WriteStages(const std::string& folder, int first, int last, const StageRecord& stage) {
    for (int n = first; n <= last; ++n) {
      char number[16];
      // Two-digit names, for example n = 7 gives "/07.qob".
      std::snprintf(number, sizeof number, "/%02d.qob", n);
      WriteFile(folder + number, Bytes(stage));
    }
  }
  // Builds a best-record file of 100 little-endian int16 values, stage n at bytes 2n and 2n+1. For
  // example, 300 becomes 0x2C, 0x01. It is built at 200 bytes and then cut to `size`, so a short
  // size drops later entries.
  static std::vector<uint8_t> Bests(std::initializer_list<std::pair<int, int16_t>> values,
                                    size_t size = 200) {
    std::vector<uint8_t> bytes(200, 0);
    for (auto [n, best] : values) {
      bytes[2 * n] = static_cast<uint8_t>(best & 0xFF);
      bytes[2 * n + 1] = static_cast<uint8_t>((best >> 8) & 0xFF);
    }
    bytes.resize(size);
    return bytes;
  }
  // Par 5, used by every test that writes stages here.
  const StageRecord valid = Stage({"@g"}, 5);
};

// Stage 5 is missing, so stage 6 stays absent with wall cells, and the stale state at 50 is
// cleared. Stages 0 to 4 are all uncleared, so the fourth, index 3, is the first closed one and
// the open count is 3.
TEST_F(StageSetTest, BuiltInSetEndsAtTheFirstMissingNumber) {
  WriteStages("data/map", 0, 4, valid);
  WriteStages("data/map", 6, 6, valid);
  stageSet.records[50].state = STAGE_VALID; /* left over from an earlier set */
  stageSet.createCount = 42;
  LoadStageSet("data/map", false);
  for (int n = 0; n < kMaxStages; ++n) EXPECT_EQ(stageSet.records[n].state, n < 5 ? STAGE_VALID : STAGE_ABSENT) << n;
  EXPECT_EQ(stageSet.records[6].cells[0], CELL_WALL);
  EXPECT_EQ(stageSet.records[2].par, 5);
  EXPECT_STREQ(stageSet.folderPath, "data/map");
  EXPECT_EQ(stageSet.setSize, 100);
  EXPECT_EQ(stageSet.unlockedCount, 3);
  EXPECT_EQ(stageSet.createCount, 42); /* the player's count is not the built-in set's */
}

// Stage 1 is overwritten with a goal-less stage. It still counts as found, so stage 2 loads.
TEST_F(StageSetTest, InvalidStageCountsAsFoundAndTheSetGoesOn) {
  WriteStages("data/map", 0, 2, valid);
  WriteStages("data/map", 1, 1, Stage({"@.."}));
  LoadStageSet("data/map", false);
  EXPECT_EQ(stageSet.records[1].state, STAGE_INVALID);
  EXPECT_EQ(stageSet.records[2].state, STAGE_VALID);
}

TEST_F(StageSetTest, PlayersSetCountsItsStagesPlusAFreeSlot) {
  // createCount is the number of files plus one free slot, capped at 100.
  struct Case { int files; uint8_t createCount; } cases[] = {{3, 4}, {0, 1}, {99, 100}, {100, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    // These removals clear files left by earlier cases. Once 00 is gone the set ends at once, so
    // leftover 01 and 02 do not count.
    std::remove("data/create/99.qob");
    std::remove("data/create/98.qob");
    std::remove("data/create/03.qob");
    if (c.files == 0) std::remove("data/create/00.qob");
    if (c.files > 0) WriteStages("data/create", 0, c.files - 1, valid);
    LoadStageSet("data/create", true);
    EXPECT_EQ(stageSet.createCount, c.createCount);
  }
}

TEST_F(StageSetTest, PlayersSetKeepsTheBuiltInCountsAndReadsNoBests) {
  WriteStages("data/map", 0, 9, valid);
  WriteFile("data/map.hjel", Bests({{0, 4}, {1, 9}}));
  LoadStageSet("data/map", false);
  // With par 5, best 4 is cleared at par and best 9 is cleared above it. Stages 2 to 9 are
  // uncleared, and the fourth of them, index 5, is the open count.
  ASSERT_EQ(stageSet.clearedCount, 2);
  ASSERT_EQ(stageSet.atParCount, 1);
  ASSERT_EQ(stageSet.unlockedCount, 5);

  WriteStages("data/create", 0, 1, valid);
  WriteFile("data/create.hjel", Bests({{0, 4}, {1, 9}}));
  LoadStageSet("data/create", true);
  EXPECT_EQ(stageSet.setSize, 100);
  EXPECT_EQ(stageSet.clearedCount, 2);
  EXPECT_EQ(stageSet.atParCount, 1);
  EXPECT_EQ(stageSet.unlockedCount, 5);
  EXPECT_STREQ(stageSet.folderPath, "data/create");
  for (const StageRecord& r : stageSet.records) EXPECT_EQ(r.best, 0);
}

TEST_F(StageSetTest, ShortBestRecordFileSuppliesOnlyWhatItHolds) {
  WriteStages("data/map", 0, 99, valid);
  // 51 bytes keep stage 25's low byte at offset 50 and cut its high byte at 51, so 0x0102 reads as
  // 0x02.
  std::vector<uint8_t> bests = Bests({{0, 300}, {24, 7}, {25, 0x0102}}, 51);
  WriteFile("data/map.hjel", bests);
  LoadStageSet("data/map", false);
  EXPECT_EQ(stageSet.records[0].best, 300);
  EXPECT_EQ(stageSet.records[24].best, 7);
  EXPECT_EQ(stageSet.records[25].best, 0x02); /* low byte only */
  for (int n = 26; n < kMaxStages; ++n) EXPECT_EQ(stageSet.records[n].best, 0) << n;
}

TEST_F(StageSetTest, BestsOfAbsentStagesAreCarriedThroughAWrite) {
  WriteStages("data/map", 0, 2, valid);
  // Stage 80 is absent, yet its best -2 must come back unchanged when the file is rewritten.
  std::vector<uint8_t> bests = Bests({{1, 3}, {80, -2}, {99, 1234}});
  WriteFile("data/map.hjel", bests);
  LoadStageSet("data/map", false);
  EXPECT_EQ(stageSet.records[80].best, -2);
  stageSet.records[1].best = 2;
  WriteProgressFile();
  std::vector<uint8_t> written = ReadFile("data/map.hjel");
  ASSERT_EQ(written.size(), 200u);
  // Only stage 1's low byte changes, from 3 to 2.
  bests[2] = 2;
  EXPECT_EQ(written, bests);
}

TEST_F(StageSetTest, FailedBestRecordWriteKeepsTheOldFile) {
  WriteStages("data/map", 0, 0, valid);
  std::vector<uint8_t> old = Bests({{0, 8}});
  WriteFile("data/map.hjel", old);
  LoadStageSet("data/map", false);
  stageSet.records[0].best = 3;
  {
    // Writes fail only inside this scope. The old file must survive, and the tree check shows no
    // extra file is left beside it.
    FileWritesFail full;
    WriteProgressFile();
  }
  EXPECT_EQ(ReadFile("data/map.hjel"), old);
  EXPECT_EQ(TreeOf("data"), (std::vector<std::string>{"map.hjel", "map/", "map/00.qob"}));
  EXPECT_EQ(stageSet.records[0].best, 3);
  /* A folder that does not exist is skipped without harm. */
  std::snprintf(stageSet.folderPath, sizeof stageSet.folderPath, "no/such/folder");
  WriteProgressFile();
  EXPECT_FALSE(FileExists("no/such/folder.hjel"));
}

TEST_F(StageSetTest, FolderPathsLongerThan99CharactersWork) {
  // The path is 226 characters long, and both loading and writing the best file must handle it.
  std::string folder = "data/" + std::string(120, 'f') + "/" + std::string(100, 'g');
  WriteStages(folder, 0, 1, valid);
  WriteFile(folder + ".hjel", Bests({{1, 6}}));
  LoadStageSet(folder.c_str(), false);
  EXPECT_EQ(stageSet.records[1].state, STAGE_VALID);
  EXPECT_EQ(stageSet.records[1].best, 6);
  stageSet.records[0].best = 2;
  WriteProgressFile();
  EXPECT_EQ(ReadFile(folder + ".hjel"), Bests({{0, 2}, {1, 6}}));
}

/* ---- progress ---- */

/* One stage of a case: v valid uncleared, c cleared above par, p cleared at
 * par, i invalid, '-' absent. Every par is 10. */
void FillSet(const char* stages) {
  // Every record is reset first so stages beyond the string are absent.
  for (StageRecord& r : stageSet.records) ResetStageRecord(&r);
  for (int n = 0; stages[n]; ++n) {
    StageRecord& r = stageSet.records[n];
    r.par = 10;
    switch (stages[n]) {
      case 'v': r.state = STAGE_VALID; break;
      case 'c': r.state = STAGE_VALID; r.best = 11; break;
      case 'p': r.state = STAGE_VALID; r.best = 10; break;
      case 'i': r.state = STAGE_INVALID; r.best = 4; break;
      // This is the '-' case: the state stays absent from the reset while the best is set.
      default: r.best = 4; break; /* an absent stage with a best carried through */
    }
  }
}

TEST_F(StageSetTest, ProgressOpensUpToTheFourthValidUnclearedStage) {
  // Open runs up to the fourth valid uncleared stage. "vvvvvvvvvv" closes at index 3, and
  // "pvvvvvvvvv" at 4. With fewer than four the open count equals the set size (100, 2 or 0), and
  // size 5 caps "vvvvvvv" at 3. Cleared and at-par counts cover only stages before the stop:
  // "pcpcvv" gives 4 and 2.
  struct Case { const char* stages; uint8_t size, unlocked, cleared, atPar; } cases[] = {
      {"vvvvvvvvvv", 100, 3, 0, 0},
      {"pvvvvvvvvv", 100, 4, 1, 1},
      {"cvvvvvvvvv", 100, 4, 1, 0},
      {"vvvivv", 100, 4, 0, 0},    /* invalid neither counts nor blocks: 3 stays open */
      {"vv-vv", 100, 4, 0, 0},     /* nor does absent */
      {"vviii", 100, 100, 0, 0},   /* fewer than four: every stage open */
      {"vv", 2, 2, 0, 0},
      {"vvvvvvvvvvpppppppppppp", 100, 3, 0, 0}, /* the scan stops before the cleared ones */
      {"pcpcvv", 100, 100, 4, 2},
      {"vvvvvv", 0, 0, 0, 0},
      {"vvvvvvv", 5, 3, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stages);
    FillSet(c.stages);
    CountProgress(c.size);
    EXPECT_EQ(stageSet.setSize, c.size);
    EXPECT_EQ(stageSet.unlockedCount, c.unlocked);
    EXPECT_EQ(stageSet.clearedCount, c.cleared);
    EXPECT_EQ(stageSet.atParCount, c.atPar);
  }
}

TEST_F(StageSetTest, ProgressWith255KeepsTheSetSize) {
  FillSet("vpvvvv");
  CountProgress(4);
  stageSet.records[2].best = 3;
  // kKeepSetSize keeps size 4. Stage 2 is now cleared at par, leaving only stages 0 and 3
  // uncleared, so all 4 are open.
  CountProgress(kKeepSetSize);
  EXPECT_EQ(stageSet.setSize, 4);
  EXPECT_EQ(stageSet.unlockedCount, 4);
  EXPECT_EQ(stageSet.clearedCount, 2);
  EXPECT_EQ(stageSet.atParCount, 2);
}

TEST_F(StageSetTest, ClassifyStageByStateBestAndUnlocking) {
  FillSet("vcpivvvvc");
  // The uncleared valid stages are 0, 4, 5 and 6, so the fourth, 6, is the open count. Stage 8 is
  // cleared beyond it and still classifies as cleared.
  CountProgress(100); /* open below 6 */
  ASSERT_EQ(stageSet.unlockedCount, 6);
  const uint8_t expected[] = {CLASS_OPEN, CLASS_CLEARED, CLASS_CLEARED_AT_PAR, CLASS_CLOSED,
                              CLASS_OPEN, CLASS_OPEN, CLASS_CLOSED, CLASS_CLOSED, CLASS_CLEARED};
  for (int n = 0; n < 9; ++n) EXPECT_EQ(ClassifyStage(n), expected[n]) << n;
  EXPECT_EQ(ClassifyStage(9), CLASS_CLOSED); /* absent */
  EXPECT_EQ(ClassifyStage(100), CLASS_CLOSED);
  EXPECT_EQ(ClassifyStage(-1), CLASS_CLOSED);
}

}  // namespace
