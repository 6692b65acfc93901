/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/board_phases.h"

const BoardPhase BoardPhaseTable[PHASE_COUNT] = {PlayPhasePlaying, PlayPhasePause, PlayPhaseClear};
int32_t PlayPhasePlaying() { return RESULT_STAY; }
int32_t PlayPhasePause() { return RESULT_STAY; }
int32_t PlayPhaseClear() { return RESULT_STAY; }
void UpdatePlayTime() {}
void DrawPlayScreen() {}
