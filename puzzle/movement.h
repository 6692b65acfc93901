/* movement.h: the play state and the rules of play: start, walk, push, undo. */
#pragma once

#include <cstdint>

#include "puzzle/stage_record.h"

enum Direction : uint8_t { DIR_LEFT = 0, DIR_UP = 1, DIR_RIGHT = 2, DIR_DOWN = 3 };
enum StepStateNumber : int32_t { STEP_INPUT = 0, STEP_PUSH = 1, STEP_WALK = 2, STEP_STATES = 3 };
enum BoardPhaseNumber : int32_t { PHASE_PLAYING = 0, PHASE_PAUSE = 1, PHASE_CLEAR = 2,
                                  PHASE_COUNT = 3 };
enum UndoKind : uint8_t { UNDO_NONE = 0, UNDO_PUSH = 1, UNDO_WALK = 2 };
enum PlaySource : uint8_t { SOURCE_SET = 0, SOURCE_EDITOR = 1 };

/* Column and row step of a direction: left -1,0; up 0,-1; right +1,0; down 0,+1. */
inline int DirectionColumnStep(int d) { return (d % 2 == 0) ? d - 1 : 0; }
inline int DirectionRowStep(int d) { return (d % 2 == 0) ? 0 : d - 2; }

/* Bit 1 admits a colour-0 player, bit 2 a colour-1 player; by CellKind. */
extern const uint8_t WalkMask[CELL_KIND_COUNT];

struct PlayState {
  StageRecord grid; /* the play copy of the stage */
  uint8_t playerX, playerY;
  uint8_t walkFrame; /* 0..8; 0 when no walk is under way */
  uint8_t colour;    /* 0 or 1 */
  uint8_t facing;    /* Direction */
  uint8_t pauseCursor;
  uint8_t undoFacing, undoKind; /* the last completed move */
  uint8_t pushX, pushY, pushFrame, pushFacing;
  uint16_t timeShown; /* seconds, at most 999 */
  uint16_t stepCount; /* pushes, at most 999 */
  uint8_t source;     /* PlaySource */
  int32_t clockStart;
  int32_t boardPhase; /* BoardPhaseNumber */
  int32_t stepState;  /* StepStateNumber */
};

extern PlayState playState;

typedef void (*StepHandler)();
extern const StepHandler StepStateTable[STEP_STATES];

/* Clears the play state as a scene start does (the grid's state and best too). */
void ResetPlayState();

int StartStage(int32_t source); /* 1 started, 0 not playable */
void HandleMoveInput();
void FaceAndTryWalk(uint8_t direction);
int TestPushable();
void AimPush();
void AnimatePush();
void AnimateWalk();
int UndoLastMove();
