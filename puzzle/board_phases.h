/* board_phases.h: playing, the pause menu and the clear screen, and their drawing. */
#pragma once

#include <cstdint>

#include "puzzle/movement.h"

/* Results of a phase function. */
enum PhaseResult : int32_t {
  RESULT_LEFT = -1,    /* left from the pause menu, uncleared */
  RESULT_STAY = 0,
  RESULT_BACK = 1,     /* cleared; back to the list */
  RESULT_NEXT = 2,     /* cleared; on to the next stage */
};

typedef int32_t (*BoardPhase)();
extern const BoardPhase BoardPhaseTable[PHASE_COUNT];

int32_t PlayPhasePlaying();
int32_t PlayPhasePause();
int32_t PlayPhaseClear();
void UpdatePlayTime();
void DrawPlayScreen();
