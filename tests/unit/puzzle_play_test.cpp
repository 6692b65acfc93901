/* puzzle_play_test.cpp: the end of a play: best records, the file, and the next stage. */
#include <filesystem>

#include "puzzle/board_phases.h"
#include "puzzle_screen_fixture.h"

namespace {

using namespace puzzle_screens;

class PuzzlePlayTest : public PuzzleScreenTest {
 protected:
  void SetUp() override {
    PuzzleScreenTest::SetUp();
    std::filesystem::create_directories("data/map");
  }

  /* Plays stage `index` up to its clear screen with `steps` pushes counted. */
  void ClearScreenOf(int index, uint16_t steps) {
    stageSet.currentIndex = static_cast<uint8_t>(index);
    ASSERT_EQ(StartStage(SOURCE_SET), 1);
    playState.boardPhase = PHASE_CLEAR;
    playState.stepCount = steps;
    PuzzleScreen = PUZZLE_PLAY;
    ScriptClearSounds();
  }

  int16_t BestInFile(int index) {
    std::vector<uint8_t> bytes = ReadFile("data/map.hjel");
    if (bytes.size() != 200) return 0x7777;
    return static_cast<int16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
  }

  /* The index in the sound log of the last PLAY of a handle, or -1. */
  int LastPlayOf(int handle) {
    const std::vector<ScriptSoundCall>& calls = ScriptSounds();
    for (int i = static_cast<int>(calls.size()) - 1; i >= 0; --i)
      if (calls[i].op == ScriptSoundCall::PLAY && calls[i].handle == handle) return i;
    return -1;
  }
};

/* A clear keeps the smaller count; a clear without a push is kept as -1, so it
 * still reads as cleared and beats every count. The file is always rewritten. */
TEST_F(PuzzlePlayTest, BestKeepsTheSmallerCountAndTheFileIsRewrittenEveryTime) {
  const struct {
    int16_t before;
    uint16_t steps;
    int16_t after;
  } cases[] = {
      {0, 37, 37}, {12, 10, 10}, {10, 12, 10}, {0, 0, -1}, {7, 0, -1}, {-1, 4, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " then " << c.steps);
    ResetSet(100);
    PutStage(0, ascii_stage::Stage({"@.g"}, 50), c.before);
    PutStage(1, WalkStage());
    CountProgress(kKeepSetSize);
    std::filesystem::remove("data/map.hjel");
    ClearScreenOf(0, c.steps);
    Tap(DIK_X, RunPuzzleScene);
    EXPECT_EQ(stageSet.records[0].best, c.after);
    EXPECT_EQ(BestInFile(0), c.after);
    EXPECT_EQ(ClassifyStage(0), CLASS_CLEARED_AT_PAR); /* all at or under par 50 */
    Frame(RunPuzzleScene);
  }
}

TEST_F(PuzzlePlayTest, ClearWithoutAPushKeepsTheStageClearedAndOpensNothingLess) {
  /* Stage 0 cleared in 7; 1 to 5 uncleared, so stages 0 to 3 are open. */
  for (int i = 0; i < 6; ++i) PutStage(i, WalkStage(), i == 0 ? 7 : 0);
  CountProgress(kKeepSetSize);
  ASSERT_EQ(stageSet.unlockedCount, 4);
  ClearScreenOf(0, 0);
  Tap(DIK_BACK, RunPuzzleScene);

  EXPECT_EQ(ClassifyStage(0), CLASS_CLEARED_AT_PAR);
  EXPECT_EQ(stageSet.clearedCount, 1);
  EXPECT_EQ(stageSet.atParCount, 1);
  EXPECT_EQ(stageSet.unlockedCount, 4);
  EXPECT_EQ(stageSet.currentIndex, 1);

  /* Shown on the select screen as a clear in 000 pushes, under par. */
  stageSet.currentIndex = 0;
  Frame(RunPuzzleScene);
  EXPECT_EQ(TextAt(Shown(), 416, 64, 5), "STEP:");
  EXPECT_EQ(TextAt(Shown(), 440, 96, 7), "000/005");
  EXPECT_TRUE(HasBlit(Shown(), "image/select/star.bmp", 0, 424, 96));
}

/* The whole road through the scene function: select, play with one push, the
 * goal, the clear screen, and on into the next stage. */
TEST_F(PuzzlePlayTest, PlayingAStageToItsGoalRecordsItsPushes) {
  PutStage(0, ascii_stage::Stage({"@ba", "#g#"}, 1));
  PutStage(1, WalkStage());
  CountProgress(kKeepSetSize);
  auto press = [this](int key) {
    Tap(key, RunPuzzleScene);
    Frame(RunPuzzleScene);
  };
  press(DIK_Z); /* select: start stage 0 */
  ASSERT_EQ(PuzzleScreen, PUZZLE_PLAY);
  press(DIK_RIGHT); /* turn */
  press(DIK_Z);     /* push */
  Frames(9, RunPuzzleScene);
  press(DIK_RIGHT); /* walk onto the pushed-away tile's place */
  Frames(9, RunPuzzleScene);
  press(DIK_DOWN); /* turn */
  press(DIK_DOWN); /* walk onto the goal */
  Frames(9, RunPuzzleScene);
  ASSERT_EQ(playState.boardPhase, PHASE_CLEAR);
  EXPECT_TRUE(HasBlit(Shown(), "image/puzzle/clear.bmp", 0, 160, 176));

  Tap(DIK_RETURN, RunPuzzleScene);
  EXPECT_EQ(stageSet.records[0].best, 1);
  EXPECT_EQ(BestInFile(0), 1);
  EXPECT_EQ(stageSet.atParCount, 1);
  EXPECT_EQ(stageSet.currentIndex, 1);
  EXPECT_EQ(PuzzleScreen, PUZZLE_PLAY);
}

TEST_F(PuzzlePlayTest, ClearWithoutAPushStaysClearedAfterTheSetIsLoadedAgain) {
  for (int i = 0; i < 5; ++i) {
    uint8_t bytes[kStageFileSize];
    StageRecord stage = WalkStage();
    EncodeStage(&stage, bytes);
    char name[32];
    std::snprintf(name, sizeof name, "data/map/%02d.qob", i);
    WriteFile(name, std::vector<uint8_t>(bytes, bytes + kStageFileSize));
  }
  StartScene(SCENE_PUZZLE);
  ASSERT_EQ(stageSet.unlockedCount, 3);
  ClearScreenOf(0, 0);
  Tap(DIK_X, RunPuzzleScene);
  ASSERT_EQ(BestInFile(0), -1);

  StartScene(SCENE_PUZZLE);
  EXPECT_EQ(stageSet.records[0].best, -1);
  EXPECT_EQ(ClassifyStage(0), CLASS_CLEARED_AT_PAR);
  EXPECT_EQ(stageSet.unlockedCount, 4);
  Frame(RunPuzzleScene);
  EXPECT_TRUE(HasBlit(Shown(), "image/select/stage.bmp", CLASS_CLEARED_AT_PAR, 384, 156));
}

TEST_F(PuzzlePlayTest, NextStageStartsAtOnceWithThePlayTrackFromItsStart) {
  PutStage(0, WalkStage());
  PutStage(1, ascii_stage::Stage({"@..g"}, 5));
  PutStage(2, WalkStage());
  CountProgress(kKeepSetSize);
  ClearScreenOf(0, 3);
  Tap(DIK_RETURN, RunPuzzleScene);

  EXPECT_EQ(stageSet.records[0].best, 3);
  EXPECT_EQ(stageSet.currentIndex, 1);
  EXPECT_EQ(PuzzleScreen, PUZZLE_PLAY);
  EXPECT_EQ(playState.boardPhase, PHASE_PLAYING);
  EXPECT_EQ(playState.stepCount, 0);
  EXPECT_EQ(playState.grid.cells[CellIndex(2, 0)], CELL_FLOOR0); /* stage 1's grid */
  EXPECT_EQ(EffectPlays(EFFECT_CONFIRM), 1);
  int menu = LastPlayOf(soundBank.musicHandles[MenuTrack()]);
  int play = LastPlayOf(soundBank.musicHandles[PlayTrack()]);
  ASSERT_GE(menu, 0);
  ASSERT_GT(play, menu);
  EXPECT_EQ(ScriptSounds()[play].fromStart, 1);

  Frame(RunPuzzleScene); /* the select screen is never drawn in between */
  EXPECT_TRUE(HasBlit(Shown(), "image/puzzle/back.bmp", 0, 0, 0));
  EXPECT_TRUE(BlitsOf(Shown(), "image/select/back.bmp").empty());
  EXPECT_EQ(TextAt(Shown(), 464, 0, 5) + TextAt(Shown(), 568, 0, 3), "  NO.001");
}

TEST_F(PuzzlePlayTest, BackFromTheClearScreenPutsTheCursorOnTheNextStage) {
  for (int i = 0; i < 8; ++i) PutStage(i, WalkStage());
  CountProgress(kKeepSetSize);
  stageSet.currentIndex = 2;
  ClearScreenOf(2, 9);
  Tap(DIK_X, RunPuzzleScene);
  EXPECT_EQ(PuzzleScreen, PUZZLE_SELECT);
  EXPECT_EQ(stageSet.currentIndex, 3);
  EXPECT_EQ(EffectPlays(EFFECT_CANCEL), 1);
  EXPECT_GE(LastPlayOf(soundBank.musicHandles[MenuTrack()]), 0);
  Frame(RunPuzzleScene);
  EXPECT_TRUE(HasBlit(Shown(), "image/select/csr.bmp", 0, 382 + 48 * 3, 154));
}

TEST_F(PuzzlePlayTest, NoAdvancePastTheLastStageOrIntoAnAbsentInvalidOrClosedOne) {
  struct Case {
    const char* name;
    int played;                     /* the stage cleared */
    int stages;                     /* valid stages 0 .. stages - 1 */
    int invalidAt;                  /* -1: none */
    int clearedFrom, clearedTo;     /* stages cleared before, from .. to - 1 */
  } cases[] = {
      {"stage 99", 99, 100, -1, 0, 100},
      {"next absent", 1, 2, -1, 0, 0},
      {"next invalid", 0, 3, 1, 0, 0},
      /* 0 to 2 uncleared, 3 cleared, 4 uncleared: replaying 3 leaves 4 closed */
      {"next closed", 3, 6, -1, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSet(100);
    for (int i = 0; i < c.stages; ++i)
      PutStage(i, WalkStage(), i >= c.clearedFrom && i < c.clearedTo ? 3 : 0);
    if (c.invalidAt >= 0) stageSet.records[c.invalidAt].state = STAGE_INVALID;
    CountProgress(kKeepSetSize);
    ClearScreenOf(c.played, 2);
    Tap(DIK_RETURN, RunPuzzleScene);
    EXPECT_EQ(stageSet.currentIndex, c.played);
    EXPECT_EQ(PuzzleScreen, PUZZLE_SELECT);
    Frame(RunPuzzleScene);
    EXPECT_TRUE(HasBlit(Shown(), "image/select/csr.bmp", 0, 382 + 48 * (c.played % 5),
                        154 + 48 * (c.played / 5 % 5)));
  }
}

TEST_F(PuzzlePlayTest, LeavingFromThePauseMenuRecordsNothing) {
  for (int i = 0; i < 3; ++i) PutStage(i, WalkStage(), i == 0 ? 20 : 0);
  CountProgress(kKeepSetSize);
  ClearScreenOf(0, 4);
  playState.boardPhase = PHASE_PAUSE;
  playState.pauseCursor = 2;
  Tap(DIK_Z, RunPuzzleScene);

  EXPECT_EQ(PuzzleScreen, PUZZLE_SELECT);
  EXPECT_EQ(stageSet.records[0].best, 20);
  EXPECT_EQ(stageSet.currentIndex, 0);
  EXPECT_EQ(stageSet.clearedCount, 1);
  EXPECT_FALSE(FileExists("data/map.hjel"));
  EXPECT_EQ(EffectPlays(EFFECT_CONFIRM), 1); /* the pause menu's own */
  EXPECT_EQ(EffectPlays(EFFECT_CANCEL), 0);
  EXPECT_GE(LastPlayOf(soundBank.musicHandles[MenuTrack()]), 0);
  Frame(RunPuzzleScene);
  EXPECT_TRUE(HasBlit(Shown(), "image/select/back.bmp", 0, 0, 0));
}

}  // namespace
