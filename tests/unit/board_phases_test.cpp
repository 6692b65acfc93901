/* board_phases_test.cpp: playing, the pause menu, the clear screen, the timer and the play screen. */
#include "puzzle/board_phases.h"

#include "puzzle_screen_fixture.h"

namespace {

using namespace puzzle_screens;

int32_t lastResult;
/* One frame of the play as its callers run it: the phase the board is in. */
void PhaseFrame() { lastResult = BoardPhaseTable[playState.boardPhase](); }

class BoardPhasesTest : public PuzzleScreenTest {
 protected:
  void Start(const StageRecord& stage) {
    PutStage(0, stage);
    CountProgress(kKeepSetSize);
    ASSERT_EQ(StartStage(SOURCE_SET), 1);
    lastResult = RESULT_STAY;
  }
  /* A press of one frame, then a frame with the key up, so the next press is fresh. */
  void Press(int key) {
    Tap(key, PhaseFrame);
    Frame(PhaseFrame);
  }
  /* Facing down at the start: the first Right turns, the second walks. */
  void StartWalkingRight() {
    Press(DIK_RIGHT);
    Tap(DIK_RIGHT, PhaseFrame);
    ASSERT_EQ(playState.stepState, STEP_WALK);
  }
  bool PlayerDrawnAt(int x, int y) {
    return HasBlit(Shown(), "image/puzzle/player.bmp", DIR_RIGHT, x, y);
  }
};

TEST_F(BoardPhasesTest, PauseOpenedMidWalkHaltsThePlayerPartWayAndResumesFromThatFrame) {
  Start(WalkStage());
  StartWalkingRight();
  Frames(3, PhaseFrame); /* walk frame 3: 12 pixels on */
  ASSERT_EQ(playState.walkFrame, 3);

  Hold(DIK_RETURN);
  Frame(PhaseFrame);
  EXPECT_EQ(playState.boardPhase, PHASE_PAUSE);
  EXPECT_EQ(EffectPlays(EFFECT_OPEN), 1);
  EXPECT_TRUE(PlayerDrawnAt(8 + 12, 16));
  EXPECT_TRUE(HasBlit(Shown(), "image/list/puzzle.bmp", 0, 192, 184));
  EXPECT_TRUE(HasBlit(Shown(), "image/list/csr.bmp", 0, 200, 192));

  Frames(5, PhaseFrame); /* the opening press, still held, does not close it */
  EXPECT_EQ(playState.boardPhase, PHASE_PAUSE);
  EXPECT_EQ(playState.walkFrame, 3);
  EXPECT_EQ(EffectPlays(EFFECT_CLOSE), 0);
  Release(DIK_RETURN);
  Frame(PhaseFrame);

  Tap(DIK_RETURN, PhaseFrame); /* a fresh press closes it */
  EXPECT_EQ(playState.boardPhase, PHASE_PLAYING);
  EXPECT_EQ(EffectPlays(EFFECT_CLOSE), 1);
  EXPECT_TRUE(PlayerDrawnAt(8 + 12, 16));
  EXPECT_TRUE(BlitsOf(Shown(), "image/list/puzzle.bmp").empty());

  Frames(5, PhaseFrame);
  EXPECT_TRUE(PlayerDrawnAt(8 + 32, 16)); /* frame 8 */
  Frame(PhaseFrame);
  EXPECT_EQ(playState.playerX, 1);
  EXPECT_TRUE(PlayerDrawnAt(8 + 32, 16));
}

TEST_F(BoardPhasesTest, PauseCursorStopsAtTheEndsAndRepeatsEveryTenFrames) {
  Start(WalkStage());
  Press(DIK_SPACE);
  ASSERT_EQ(playState.boardPhase, PHASE_PAUSE);

  Hold(DIK_DOWN);
  Frames(11, PhaseFrame); /* moves on the 1st and the 11th frame */
  EXPECT_EQ(playState.pauseCursor, 2);
  EXPECT_EQ(EffectPlays(EFFECT_CURSOR), 2);
  EXPECT_TRUE(HasBlit(Shown(), "image/list/csr.bmp", 0, 200, 192 + 64));
  Frames(10, PhaseFrame); /* the 21st frame, at the last item: no move, no sound */
  EXPECT_EQ(playState.pauseCursor, 2);
  EXPECT_EQ(EffectPlays(EFFECT_CURSOR), 2);
  Release(DIK_DOWN);
  Frame(PhaseFrame);

  Press(DIK_UP);
  Press(DIK_UP);
  Press(DIK_UP); /* at item 0 */
  EXPECT_EQ(playState.pauseCursor, 0);
  EXPECT_EQ(EffectPlays(EFFECT_CURSOR), 4);
}

TEST_F(BoardPhasesTest, OnlyZChoosesLeaveAndItsFrameIsNotDrawn) {
  Start(WalkStage());
  const int closers[] = {DIK_RETURN, DIK_SPACE, DIK_X};
  for (int key : closers) {
    SCOPED_TRACE(key);
    Press(DIK_RETURN);
    Press(DIK_DOWN);
    Press(DIK_DOWN);
    ASSERT_EQ(playState.pauseCursor, 2);
    Tap(key, PhaseFrame);
    EXPECT_EQ(lastResult, RESULT_STAY);
    EXPECT_EQ(playState.boardPhase, PHASE_PLAYING);
    Frame(PhaseFrame);
  }
  EXPECT_EQ(EffectPlays(EFFECT_CLOSE), 3);
  EXPECT_EQ(EffectPlays(EFFECT_CONFIRM), 0);

  Press(DIK_RETURN);
  Press(DIK_DOWN);
  Press(DIK_DOWN);
  Tap(DIK_Z, PhaseFrame);
  EXPECT_EQ(lastResult, RESULT_LEFT);
  EXPECT_EQ(EffectPlays(EFFECT_CONFIRM), 1);
  EXPECT_TRUE(Shown().empty()); /* the play drew nothing in the frame it was left */
}

TEST_F(BoardPhasesTest, RestartCopiesTheStageAgainWithoutRestartingTheMusic) {
  /* Turn right, push the colour-1 tile into the colour-0 tile, walk onto it. */
  Start(ascii_stage::Stage({"@ba", "#g#"}, 5));
  Press(DIK_RIGHT);
  Tap(DIK_Z, PhaseFrame);
  Frames(9, PhaseFrame);
  Press(DIK_RIGHT);
  Frames(9, PhaseFrame);
  ASSERT_EQ(playState.stepCount, 1);
  ASSERT_EQ(playState.playerX, 1);
  ASSERT_EQ(playState.grid.cells[CellIndex(2, 0)], CELL_TILE1);
  int playTrackPlays = MusicPlays(PlayTrack());

  Press(DIK_RETURN);
  Press(DIK_DOWN);
  Tap(DIK_Z, PhaseFrame);
  EXPECT_EQ(lastResult, RESULT_STAY);
  EXPECT_EQ(playState.boardPhase, PHASE_PLAYING);
  EXPECT_EQ(playState.grid.cells[CellIndex(1, 0)], CELL_TILE1);
  EXPECT_EQ(playState.grid.cells[CellIndex(2, 0)], CELL_TILE0);
  EXPECT_EQ(playState.playerX, 0);
  EXPECT_EQ(playState.facing, DIR_DOWN);
  EXPECT_EQ(playState.stepCount, 0);
  EXPECT_EQ(playState.undoKind, UNDO_NONE);
  EXPECT_EQ(MusicPlays(PlayTrack()), playTrackPlays);
}

/* The time: whole seconds since the start, counting on in the pause menu,
 * at most 999, and sensible when the 31-bit clock wraps during the play. */
TEST_F(BoardPhasesTest, TimerCountsThroughThePauseCapsAndSurvivesTheClockWrap) {
  struct Case {
    const char* name;
    int32_t clockAtStart, playing, paused;
    int before, after;
  } cases[] = {
      {"12 s, then 30 s paused", 1000, 12500, 30000, 12, 42},
      {"capped at 999", 0, 998500, 5000, 998, 999},
      {"wraps while paused", 0x7FFFFFFF - 4999, 3500, 3000, 3, 6},
      {"wraps while playing", 0x7FFFFFFF - 499, 1500, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptSetClock(c.clockAtStart);
    Start(WalkStage());
    Frame(PhaseFrame);
    EXPECT_EQ(playState.timeShown, 0);
    ScriptAdvanceClock(c.playing);
    Tap(DIK_RETURN, PhaseFrame); /* opens the menu */
    EXPECT_EQ(playState.timeShown, c.before);
    ScriptAdvanceClock(c.paused);
    Frame(PhaseFrame);
    EXPECT_EQ(playState.boardPhase, PHASE_PAUSE);
    EXPECT_EQ(playState.timeShown, c.after);
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03d", c.after);
    EXPECT_EQ(TextAt(Shown(), 568, 64, 3), digits);
    Press(DIK_RETURN);
  }
}

TEST_F(BoardPhasesTest, ClearScreenFreezesTheGoalFrameAndIgnoresAKeyHeldSinceBefore) {
  ScriptSetClock(500);
  Start(WalkStage());
  StartWalkingRight();
  Frames(9, PhaseFrame);
  Tap(DIK_RIGHT, PhaseFrame);
  ScriptAdvanceClock(7000);
  Frames(3, PhaseFrame);
  Hold(DIK_X); /* held during the last walk */
  Frames(6, PhaseFrame);
  ASSERT_EQ(playState.boardPhase, PHASE_CLEAR); /* set in the completion frame */
  EXPECT_EQ(lastResult, RESULT_STAY);
  EXPECT_EQ(playState.timeShown, 7);

  ScriptAdvanceClock(60000);
  Frames(12, PhaseFrame);
  EXPECT_EQ(lastResult, RESULT_STAY);
  EXPECT_EQ(playState.timeShown, 7);
  EXPECT_EQ(TextAt(Shown(), 464, 64, 5) + TextAt(Shown(), 568, 64, 3), "TIME:007");
  EXPECT_EQ(TextAt(Shown(), 464, 32, 5) + TextAt(Shown(), 568, 32, 3), "STEP:000");
  EXPECT_TRUE(HasBlit(Shown(), "image/puzzle/clear.bmp", 0, 160, 176));
  EXPECT_TRUE(HasBlit(Shown(), "image/puzzle/player.bmp", DIR_RIGHT, 8 + 64, 16));

  Release(DIK_X);
  Frame(PhaseFrame);
  Tap(DIK_X, PhaseFrame);
  EXPECT_EQ(lastResult, RESULT_BACK);
}

TEST_F(BoardPhasesTest, ClearScreenResultByKey) {
  const struct {
    int key;
    int32_t result;
  } cases[] = {
      {DIK_RETURN, RESULT_NEXT}, {DIK_SPACE, RESULT_NEXT}, {DIK_Z, RESULT_NEXT},
      {DIK_BACK, RESULT_BACK},   {DIK_X, RESULT_BACK},     {DIK_ESCAPE, RESULT_STAY},
      {DIK_UP, RESULT_STAY},     {DIK_DOWN, RESULT_STAY},
  };
  Start(WalkStage());
  playState.boardPhase = PHASE_CLEAR;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    Tap(c.key, PhaseFrame);
    EXPECT_EQ(lastResult, c.result);
    EXPECT_EQ(playState.boardPhase, PHASE_CLEAR);
    Frame(PhaseFrame);
  }
  EXPECT_EQ(EffectPlays(EFFECT_CONFIRM) + EffectPlays(EFFECT_CANCEL), 0); /* the caller's sounds */
}

TEST_F(BoardPhasesTest, PushUnderWayShowsThePlayersColourBeneathTheSlidingTile) {
  Start(ascii_stage::Stage({"@ba", "#g#"}, 5));
  Press(DIK_RIGHT);
  Tap(DIK_Z, PhaseFrame);
  Frames(5, PhaseFrame); /* push frame 5 */
  const std::vector<ScriptBlit>& f = Shown();
  EXPECT_TRUE(HasBlit(f, "image/puzzle/base.bmp", CELL_TILE0, 8 + 32, 16));
  EXPECT_TRUE(HasBlit(f, "image/puzzle/base.bmp", CELL_TILE1, 8 + 32 + 20, 16));
  EXPECT_EQ(BlitsOf(f, "image/puzzle/base.bmp").size(), 196u + 2u);
  EXPECT_TRUE(HasBlit(f, "image/puzzle/back.bmp", 0, 0, 0));
  EXPECT_EQ(TextAt(f, 464, 0, 5) + TextAt(f, 568, 0, 3), "  NO.000");
}

}  // namespace
