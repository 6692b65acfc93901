/* progress_file_fuzz.cpp: any bytes as a set's best-record file, then counted, chosen and played.
 * The first 200 bytes are the file the reader reads; those after them are
 * the keys pressed on the select screen and in the plays. */
#include <cstring>

#include "fuzz_support.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"

enum { kProgressFileSize = 2 * kMaxStages };

/* A hundred stages of one short walk to a goal, every seventh without a goal,
 * with pars 0 to 99 so that every best falls above, at and under some par.
 * Made once; each input starts from a copy. */
static void FillSet() {
  static StageRecord records[kMaxStages];
  static bool made = false;
  for (int i = 0; !made && i < kMaxStages; ++i) {
    StageRecord& record = records[i];
    ResetStageRecord(&record);
    record.cells[CellIndex(0, 0)] = CELL_FLOOR0;
    record.cells[CellIndex(1, 0)] = CELL_FLOOR0;
    record.cells[CellIndex(2, 0)] = (i % 7 == 3) ? CELL_FLOOR0 : CELL_GOAL0;
    record.par = static_cast<int16_t>(i);
    record.state = JudgeStage(&record);
  }
  made = true;
  std::memcpy(stageSet.records, records, sizeof records);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("set.hjel", data, size);
  BeginFuzzInput();
  FillSet();
  std::strcpy(stageSet.folderPath, "set");
  ReadProgressFile();
  CountProgress(kMaxStages);
  SceneId = SCENE_PUZZLE;
  PuzzleScreen = PUZZLE_SELECT;
  stageSet.currentIndex = 0;
  if (size > kProgressFileSize) {
    RunKeyScript(data + kProgressFileSize, size - kProgressFileSize, RunPuzzleScene);
  } else {
    for (int page = 0; page < kMaxStages; page += 25) { /* each page of icons once */
      stageSet.currentIndex = static_cast<uint8_t>(page + 24);
      DrawStageSelect();
    }
  }
  return 0;
}
