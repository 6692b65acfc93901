/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/stage_record.h"

void ResetStageRecord(StageRecord*) {}
bool IsStagePlayable(const StageRecord*) { return false; }
int ReadStageFile(const char*, StageRecord*) { return 0; }
void ImportDroppedMap(const char*, StageRecord*) {}
void EncodeStage(const StageRecord*, uint8_t*) {}
void DecodeStage(const uint8_t*, int, StageRecord*) {}
uint8_t JudgeStage(const StageRecord*) { return STAGE_INVALID; }
