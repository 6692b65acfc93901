/* movement_test.cpp: stage start, walking, pushing, switches, the goal and undo, frame by frame. */
#include "puzzle/movement.h"

#include "ascii_stage.h"
#include "editor/stage_editor.h"
#include "platform/platform.h"
#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "shell/sound_bank.h"
#include "test_support.h"

namespace {

using ascii_stage::Stage;

/* The playing phase as the board runs it: the handler of the step state. */
void PlayFrame() { StepStateTable[playState.stepState](); }

class MovementTest : public GameTest {
 protected:
  // Every music slot gets a handle made from the same short in-memory buffer, so tests can count
  // plays per track. currentMusic starts at -1 and the sound log starts empty.
  void SetUp() override {
    GameTest::SetUp();
    static const char ogg[] = "OggS-script";
    for (SoundHandle& h : soundBank.musicHandles) h = CreateSoundFromMemory(ogg, sizeof ogg, 0);
    soundBank.currentMusic = -1;
    ScriptClearSounds();
  }

  /* Plays `stage` as the set's current stage. */
  int Start(const StageRecord& stage) {
    // The stage is written into slot 7 and made current, so StartStage(SOURCE_SET) reads it. It
    // returns 1 when the start is accepted and 0 when it is refused.
    stageSet.currentIndex = 7;
    stageSet.records[7] = stage;
    return StartStage(SOURCE_SET);
  }

  // Reads the live play grid, not the stage record, so it shows swaps made during play.
  uint8_t Cell(int x, int y) { return playState.grid.cells[CellIndex(x, y)]; }

  /* Runs frames until the step state leaves the input state, at most `limit`;
   * the number of the frame (from 1) in which it did, or 0. */
  int FramesUntilMoveAccepted(int limit) {
    // Frames are numbered from 1 here. A caller that has already run one frame adds 1 to get the
    // frame of the press. For Left this returns 5, giving frame 6.
    for (int f = 1; f <= limit; ++f) {
      Frame(PlayFrame);
      if (playState.stepState != STEP_INPUT) return f;
    }
    return 0;
  }
};

/* A floor of colour 0 with room in every direction; the player at (5, 5). */
StageRecord OpenFloor() {
  // 'g' at the top-left corner is the goal and '@' marks the start at (5, 5), leaving at least
  // four free cells on each side.
  return Stage({
      "g.........",
      "..........",
      "..........",
      "..........",
      "..........",
      ".....@....",
      "..........",
      "..........",
  });
}

// The start cell is rewritten to each case's kind. 'a' and '.' give colour 0; 'b' and ',' give
// colour 1.
TEST_F(MovementTest, StartPlacesThePlayerWithTheStartCellsColourAndNothingToUndo) {
  struct Case { char startCell; uint8_t colour; } cases[] = {
      {'a', 0}, {'b', 1}, {'.', 0}, {',', 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.startCell);
    StageRecord stage = Stage({"g...", ".xx."});
    stage.cells[CellIndex(2, 1)] = ascii_stage::KindOf(c.startCell);
    stage.startX = 2;
    stage.startY = 1;
    // These fields are set to stale values first, so each expectation below proves that StartStage
    // resets that field.
    playState.stepCount = 12;
    playState.timeShown = 40;
    playState.undoKind = UNDO_WALK;
    playState.boardPhase = PHASE_CLEAR;
    playState.stepState = STEP_WALK;
    playState.walkFrame = 5;
    ScriptSetClock(123456);
    ASSERT_EQ(Start(stage), 1);
    EXPECT_EQ(playState.playerX, 2);
    EXPECT_EQ(playState.playerY, 1);
    EXPECT_EQ(playState.colour, c.colour);
    EXPECT_EQ(playState.facing, DIR_DOWN);
    EXPECT_EQ(playState.walkFrame, 0);
    EXPECT_EQ(playState.stepCount, 0);
    EXPECT_EQ(playState.timeShown, 0);
    EXPECT_EQ(playState.undoKind, UNDO_NONE);
    EXPECT_EQ(playState.boardPhase, PHASE_PLAYING);
    EXPECT_EQ(playState.stepState, STEP_INPUT);
    EXPECT_EQ(playState.clockStart, 123456);
    EXPECT_EQ(playState.source, SOURCE_SET);
    // The play grid must be a byte-for-byte copy of the stage's cells.
    EXPECT_EQ(0, std::memcmp(playState.grid.cells, stage.cells, kCellCount));
  }
}

// Stage record 0 would put the player at x 0. Getting x 1 and colour 1 shows that source 5 reads
// EditorBuffer, not the set.
TEST_F(MovementTest, StartPlaysTheEditorBufferForAnyNonZeroSource) {
  EditorBuffer = Stage({"g&"});
  stageSet.records[0] = Stage({"@g"});
  stageSet.currentIndex = 0;
  ASSERT_EQ(StartStage(5), 1);
  EXPECT_EQ(playState.source, SOURCE_EDITOR);
  EXPECT_EQ(playState.playerX, 1);
  EXPECT_EQ(playState.colour, 1);
}

// The four stages are refused for different reasons: no goal, a start on a wall, startX 14 off the
// grid, and an unknown cell value 9. A refused start still sets the player's position, facing and
// walk frame, but keeps the colour, step count, phase and undo record.
TEST_F(MovementTest, RefusedStartOnlyCopiesTheGridAndPlacesThePlayer) {
  StageRecord noGoal = Stage({"..@.."});
  StageRecord onWall = Stage({"g.#"});
  onWall.startX = 2;
  StageRecord offGrid = Stage({"g@"});
  offGrid.startX = 14;
  StageRecord strangeCell = Stage({"g@"});
  strangeCell.cells[CellIndex(5, 5)] = 9;
  for (const StageRecord* stage : {&noGoal, &onWall, &offGrid, &strangeCell}) {
    playState.colour = 1;
    playState.stepCount = 33;
    playState.boardPhase = PHASE_PAUSE;
    playState.undoKind = UNDO_PUSH;
    playState.facing = DIR_LEFT;
    playState.walkFrame = 4;
    EXPECT_EQ(Start(*stage), 0);
    EXPECT_EQ(playState.playerX, stage->startX);
    EXPECT_EQ(playState.facing, DIR_DOWN);
    EXPECT_EQ(playState.walkFrame, 0);
    EXPECT_EQ(playState.colour, 1);
    EXPECT_EQ(playState.stepCount, 33);
    EXPECT_EQ(playState.boardPhase, PHASE_PAUSE);
    EXPECT_EQ(playState.undoKind, UNDO_PUSH);
  }
}

// ResetPlayState clears the player, push, step and clock fields and the grid's state and best. It
// keeps the grid's cells, par and startX.
TEST_F(MovementTest, ResetClearsWhatASceneStartClearsAndKeepsTheGridsStage) {
  ASSERT_EQ(Start(OpenFloor()), 1);
  playState.grid.best = 17;
  playState.grid.par = 9;
  playState.pushX = 3;
  playState.pushFrame = 6;
  playState.stepCount = 5;
  playState.facing = DIR_UP;
  playState.source = SOURCE_EDITOR;
  playState.stepState = STEP_PUSH;
  playState.pauseCursor = 2;
  ResetPlayState();
  EXPECT_EQ(playState.playerX, 0);
  EXPECT_EQ(playState.playerY, 0);
  EXPECT_EQ(playState.facing, DIR_LEFT);
  EXPECT_EQ(playState.pushX, 0);
  EXPECT_EQ(playState.pushFrame, 0);
  EXPECT_EQ(playState.stepCount, 0);
  EXPECT_EQ(playState.source, SOURCE_SET);
  EXPECT_EQ(playState.clockStart, 0);
  EXPECT_EQ(playState.stepState, STEP_INPUT);
  EXPECT_EQ(playState.grid.state, STAGE_ABSENT);
  EXPECT_EQ(playState.grid.best, 0);
  EXPECT_EQ(playState.grid.par, 9);
  EXPECT_EQ(playState.grid.startX, 5);
  EXPECT_EQ(playState.grid.cells[0], CELL_GOAL0);
  EXPECT_EQ(playState.pauseCursor, 2); /* the puzzle scene's own reset clears it */
}

/* Facing up, a fresh Left turns; held on it walks at frame 6 of the press
 * and then every 10 frames. Down repeats every 10, so its walk comes at 11. */
TEST_F(MovementTest, HeldArrowTurnsThenWalksOnItsRepeatFrames) {
  // firstWalkFrame counts from the press frame as frame 1.
  struct Case { int key; uint8_t dir; int firstWalkFrame; int dx, dy; } cases[] = {
      {DIK_LEFT, DIR_LEFT, 6, -1, 0},
      {DIK_RIGHT, DIR_RIGHT, 6, 1, 0},
      {DIK_DOWN, DIR_DOWN, 11, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ScriptReleaseAllKeys();
    ClearKeyCounters();
    ASSERT_EQ(Start(OpenFloor()), 1);
    playState.facing = DIR_UP;
    Hold(c.key);
    // The first frame of the press only turns the player, because the player faced Up.
    Frame(PlayFrame);
    EXPECT_EQ(playState.facing, c.dir);
    EXPECT_EQ(playState.stepState, STEP_INPUT);
    EXPECT_EQ(FramesUntilMoveAccepted(20) + 1, c.firstWalkFrame);
    EXPECT_EQ(playState.stepState, STEP_WALK);
    EXPECT_EQ(playState.walkFrame, 0);
    // During walk frames 1 to 8 the position stays on the old cell.
    for (int f = 1; f <= 8; ++f) {
      Frame(PlayFrame);
      EXPECT_EQ(playState.walkFrame, f);
      EXPECT_EQ(playState.playerX, 5); /* still on the old cell while animating */
    }
    Frame(PlayFrame); /* completion: frame 9 of the move */
    EXPECT_EQ(playState.playerX, 5 + c.dx);
    EXPECT_EQ(playState.playerY, 5 + c.dy);
    EXPECT_EQ(playState.walkFrame, 0);
    EXPECT_EQ(playState.stepState, STEP_INPUT);
    EXPECT_EQ(playState.undoKind, UNDO_WALK);
    EXPECT_EQ(playState.undoFacing, c.dir);
    EXPECT_EQ(playState.stepCount, 0); /* walks are not counted */
    // For Left the walk began on press frame 6 and completed on frame 15. This is frame 16, the
    // next repeat of the held key.
    Frame(PlayFrame); /* 10 frames after the walk began the key passes again */
    EXPECT_EQ(playState.stepState, STEP_WALK);
    Release(c.key);
  }
}

// The player starts facing Down, so a fresh Down press starts a walk in the same frame. Nine more
// frames reach the completion.
TEST_F(MovementTest, FreshPressOfTheFacedArrowWalksAtOnce) {
  ASSERT_EQ(Start(OpenFloor()), 1);
  Tap(DIK_DOWN, PlayFrame);
  EXPECT_EQ(playState.stepState, STEP_WALK);
  Frames(9, PlayFrame);
  EXPECT_EQ(playState.playerY, 6);
}

TEST_F(MovementTest, WalkOntoACellThatRefusesTheColourOnlyTurns) {
  /* A colour-0 player at (0, 1) facing down, each case below it. */
  const char refused[] = {'#', ',', 'b', 'G'};
  // Each character is placed directly below the colour-0 player. The player only turns to face it,
  // whether the key is tapped or held through several repeat frames.
  for (char c : refused) {
    SCOPED_TRACE(c);
    const char row[] = {c, 0};
    ASSERT_EQ(Start(Stage({"g", "@", row})), 1);
    playState.facing = DIR_UP;
    // Cleared so that the Down press is seen as fresh in the first frame.
    ClearKeyCounters();
    Tap(DIK_DOWN, PlayFrame);
    Hold(DIK_DOWN);
    Frames(30, PlayFrame);
    Release(DIK_DOWN);
    EXPECT_EQ(playState.facing, DIR_DOWN);
    EXPECT_EQ(playState.playerY, 1);
    EXPECT_EQ(playState.stepState, STEP_INPUT);
  }
  /* Off the board: at the left edge facing left. */
  ASSERT_EQ(Start(Stage({"@g"})), 1);
  Tap(DIK_LEFT, PlayFrame);
  Hold(DIK_LEFT);
  Frames(12, PlayFrame);
  EXPECT_EQ(playState.facing, DIR_LEFT);
  EXPECT_EQ(playState.playerX, 0);
  EXPECT_EQ(playState.stepState, STEP_INPUT);
}

// Z pushes 'b' (tile 1) at (3, 1) toward 'a' (tile 0) at (4, 1). For 8 frames only pushFrame
// advances. In frame 9 the two cells trade, one step is counted, and the push fields clear.
TEST_F(MovementTest, PushTradesTheTwoTilesAtFrameNineAndThePlayerStays) {
  ASSERT_EQ(Start(Stage({"g.......", "..@ba..."})), 1);
  playState.facing = DIR_RIGHT;
  Tap(DIK_Z, PlayFrame); /* frame 0 */
  EXPECT_EQ(playState.stepState, STEP_PUSH);
  EXPECT_EQ(playState.pushX, 3);
  EXPECT_EQ(playState.pushY, 1);
  EXPECT_EQ(playState.pushFacing, DIR_RIGHT);
  EXPECT_EQ(playState.pushFrame, 0);
  for (int f = 1; f <= 8; ++f) {
    Frame(PlayFrame);
    EXPECT_EQ(playState.pushFrame, f);
    EXPECT_EQ(Cell(3, 1), CELL_TILE1);
  }
  Frame(PlayFrame); /* frame 9 */
  EXPECT_EQ(Cell(3, 1), CELL_TILE0);
  EXPECT_EQ(Cell(4, 1), CELL_TILE1);
  EXPECT_EQ(playState.playerX, 2);
  EXPECT_EQ(playState.stepCount, 1);
  EXPECT_EQ(playState.stepState, STEP_INPUT);
  EXPECT_EQ(playState.undoKind, UNDO_PUSH);
  EXPECT_EQ(playState.undoFacing, DIR_RIGHT);
  EXPECT_EQ(playState.pushX, 0);
  EXPECT_EQ(playState.pushFrame, 0);
}

// A push needs a tile of the other colour in front of the player and a tile of the player's own
// colour right behind it. Each row breaks one of these, so Z changes nothing.
TEST_F(MovementTest, NoPushUnlessTheTileGoesIntoATileOfThePlayersColour) {
  /* A colour-0 player facing right at (0, 0); the row after it. */
  const char* rows[] = {
      "@b.", "@b#", "@bs", "@bg", "@bb", "@b,", /* nothing but a tile 0 beyond */
      "@aa", "@.a", "@#a",                      /* no tile 1 in front */
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    StageRecord stage = Stage({row, "g"});
    ASSERT_EQ(Start(stage), 1);
    playState.facing = DIR_RIGHT;
    // TestPushable answers 1 or 0 without starting a push. The grid still matching the stage
    // afterwards shows that neither it nor Z changed anything.
    EXPECT_EQ(TestPushable(), 0);
    Tap(DIK_Z, PlayFrame);
    Frames(10, PlayFrame);
    EXPECT_EQ(0, std::memcmp(playState.grid.cells, stage.cells, kCellCount));
    EXPECT_EQ(playState.stepCount, 0);
  }
  /* The edge of the board beyond the tile. */
  ASSERT_EQ(Start(Stage({"g...........@b"})), 1);
  playState.facing = DIR_RIGHT;
  EXPECT_EQ(TestPushable(), 0);
  /* A colour-1 player pushes tile 0 into tile 1. */
  ASSERT_EQ(Start(Stage({"G&ab"})), 1);
  playState.facing = DIR_RIGHT;
  EXPECT_EQ(TestPushable(), 1);
}

// From (4, 11) facing Down, the tile at row 12 can go into row 13. When the tile itself is in row
// 13, nothing lies beyond it and the push is refused.
TEST_F(MovementTest, PushDownNeedsRoomForTheCellBeyondInRowThirteen) {
  StageRecord stage = Stage({"g"});
  stage.cells[CellIndex(4, 11)] = CELL_FLOOR0;
  stage.cells[CellIndex(4, 12)] = CELL_TILE1;
  stage.cells[CellIndex(4, 13)] = CELL_TILE0;
  stage.startX = 4;
  stage.startY = 11;
  ASSERT_EQ(Start(stage), 1);
  EXPECT_EQ(TestPushable(), 1); /* facing down from the start */
  Tap(DIK_Z, PlayFrame);
  Frames(9, PlayFrame);
  EXPECT_EQ(Cell(4, 12), CELL_TILE0);
  EXPECT_EQ(Cell(4, 13), CELL_TILE1);

  stage.cells[CellIndex(4, 12)] = CELL_FLOOR0;
  stage.cells[CellIndex(4, 13)] = CELL_TILE1;
  stage.startY = 12;
  ASSERT_EQ(Start(stage), 1);
  EXPECT_EQ(TestPushable(), 0);
}

// A push made at 999 steps still swaps the tiles, but the count does not rise. Undo then takes one
// away and swaps the tiles back.
TEST_F(MovementTest, StepCountStopsAt999AndUndoShows998) {
  ASSERT_EQ(Start(Stage({"g@ba"})), 1);
  playState.facing = DIR_RIGHT;
  playState.stepCount = 999;
  Tap(DIK_Z, PlayFrame);
  Frames(9, PlayFrame);
  EXPECT_EQ(Cell(2, 0), CELL_TILE0);
  EXPECT_EQ(playState.stepCount, 999);
  Tap(DIK_X, PlayFrame);
  EXPECT_EQ(playState.stepCount, 998);
  EXPECT_EQ(Cell(2, 0), CELL_TILE1);
  EXPECT_EQ(Cell(3, 0), CELL_TILE0);
}

// In "g.@ss,", walking from x 2 onto the switch at x 3 flips the colour to 1, and walking onto x 4
// flips it back to 0. Undo returns the player to x 3 with colour 1, and only one move can be
// undone.
TEST_F(MovementTest, SwitchFlipsTheColourOnArrivalAgainOnTheNextAndBackOnUndo) {
  ASSERT_EQ(Start(Stage({"g.@ss,"})), 1);
  playState.facing = DIR_RIGHT;
  Tap(DIK_RIGHT, PlayFrame); /* frame 0 */
  Frames(8, PlayFrame);
  EXPECT_EQ(playState.colour, 0); /* not before the completion frame */
  Frame(PlayFrame);
  EXPECT_EQ(playState.playerX, 3);
  EXPECT_EQ(playState.colour, 1);
  Tap(DIK_RIGHT, PlayFrame);
  Frames(9, PlayFrame);
  EXPECT_EQ(playState.playerX, 4);
  EXPECT_EQ(playState.colour, 0);
  Tap(DIK_X, PlayFrame);
  EXPECT_EQ(playState.playerX, 3);
  EXPECT_EQ(playState.colour, 1);
  EXPECT_EQ(playState.undoKind, UNDO_NONE);
  Tap(DIK_X, PlayFrame); /* a second undo has nothing left to take back */
  EXPECT_EQ(playState.playerX, 3);
  EXPECT_EQ(playState.colour, 1);
}

// The goal 'g' matches colour 0, so arriving on it in frame 9 sets PHASE_CLEAR and still records
// the walk for undo.
TEST_F(MovementTest, GoalOfThePlayersColourClearsInTheCompletionFrame) {
  ASSERT_EQ(Start(Stage({"@g"})), 1);
  playState.facing = DIR_RIGHT;
  Tap(DIK_RIGHT, PlayFrame);
  Frames(8, PlayFrame);
  EXPECT_EQ(playState.boardPhase, PHASE_PLAYING);
  Frame(PlayFrame);
  EXPECT_EQ(playState.boardPhase, PHASE_CLEAR);
  EXPECT_EQ(playState.playerX, 1);
  EXPECT_EQ(playState.undoKind, UNDO_WALK);
}

// The goal track is played exactly once, in the completion frame, and every PLAY call in the log
// has type 1.
TEST_F(MovementTest, ReachingTheGoalPlaysTheGoalTuneOnce) {
  ASSERT_EQ(Start(Stage({"@g"})), 1);
  playState.facing = DIR_RIGHT;
  ScriptClearSounds();
  Tap(DIK_RIGHT, PlayFrame);
  Frames(8, PlayFrame);
  EXPECT_EQ(CountPlays(soundBank.musicHandles[MUSIC_GOAL]), 0);
  Frame(PlayFrame);
  EXPECT_EQ(soundBank.currentMusic, MUSIC_GOAL);
  ASSERT_EQ(CountPlays(soundBank.musicHandles[MUSIC_GOAL]), 1);
  for (const ScriptSoundCall& call : ScriptSounds()) {
    if (call.op == ScriptSoundCall::PLAY) {
      EXPECT_EQ(call.type, 1); /* once, no loop */
    }
  }
}

// A turn does not replace the undo record. Undo swaps the tiles back, restores the push's facing
// and step count, and a second UndoLastMove returns 0.
TEST_F(MovementTest, UndoAfterAPushAndATurnRestoresBothCellsAndTheFacing) {
  ASSERT_EQ(Start(Stage({"g.....", "..@ba.", "......"})), 1);
  playState.facing = DIR_RIGHT;
  Tap(DIK_Z, PlayFrame);
  Frames(9, PlayFrame);
  Tap(DIK_UP, PlayFrame); /* a fresh press that only turns */
  EXPECT_EQ(playState.facing, DIR_UP);
  EXPECT_EQ(playState.playerY, 1);
  Tap(DIK_X, PlayFrame);
  EXPECT_EQ(Cell(3, 1), CELL_TILE1);
  EXPECT_EQ(Cell(4, 1), CELL_TILE0);
  EXPECT_EQ(playState.facing, DIR_RIGHT);
  EXPECT_EQ(playState.stepCount, 0);
  EXPECT_EQ(UndoLastMove(), 0);
}

// When Z and X are pressed together, only the push test runs. If no push is possible, X is not
// applied, while the fresh Left arrow is still handled.
TEST_F(MovementTest, ZAndXInOneFrameOnlyTestThePush) {
  /* No push possible: the arrow is handled, the walk is not undone. */
  ASSERT_EQ(Start(Stage({"g.@.."})), 1);
  playState.facing = DIR_RIGHT;
  Tap(DIK_RIGHT, PlayFrame);
  Frames(9, PlayFrame);
  ASSERT_EQ(playState.playerX, 3);
  Hold(DIK_Z);
  Hold(DIK_X);
  Hold(DIK_LEFT);
  Frame(PlayFrame);
  EXPECT_EQ(playState.playerX, 3);
  EXPECT_EQ(playState.undoKind, UNDO_WALK);
  EXPECT_EQ(playState.facing, DIR_LEFT); /* the fresh Left turned the player */
  // One frame with every key up lets the counters see the release before the next stage.
  ScriptReleaseAllKeys();
  Frame(PlayFrame);

  /* A push possible: it starts, and nothing is undone. */
  ClearKeyCounters();
  ASSERT_EQ(Start(Stage({"g.@ba"})), 1);
  playState.facing = DIR_RIGHT;
  // A walk record is planted so that an undo would move the player. playerX staying at 2 shows no
  // undo ran while the push started.
  playState.undoKind = UNDO_WALK;
  Hold(DIK_Z);
  Hold(DIK_X);
  Frame(PlayFrame);
  EXPECT_EQ(playState.stepState, STEP_PUSH);
  EXPECT_EQ(playState.playerX, 2);
}

}  // namespace
