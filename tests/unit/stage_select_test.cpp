/* stage_select_test.cpp: the stage-select screen: cursor, pages, icons, the selected stage, progress. */
#include "puzzle_screen_fixture.h"
#include "shell/title.h"

namespace {

using namespace puzzle_screens;

// Helpers that drive the select screen through RunPuzzleScene and check the frame that Shown()
// returns.
class StageSelectTest : public PuzzleScreenTest {
 protected:
  /* `count` valid uncleared stages from 0, with the open count forced. */
  void OpenStages(int count, int unlocked) {
    // Every stage gets the same WalkStage record, so cursor behaviour never depends on stage
    // contents.
    for (int i = 0; i < count; ++i) PutStage(i, WalkStage());
    CountProgress(kKeepSetSize);
    // This is set after CountProgress, which works out its own open count, so the forced value is
    // the one the screen sees.
    stageSet.unlockedCount = static_cast<uint8_t>(unlocked);
  }
  void Press(int key) {
    // The extra Frame below runs the scene once more, and the checks read that later frame from
    // Shown().
    Tap(key, RunPuzzleScene);
    Frame(RunPuzzleScene);
  }
  bool CursorOn(int i) {
    // There are five places per row and five rows per page. For example, stage 27 gives column 27
    // % 5 = 2 and row 27 / 5 % 5 = 0, so the cursor sits at (478, 154) on the second page.
    return HasBlit(Shown(), "image/select/csr.bmp", 0, 382 + 48 * (i % 5), 154 + 48 * (i / 5 % 5));
  }
  std::vector<ScriptBlit> Parts(int cell) {
    // Only the PART blits of gauge.bmp frame `cell` are kept. These are the bars whose width
    // encodes a count.
    std::vector<ScriptBlit> parts;
    for (const ScriptBlit& b : BlitsOf(Shown(), "image/select/gauge.bmp", cell))
      if (b.kind == ScriptBlit::PART) parts.push_back(b);
    return parts;
  }
};

TEST_F(StageSelectTest, CursorMovesOnlyOverOpenStages) {
  // Left and right step by one index across row ends. Up and down step by five but clamp: up from
  // 3 stops at 0, and down from 27 stops at 29, the last open stage when 30 are open.
  const struct {
    const char* name;
    int unlocked, from, key, to;
  } cases[] = {
      {"left at 0", 30, 0, DIK_LEFT, 0},        {"left to the row above", 30, 5, DIK_LEFT, 4},
      {"right to the next row", 30, 4, DIK_RIGHT, 5}, {"right at the last open", 30, 29, DIK_RIGHT, 29},
      {"up from 3 lands on 0", 30, 3, DIK_UP, 0}, {"up at 0", 30, 0, DIK_UP, 0},
      {"up a row", 30, 12, DIK_UP, 7},          {"down a row", 30, 10, DIK_DOWN, 15},
      {"down stops on the last open", 30, 27, DIK_DOWN, 29}, {"down at the last open", 30, 29, DIK_DOWN, 29},
      {"right with one open", 1, 0, DIK_RIGHT, 0}, {"down with one open", 1, 0, DIK_DOWN, 0},
      {"right with none open", 0, 0, DIK_RIGHT, 0},
  };
  OpenStages(30, 30);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case overwrites the open count and the cursor, so it does not depend on where the
    // previous case left them.
    stageSet.unlockedCount = static_cast<uint8_t>(c.unlocked);
    stageSet.currentIndex = static_cast<uint8_t>(c.from);
    // The count is taken before the press so that only this press's cursor sound is measured; a
    // press that does not move plays none.
    int sounds = EffectPlays(EFFECT_CURSOR);
    Press(c.key);
    EXPECT_EQ(stageSet.currentIndex, c.to);
    EXPECT_EQ(EffectPlays(EFFECT_CURSOR) - sounds, c.from == c.to ? 0 : 1);
    EXPECT_TRUE(CursorOn(c.to));
  }
}

// Holding the key repeats the move every ten frames from the first frame. 25 frames give moves at
// frames 1, 11 and 21, so index 3 and three sounds.
TEST_F(StageSelectTest, HeldRightMovesEveryTenFrames) {
  OpenStages(30, 30);
  Hold(DIK_RIGHT);
  Frames(25, RunPuzzleScene); /* frames 1, 11 and 21 */
  EXPECT_EQ(stageSet.currentIndex, 3);
  EXPECT_EQ(EffectPlays(EFFECT_CURSOR), 3);
}

// Index 25 opens the second page, which shows stages 25 to 49. nmb.bmp frames are digits, with the
// tens at x 387 and the units at x 400 of each place.
TEST_F(StageSelectTest, RightFrom24TurnsThePage) {
  OpenStages(100, 40);
  stageSet.currentIndex = 24;
  Press(DIK_RIGHT);
  ASSERT_EQ(stageSet.currentIndex, 25);
  const std::vector<ScriptBlit>& f = Shown();
  EXPECT_TRUE(CursorOn(25));
  EXPECT_TRUE(HasBlit(f, "image/select/nmb.bmp", 2, 387, 161)); /* 25 in the first place */
  EXPECT_TRUE(HasBlit(f, "image/select/nmb.bmp", 5, 400, 161));
  EXPECT_TRUE(HasBlit(f, "image/select/nmb.bmp", 4, 387 + 192, 161 + 192)); /* 49 in the last */
  EXPECT_TRUE(HasBlit(f, "image/select/nmb.bmp", 9, 400 + 192, 161 + 192));
  EXPECT_EQ(BlitsOf(f, "image/select/stage.bmp").size(), 25u);
  EXPECT_TRUE(HasBlit(f, "image/select/arrow.bmp", 0, 384, 124));
  EXPECT_FALSE(HasBlit(f, "image/select/arrow.bmp", 1, 384, 380)); /* 50 and on are closed */
}

// The up arrow shows when the cursor is past the first page. The down arrow shows when the next
// page starts below the open count: 25 open gives none, 26 gives one, and with 100 open the page
// of 75 is the last.
TEST_F(StageSelectTest, PageArrowsShowOnlyWhereTheCursorCanGo) {
  const struct {
    int unlocked, index;
    bool up, down;
  } cases[] = {
      {25, 0, false, false}, {26, 0, false, true}, {100, 50, true, true}, {100, 75, true, false},
  };
  OpenStages(100, 100);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.unlocked << " open, cursor on " << c.index);
    stageSet.unlockedCount = static_cast<uint8_t>(c.unlocked);
    stageSet.currentIndex = static_cast<uint8_t>(c.index);
    Frame(RunPuzzleScene);
    EXPECT_EQ(HasBlit(Shown(), "image/select/arrow.bmp", 0, 384, 124), c.up);
    EXPECT_EQ(HasBlit(Shown(), "image/select/arrow.bmp", 1, 384, 380), c.down);
  }
}

TEST_F(StageSelectTest, IconShowsEachStagesClass) {
  /* best (-1 for an invalid record, -2 for an absent one) of stages 0 to 9, par 5 */
  const int16_t bests[10] = {9, 5, 3, 0, -1, -2, 0, 0, 0, 9};
  /* uncleared valid stages 3, 6, 7 and 8: 8 is the fourth, so 0 to 7 are open */
  const int icons[10] = {2, 3, 3, 1, 0, 0, 1, 1, 0, 2};
  // Absent stages (-2) are never stored. Invalid ones are stored with best 0 and then marked
  // invalid.
  for (int i = 0; i < 10; ++i) {
    if (bests[i] == -2) continue;
    PutStage(i, WalkStage(), bests[i] < 0 ? 0 : bests[i]);
    if (bests[i] == -1) stageSet.records[i].state = STAGE_INVALID;
  }
  CountProgress(kKeepSetSize);
  ASSERT_EQ(stageSet.unlockedCount, 8);
  Frame(RunPuzzleScene);
  // Icons sit at 384 + 48 per column and 156 + 48 per row. Places 10 to 24 hold no stage and are
  // drawn with icon 0.
  for (int i = 0; i < 25; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(HasBlit(Shown(), "image/select/stage.bmp", i < 10 ? icons[i] : 0,
                        384 + 48 * (i % 5), 156 + 48 * (i / 5)));
  }
}

TEST_F(StageSelectTest, SelectedStageShowsBestAndParWithTheStarOnlyBelowPar) {
  // With par 5, a best of 4 is below par and earns the star, 5 and 6 do not, and 0 means never
  // cleared, so the step text is blank.
  const struct {
    int16_t best;
    const char* text; /* nullptr: no "STEP:" */
    bool star;
  } cases[] = {
      {5, "005/005", false}, {4, "004/005", true}, {6, "006/005", false}, {0, nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.best);
    // The whole set is reset each case so earlier bests cannot change the counts.
    ResetSet(100);
    PutStage(0, WalkStage(), c.best);
    CountProgress(kKeepSetSize);
    Frame(RunPuzzleScene);
    EXPECT_EQ(TextAt(Shown(), 416, 64, 5), c.text ? "STEP:" : "     ");
    EXPECT_EQ(TextAt(Shown(), 440, 96, 7), c.text ? c.text : "       ");
    EXPECT_EQ(HasBlit(Shown(), "image/select/star.bmp", 0, 424, 96), c.star);
    // 197 is the 196 cells of the mini map plus the start symbol.
    EXPECT_EQ(BlitsOf(Shown(), "image/puzzle/mbase.bmp").size(), 197u);
  }
}

TEST_F(StageSelectTest, MiniMapWithStartSymbolOrTheAbsentAndInvalidPictures) {
  // Mini-map cells are 24 pixels apart from (16, 64). A cell value of 200 is expected to be drawn
  // as a wall, for example at column 5, row 5: (136, 184).
  StageRecord stage = ascii_stage::Stage({"#&,G"}, 5);
  stage.cells[CellIndex(5, 5)] = 200; /* brought by a file made elsewhere */
  PutStage(0, stage);
  PutStage(1, WalkStage());
  stageSet.records[1].state = STAGE_INVALID;
  CountProgress(kKeepSetSize);

  Frame(RunPuzzleScene);
  const std::vector<ScriptBlit>& f = Shown();
  EXPECT_TRUE(HasBlit(f, "image/puzzle/mbase.bmp", CELL_FLOOR1, 16 + 24, 64));
  EXPECT_TRUE(HasBlit(f, "image/puzzle/mbase.bmp", 9, 16 + 24, 64)); /* colour-1 start */
  EXPECT_TRUE(HasBlit(f, "image/puzzle/mbase.bmp", CELL_GOAL1, 16 + 72, 64));
  EXPECT_TRUE(HasBlit(f, "image/puzzle/mbase.bmp", CELL_WALL, 16 + 120, 64 + 120));
  EXPECT_TRUE(HasBlit(f, "image/puzzle/mbase.bmp", CELL_WALL, 16 + 24 * 13, 64 + 24 * 13));
  EXPECT_TRUE(BlitsOf(f, "image/select/error.bmp").empty());
  EXPECT_EQ(TextAt(f, 416, 32, 8), "  NO.000");

  const struct {
    int index, picture;
  } others[] = {{1, 0}, {2, 1}}; /* invalid, absent */
  for (const auto& o : others) {
    SCOPED_TRACE(o.index);
    stageSet.currentIndex = static_cast<uint8_t>(o.index);
    Frame(RunPuzzleScene);
    EXPECT_TRUE(HasBlit(Shown(), "image/select/error.bmp", o.picture, 16, 48));
    EXPECT_TRUE(BlitsOf(Shown(), "image/puzzle/mbase.bmp").empty());
  }
}

TEST_F(StageSelectTest, ProgressGaugeAndPercentageInPuzzleModeOnly) {
  // Bar widths are 2 * count + 2: three cleared gives 8 pixels and two at par gives 6. The
  // percentage follows the at-par count, so 2 gives "002%". The extra-mode title is padded to 11
  // characters.
  const struct {
    int scene, cleared, atPar;
    const char* title;
    const char* percent; /* nullptr: no gauge */
  } cases[] = {
      {SCENE_PUZZLE, 0, 0, "PUZZLE MODE", "000%"},
      {SCENE_PUZZLE, 3, 2, "PUZZLE MODE", "002%"},
      {SCENE_PUZZLE, 100, 100, "PUZZLE MODE", "100%"},
      {SCENE_EXTRA, 3, 2, "EXTRA MODE ", nullptr},
  };
  OpenStages(3, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    SceneId = c.scene;
    // The counts are forced here, independent of the three stages that actually exist.
    stageSet.clearedCount = static_cast<uint8_t>(c.cleared);
    stageSet.atParCount = static_cast<uint8_t>(c.atPar);
    Frame(RunPuzzleScene);
    EXPECT_EQ(TextAt(Shown(), 16, 16, 11), c.title);
    if (!c.percent) {
      EXPECT_TRUE(BlitsOf(Shown(), "image/select/gauge.bmp").empty());
      EXPECT_EQ(TextAt(Shown(), 240, 420, 4), "    ");
      continue;
    }
    EXPECT_TRUE(HasBlit(Shown(), "image/select/gauge.bmp", 2, 32, 416));
    std::vector<ScriptBlit> cleared = Parts(1), atPar = Parts(0);
    ASSERT_EQ(cleared.size(), 1u);
    ASSERT_EQ(atPar.size(), 1u);
    EXPECT_EQ(cleared[0].width, 2 * c.cleared + 2);
    EXPECT_EQ(atPar[0].width, 2 * c.atPar + 2);
    EXPECT_EQ(cleared[0].height, 32);
    EXPECT_EQ(atPar[0].x, 32);
    EXPECT_EQ(atPar[0].y, 416);
    EXPECT_EQ(TextAt(Shown(), 240, 420, 4), c.percent);
  }
}

TEST_F(StageSelectTest, ExtraModeLeavesPlacesBeyondThePackEmpty) {
  SceneId = SCENE_EXTRA;
  for (int i = 0; i < 7; ++i) PutStage(i, WalkStage());
  // CountProgress(7) makes the pack seven stages, so seven icons and two digits for each number
  // appear.
  CountProgress(7);
  Frame(RunPuzzleScene);
  EXPECT_EQ(BlitsOf(Shown(), "image/select/stage.bmp").size(), 7u);
  EXPECT_EQ(BlitsOf(Shown(), "image/select/nmb.bmp").size(), 14u);
}

TEST_F(StageSelectTest, StartingAStageAndGoingBackToTheTitle) {
  OpenStages(2, 100); /* stages 2 to 99 absent but selectable */
  stageSet.currentIndex = 2;
  // Stage 2 is absent, so Space is expected to neither start it nor play a sound.
  Press(DIK_SPACE);
  EXPECT_EQ(PuzzleScreen, PUZZLE_SELECT);
  EXPECT_TRUE(ScriptSounds().empty());

  stageSet.currentIndex = 1;
  Hold(DIK_LEFT);
  Hold(DIK_Z); /* pressed in the same frame: Z is listed first */
  Frame(RunPuzzleScene);
  // Keys are released so the held Left and Z do not act in later frames.
  ScriptReleaseAllKeys();
  EXPECT_EQ(stageSet.currentIndex, 1);
  EXPECT_EQ(PuzzleScreen, PUZZLE_PLAY);
  EXPECT_EQ(EffectPlays(EFFECT_CONFIRM), 1);
  EXPECT_EQ(EffectPlays(EFFECT_CURSOR), 0);
  EXPECT_TRUE(HasBlit(Shown(), "image/select/back.bmp", 0, 0, 0)); /* still drawn this frame */
  EXPECT_GE(MusicPlays(PlayTrack()), 1);

  // The screen is put back to select directly, to test the back key from there.
  PuzzleScreen = PUZZLE_SELECT;
  Frame(RunPuzzleScene);
  Tap(DIK_BACK, RunPuzzleScene);
  EXPECT_EQ(SceneId, SCENE_TITLE);
  EXPECT_EQ(EffectPlays(EFFECT_CANCEL), 1);
  EXPECT_EQ(titleCursor, 0);
}

}  // namespace
