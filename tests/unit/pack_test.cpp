/* pack_test.cpp: loading a dropped pack as the stage set for EXTRA MODE. */
#include "puzzle/pack.h"

#include <cstring>
#include <string>
#include <vector>

#include "ascii_stage.h"
#include "platform/platform.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"
#include "test_support.h"

namespace {

using ascii_stage::Bytes;
using ascii_stage::Stage;

// The magic bytes and a count byte are zero-padded to kPackHeaderSize, followed by each stage's
// encoded bytes. A non-negative count overrides the real stage count and is narrowed to one byte.
std::vector<uint8_t> Pack(const std::vector<StageRecord>& stages, int count = -1) {
  std::vector<uint8_t> bytes = {'v', 'a', 'n', 'k', static_cast<uint8_t>(count < 0 ? stages.size() : count)};
  bytes.resize(kPackHeaderSize, 0);
  for (const StageRecord& s : stages) {
    std::vector<uint8_t> entry = Bytes(s);
    bytes.insert(bytes.end(), entry.begin(), entry.end());
  }
  return bytes;
}

// Stage k has par 10 + k and a switch at (k % 14, 5), so any two of the first 14 stages have
// different cells.
std::vector<StageRecord> ValidStages(int n) {
  std::vector<StageRecord> stages;
  for (int k = 0; k < n; ++k) {
    StageRecord s = Stage({"@.g"}, static_cast<int16_t>(10 + k));
    s.cells[CellIndex(k % 14, 5)] = CELL_SWITCH; /* tell them apart */
    stages.push_back(s);
  }
  return stages;
}

class PackTest : public GameTest {
 protected:
  // The set present before the drop is filled with recognisable values, so the tests can see which
  // fields the pack replaced.
  void SetUp() override {
    GameTest::SetUp();
    /* The set loaded before: a built-in set of 30 stages with bests. */
    for (int n = 0; n < kMaxStages; ++n) {
      stageSet.records[n] = Stage({"&,G"}, 40);
      stageSet.records[n].best = 7;
    }
    std::strcpy(stageSet.folderPath, "data/map");
    stageSet.setSize = 100;
    stageSet.unlockedCount = 33;
    SceneId = SCENE_TITLE;
    SetDropAccept(1);
  }
  /* Drops the path as the title hands it over: a writable buffer. */
  void Drop(const std::string& path) {
    // The path is copied into a static writable buffer of kPathBufferSize, truncated if longer,
    // before the loader gets it.
    static char buffer[kPathBufferSize];
    std::snprintf(buffer, sizeof buffer, "%s", path.c_str());
    LoadDroppedPack(buffer);
  }
  std::string Abs(const std::string& name) { return folder + "/" + name; }
};

// With two valid stages and none cleared, both are open. folderPath becomes the pack path without
// its extension, and drops are switched off.
TEST_F(PackTest, PackLoadsAsTheSetAndEntersExtraMode) {
  WriteFile("packs/two.vank", Pack(ValidStages(2)));
  stageSet.currentIndex = 5;
  PuzzleScreen = PUZZLE_PLAY;
  Drop(Abs("packs/two.vank"));
  EXPECT_EQ(SceneId, SCENE_EXTRA);
  EXPECT_EQ(PuzzleScreen, PUZZLE_SELECT);
  EXPECT_EQ(stageSet.currentIndex, 0);
  EXPECT_FALSE(ScriptDropAccepted());
  EXPECT_EQ(std::string(stageSet.folderPath), Abs("packs/two"));
  EXPECT_EQ(stageSet.setSize, 2);
  EXPECT_EQ(stageSet.unlockedCount, 2);
  EXPECT_EQ(stageSet.clearedCount, 0);
  std::vector<StageRecord> stages = ValidStages(2);
  for (int k = 0; k < 2; ++k) {
    const StageRecord& r = stageSet.records[k];
    EXPECT_EQ(0, std::memcmp(r.cells, stages[k].cells, kCellCount)) << k;
    EXPECT_EQ(r.par, 10 + k);
    EXPECT_EQ(r.state, STAGE_VALID);
    EXPECT_EQ(r.best, 0);
  }
  /* Nothing of the set before stays behind the pack's stages. */
  for (int n = 2; n < kMaxStages; ++n) {
    const StageRecord& r = stageSet.records[n];
    ASSERT_EQ(r.state, STAGE_ABSENT) << n;
    // Slots past the pack's stages are reset to absent, with a wall at (0, 0) and par and best 0.
    ASSERT_EQ(r.cells[CellIndex(0, 0)], CELL_WALL) << n;
    ASSERT_EQ(r.par, 0) << n;
    ASSERT_EQ(r.best, 0) << n;
  }
}

// The best file holds 100 little-endian 16-bit values, stage n at bytes 2n and 2n + 1. Stage 0 at
// 9 is at or under par 10, but stage 1 at 30 exceeds par 11. That makes two cleared and one at
// par.
TEST_F(PackTest, DroppedBestRecordFileOpensThePackBesideItWithThoseBests) {
  WriteFile("p/ten.vank", Pack(ValidStages(10)));
  std::vector<uint8_t> bests(200, 0);
  bests[0] = 9;   /* stage 0: 9, at par */
  bests[2] = 30;  /* stage 1: 30, above par */
  bests[190] = 5; /* stage 95: kept though the pack has no such stage */
  WriteFile("p/ten.hjel", bests);
  Drop(Abs("p/ten.hjel"));
  ASSERT_EQ(SceneId, SCENE_EXTRA);
  EXPECT_EQ(std::string(stageSet.folderPath), Abs("p/ten"));
  EXPECT_EQ(stageSet.records[0].best, 9);
  EXPECT_EQ(stageSet.records[1].best, 30);
  EXPECT_EQ(stageSet.records[95].best, 5);
  EXPECT_EQ(stageSet.clearedCount, 2);
  EXPECT_EQ(stageSet.atParCount, 1);
  EXPECT_EQ(stageSet.unlockedCount, 5); /* the fourth uncleared is stage 5 */

  /* A clear rewrites the file beside the pack. */
  stageSet.records[2].best = 4;
  // Stage 2's best of 4 lands at byte 4. The value for stage 95, which the pack lacks, is written
  // back unchanged.
  WriteProgressFile();
  std::vector<uint8_t> written = ReadFile("p/ten.hjel");
  ASSERT_EQ(written.size(), 200u);
  EXPECT_EQ(written[4], 4);
  EXPECT_EQ(written[190], 5);
}

// With nothing cleared, the open count stops at the fourth uncleared stage, index 3. Invalid
// stages 2 and 3 are skipped, so the uncleared valid stages are 0, 1, 4 and 5, giving 5.
TEST_F(PackTest, TenStagesOpenThreeAndAnInvalidOneNeitherCountsNorBlocks) {
  WriteFile("ten.vank", Pack(ValidStages(10)));
  Drop(Abs("ten.vank"));
  EXPECT_EQ(stageSet.unlockedCount, 3);

  std::vector<StageRecord> stages = ValidStages(6);
  stages[2] = Stage({"@.."});  /* no goal */
  stages[3] = Stage({"s.g"});  /* starts on a switch */
  stages[3].startX = 0;
  WriteFile("mixed.vank", Pack(stages));
  Drop(Abs("mixed.vank"));
  EXPECT_EQ(stageSet.records[2].state, STAGE_INVALID);
  EXPECT_EQ(stageSet.records[3].state, STAGE_INVALID);
  EXPECT_EQ(stageSet.unlockedCount, 5);
}

// These are refused: upper- or mixed-case extensions, a path inside a folder named like a pack, an
// extra suffix, a best file with no pack beside it, a changed first magic byte, 101 stages, one
// byte short, only 10 bytes, a missing file and a name with no dot. Each leaves the title scene,
// drop acceptance and every byte of the set as before.
TEST_F(PackTest, RefusedDropsChangeNothing) {
  std::vector<uint8_t> good = Pack(ValidStages(3));
  WriteFile("ok.vank", good);
  WriteFile("CAPS.VANK", good);
  WriteFile("caps.Hjel", good);
  WriteFile("dir.vank/pack", good);
  WriteFile("two.vank.bak", good);
  WriteFile("lone.hjel", std::vector<uint8_t>(200, 1));
  std::vector<uint8_t> magic = good;
  magic[0] = 'V';
  WriteFile("magic.vank", magic);
  std::vector<uint8_t> tooMany = Pack(ValidStages(101));
  WriteFile("many.vank", tooMany);
  std::vector<uint8_t> shortPack = good;
  shortPack.resize(good.size() - 1);
  WriteFile("short.vank", shortPack);
  WriteFile("header.vank", std::vector<uint8_t>(good.begin(), good.begin() + 10));

  const char* refused[] = {"CAPS.VANK", "caps.Hjel", "dir.vank/pack", "two.vank.bak",
                           "lone.hjel", "magic.vank", "many.vank", "short.vank",
                           "header.vank", "missing.vank", "no-dot"};
  static StageSet before;
  before = stageSet;
  for (const char* name : refused) {
    SCOPED_TRACE(name);
    Drop(Abs(name));
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_TRUE(ScriptDropAccepted());
    EXPECT_EQ(0, std::memcmp(&before, &stageSet, sizeof stageSet));
  }
}

// A 150-character folder name containing a dot still yields a folderPath ending in "/all". Stage
// 99 has par 10 + 99 = 109.
TEST_F(PackTest, HundredStagesAndLongPathsLoad) {
  std::string dir = std::string(150, 'd') + ".folder";
  WriteFile(dir + "/all.vank", Pack(ValidStages(100)));
  Drop(Abs(dir + "/all.vank"));
  ASSERT_EQ(SceneId, SCENE_EXTRA);
  EXPECT_EQ(stageSet.setSize, 100);
  EXPECT_EQ(stageSet.records[99].par, 109);
  EXPECT_EQ(std::string(stageSet.folderPath), Abs(dir + "/all"));
}

}  // namespace
