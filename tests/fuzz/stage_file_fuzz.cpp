/* stage_file_fuzz.cpp: any bytes as the one stage of "data/map", then chosen and played.
 * The first 200 bytes are the stage file the loader reads; those after them
 * (which the loader ignores) are the keys pressed on the select screen and in
 * the play. */
#include <cstdio>

#include "fuzz_support.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_record.h"
#include "shell/run_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("data/map/00.qob", data, size);
  std::remove("data/map.hjel"); /* a clear in the input before wrote one */
  BeginFuzzInput();
  SceneId = SCENE_PUZZLE;
  StartScene(SCENE_PUZZLE);
  if (size > kStageFileSize)
    RunKeyScript(data + kStageFileSize, size - kStageFileSize, RunPuzzleScene);
  else
    RunPuzzleScene();
  return 0;
}
