/* stage_file_fuzz.cpp: any bytes as a stage map file, then played and drawn. */
#include <cstring>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "platform/script/script_platform.h"
#include "puzzle/board_phases.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"

/* Walks, pushes and undoes in every direction, drawing each frame. */
static void PlayAWhile() {
  static const int keys[] = {DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN, DIK_Z, DIK_X};
  for (int frame = 0; frame < 240; ++frame) {
    ScriptReleaseAllKeys();
    ScriptSetKey(keys[(frame / 11) % 6], true);
    if (frame % 13 == 0) ScriptSetKey(DIK_Z, true);
    UpdateKeyCounters();
    StepStateTable[playState.stepState]();
    DrawPlayScreen();
  }
  ScriptReleaseAllKeys();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzFile("stage.qob", data, size);
  StageRecord record;
  if (!ReadStageFile(path.c_str(), &record)) return 0;
  stageSet.records[0] = record;
  stageSet.setSize = 1;
  stageSet.unlockedCount = 1;
  stageSet.currentIndex = 0;
  SceneId = SCENE_PUZZLE;
  DrawStageSelect();
  if (StartStage(SOURCE_SET)) PlayAWhile();
  return 0;
}
