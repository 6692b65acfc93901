/* pack_fuzz.cpp: any bytes as a dropped pack, then shown on the select screen. */
#include <cstring>

#include "fuzz_support.h"
#include "platform/platform.h"
#include "puzzle/pack.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzFile("pack.vank", data, size);
  static char buffer[kPathBufferSize];
  std::strcpy(buffer, path.c_str());
  SceneId = SCENE_TITLE;
  LoadDroppedPack(buffer);
  if (SceneId != SCENE_EXTRA) return 0;
  for (int i = 0; i < stageSet.setSize; ++i) {
    stageSet.currentIndex = static_cast<uint8_t>(i);
    ClassifyStage(i);
    DrawStageSelect();
  }
  return 0;
}
