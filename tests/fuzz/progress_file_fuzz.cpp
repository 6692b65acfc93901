/* progress_file_fuzz.cpp: any bytes as a best-record file, then counted and drawn. */
#include <cstring>

#include "fuzz_support.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("set.hjel", data, size);
  for (int i = 0; i < kMaxStages; ++i) {
    ResetStageRecord(&stageSet.records[i]);
    stageSet.records[i].cells[CellIndex(1, 1)] = CELL_GOAL0;
    stageSet.records[i].cells[CellIndex(0, 0)] = CELL_FLOOR0;
    stageSet.records[i].state = (i % 7 == 3) ? STAGE_INVALID : STAGE_VALID;
    stageSet.records[i].par = static_cast<int16_t>(i);
  }
  std::strcpy(stageSet.folderPath, "set");
  ReadProgressFile();
  CountProgress(kMaxStages);
  SceneId = SCENE_PUZZLE;
  for (int i = 0; i < kMaxStages; i += 7) {
    stageSet.currentIndex = static_cast<uint8_t>(i);
    DrawStageSelect();
  }
  return 0;
}
