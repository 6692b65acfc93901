/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/stage_set.h"

StageSet stageSet;
void LoadStageSet(const char*, bool) {}
void ReadProgressFile() {}
void WriteProgressFile() {}
