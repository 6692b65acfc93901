/* movement.cpp: the rules of play: stage start, walking, pushing, switches, goal and undo. */
#include "puzzle/movement.h"

#include "editor/stage_editor.h"
#include "platform/platform.h"
#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "shell/sound_bank.h"

/* Who may stand on each kind of cell: bit 1 colour 0, bit 2 colour 1. */
const uint8_t WalkMask[CELL_KIND_COUNT] = {
    1, /* CELL_TILE0 */
    2, /* CELL_TILE1 */
    1, /* CELL_FLOOR0 */
    2, /* CELL_FLOOR1 */
    0, /* CELL_WALL */
    3, /* CELL_SWITCH */
    1, /* CELL_GOAL0 */
    2, /* CELL_GOAL1 */
};

PlayState playState;

const StepHandler StepStateTable[STEP_STATES] = {
    HandleMoveInput, /* STEP_INPUT */
    AnimatePush,     /* STEP_PUSH */
    AnimateWalk,     /* STEP_WALK */
};

enum { kAnimationFrames = 8, kMaxSteps = 999 };

/* ---- the grid, read and written safely --------------------------------- */

static bool OnGrid(int x, int y) { return x >= 0 && x < kGridSize && y >= 0 && y < kGridSize; }

/* The cell at column x, row y; off the grid it reads as a wall. */
static uint8_t CellAt(int x, int y) {
  return OnGrid(x, y) ? playState.grid.cells[CellIndex(x, y)] : static_cast<uint8_t>(CELL_WALL);
}

static void SetCell(int x, int y, uint8_t kind) {
  if (OnGrid(x, y)) playState.grid.cells[CellIndex(x, y)] = kind;
}

/* Whether a player of `colour` may stand on the cell; kinds past the table
 * admit nobody. */
static bool Admits(uint8_t kind, uint8_t colour) {
  return kind < CELL_KIND_COUNT && (WalkMask[kind] & (1 << colour)) != 0;
}

/* The cell `distance` steps from the player in direction d. */
static int AheadX(uint8_t d, int distance) { return playState.playerX + distance * DirectionColumnStep(d); }
static int AheadY(uint8_t d, int distance) { return playState.playerY + distance * DirectionRowStep(d); }

static uint8_t OtherColour() { return static_cast<uint8_t>(1 - playState.colour); }

static void ClearUndo() {
  playState.undoFacing = 0;
  playState.undoKind = UNDO_NONE;
}

static void ClearPush() {
  playState.pushX = 0;
  playState.pushY = 0;
  playState.pushFrame = 0;
  playState.pushFacing = 0;
}

/* ---- start ------------------------------------------------------------- */

void ResetPlayState() {
  playState.playerX = 0;
  playState.playerY = 0;
  playState.walkFrame = 0;
  playState.colour = 0;
  playState.facing = DIR_LEFT;
  ClearPush();
  playState.timeShown = 0;
  playState.stepCount = 0;
  playState.source = SOURCE_SET;
  playState.clockStart = 0;
  playState.boardPhase = PHASE_PLAYING;
  playState.stepState = STEP_INPUT;
  playState.grid.state = STAGE_ABSENT;
  playState.grid.best = 0;
}

/* A refused start has already copied the grid and placed the player; the
 * counters, clock, phases, undo record and music stay as they were. */
int StartStage(int32_t source) {
  const StageRecord* record =
      source != 0 ? &EditorBuffer : &stageSet.records[stageSet.currentIndex % kMaxStages];
  playState.grid = *record;
  playState.playerX = record->startX;
  playState.playerY = record->startY;
  playState.facing = DIR_DOWN;
  playState.walkFrame = 0;
  if (!IsStagePlayable(record)) return 0;

  playState.colour = CellAt(playState.playerX, playState.playerY) % 2;
  playState.stepCount = 0;
  playState.timeShown = 0;
  playState.source = source != 0 ? SOURCE_EDITOR : SOURCE_SET;
  playState.clockStart = GetMilliseconds(0);
  playState.boardPhase = PHASE_PLAYING;
  playState.stepState = STEP_INPUT;
  ClearUndo();
  SwitchToPlayMusic();
  return 1;
}

/* ---- input ------------------------------------------------------------- */

static uint8_t DirectionOfKey(int32_t key) {
  switch (key) {
    case DIK_LEFT: return DIR_LEFT;
    case DIK_UP: return DIR_UP;
    case DIK_RIGHT: return DIR_RIGHT;
    default: return DIR_DOWN;
  }
}

/* Z (push) is tested first; X (undo) only when Z does not act this frame. A
 * push that is not possible falls through to the arrows. */
void HandleMoveInput() {
  int32_t key = PickRecentKey(4, DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN);
  if (KeyCounters[DIK_Z] % 5 == 1) {
    if (TestPushable()) {
      AimPush();
      playState.stepState = STEP_PUSH;
      return;
    }
  } else if (KeyCounters[DIK_X] % 5 == 1) {
    UndoLastMove();
    return;
  }
  if (key == 0) return;

  uint8_t d = DirectionOfKey(key);
  int32_t held = KeyCounters[key];
  int32_t repeat = d == DIR_DOWN ? 10 : 5; /* Down repeats at half the rate */
  if (held % repeat != 1) return;
  if (playState.facing != d && held == 1) {
    playState.facing = d; /* a fresh press in a new direction only turns */
    return;
  }
  FaceAndTryWalk(d);
}

void FaceAndTryWalk(uint8_t direction) {
  playState.facing = direction;
  int x = AheadX(direction, 1), y = AheadY(direction, 1);
  if (!OnGrid(x, y)) return;
  if (Admits(CellAt(x, y), playState.colour)) playState.stepState = STEP_WALK; /* walkFrame is 0 */
}

/* A push moves the other colour's tile in front onward into a tile of the
 * player's own colour; the two tiles trade places. */
int TestPushable() {
  uint8_t d = playState.facing;
  int beyondX = AheadX(d, 2), beyondY = AheadY(d, 2);
  if (!OnGrid(beyondX, beyondY)) return 0;
  return CellAt(AheadX(d, 1), AheadY(d, 1)) == OtherColour() &&
         CellAt(beyondX, beyondY) == playState.colour;
}

void AimPush() {
  playState.pushX = static_cast<uint8_t>(AheadX(playState.facing, 1));
  playState.pushY = static_cast<uint8_t>(AheadY(playState.facing, 1));
  playState.pushFacing = playState.facing;
  playState.pushFrame = 0;
}

/* ---- animations -------------------------------------------------------- */

void AnimatePush() {
  if (playState.pushFrame < kAnimationFrames) {
    ++playState.pushFrame;
    return;
  }
  int x = playState.pushX, y = playState.pushY;
  uint8_t d = playState.pushFacing;
  SetCell(x + DirectionColumnStep(d), y + DirectionRowStep(d), OtherColour());
  SetCell(x, y, playState.colour);
  playState.undoFacing = playState.facing;
  playState.undoKind = UNDO_PUSH;
  ClearPush();
  if (playState.stepCount + 1 <= kMaxSteps) ++playState.stepCount;
  playState.stepState = STEP_INPUT;
}

void AnimateWalk() {
  if (playState.walkFrame < kAnimationFrames) {
    ++playState.walkFrame;
    return;
  }
  int x = AheadX(playState.facing, 1), y = AheadY(playState.facing, 1);
  if (OnGrid(x, y)) {
    playState.playerX = static_cast<uint8_t>(x);
    playState.playerY = static_cast<uint8_t>(y);
  }
  playState.walkFrame = 0;
  uint8_t arrived = CellAt(playState.playerX, playState.playerY);
  if (arrived == CELL_SWITCH) {
    playState.colour = OtherColour();
  } else if (arrived == CELL_GOAL0 || arrived == CELL_GOAL1) {
    SwitchMusic(MUSIC_GOAL);
    playState.boardPhase = PHASE_CLEAR;
  }
  playState.undoFacing = playState.facing;
  playState.undoKind = UNDO_WALK;
  playState.stepState = STEP_INPUT;
}

/* ---- undo -------------------------------------------------------------- */

/* Takes back the last completed move from the player's present cell and
 * colour, which nothing can change between a move and its undo. */
int UndoLastMove() {
  uint8_t d = playState.undoFacing;
  switch (playState.undoKind) {
    case UNDO_WALK: {
      if (CellAt(playState.playerX, playState.playerY) == CELL_SWITCH)
        playState.colour = OtherColour();
      int x = AheadX(d, -1), y = AheadY(d, -1);
      if (OnGrid(x, y)) {
        playState.playerX = static_cast<uint8_t>(x);
        playState.playerY = static_cast<uint8_t>(y);
      }
      break;
    }
    case UNDO_PUSH:
      SetCell(AheadX(d, 1), AheadY(d, 1), OtherColour());
      SetCell(AheadX(d, 2), AheadY(d, 2), playState.colour);
      if (playState.stepCount > 0) --playState.stepCount;
      break;
    default:
      return 0;
  }
  playState.facing = d;
  ClearUndo();
  return 1;
}
