/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/progress.h"

void CountProgress(uint8_t) {}
uint8_t ClassifyStage(int32_t) { return CLASS_CLOSED; }
