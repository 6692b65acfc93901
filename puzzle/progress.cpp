/* progress.cpp: unlocking and the cleared and at-par counts of the stage set. */
#include "puzzle/progress.h"

#include "puzzle/stage_set.h"

/* Stages open up to the fourth valid uncleared one; absent and invalid
 * stages neither count nor block. The counts cover only the stages the scan
 * reached before it stopped. */
void CountProgress(uint8_t size) {
  if (size != kKeepSetSize) stageSet.setSize = size > kMaxStages ? static_cast<uint8_t>(kMaxStages) : size;
  stageSet.clearedCount = 0;
  stageSet.atParCount = 0;
  int uncleared = 0;
  for (int i = 0; i < stageSet.setSize; ++i) {
    const StageRecord& record = stageSet.records[i];
    if (record.state != STAGE_VALID) continue;
    if (record.best == 0) {
      ++uncleared;
    } else {
      ++stageSet.clearedCount;
      if (record.best <= record.par) ++stageSet.atParCount;
    }
    if (uncleared == 4) {
      stageSet.unlockedCount = static_cast<uint8_t>(i);
      return;
    }
  }
  stageSet.unlockedCount = stageSet.setSize;
}

uint8_t ClassifyStage(int32_t index) {
  if (index < 0 || index >= kMaxStages) return CLASS_CLOSED;
  const StageRecord& record = stageSet.records[index];
  if (record.state != STAGE_VALID) return CLASS_CLOSED;
  if (record.best != 0) return record.best <= record.par ? CLASS_CLEARED_AT_PAR : CLASS_CLEARED;
  return index < stageSet.unlockedCount ? CLASS_OPEN : CLASS_CLOSED;
}
