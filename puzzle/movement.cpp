/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/movement.h"

const uint8_t WalkMask[CELL_KIND_COUNT] = {1, 2, 1, 2, 0, 3, 1, 2};
PlayState playState;
const StepHandler StepStateTable[STEP_STATES] = {HandleMoveInput, AnimatePush, AnimateWalk};
void ResetPlayState() {}
int StartStage(int32_t) { return 0; }
void HandleMoveInput() {}
void FaceAndTryWalk(uint8_t) {}
int TestPushable() { return 0; }
void AimPush() {}
void AnimatePush() {}
void AnimateWalk() {}
int UndoLastMove() { return 0; }
