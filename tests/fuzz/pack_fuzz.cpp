/* pack_fuzz.cpp: any bytes as a pack dropped on the title, then played in EXTRA MODE.
 * Bytes after the stages that the count names (which the loader ignores) are
 * the keys pressed on the select screen and in the plays. */
#include <cstdio>

#include "fuzz_support.h"
#include "platform/script/script_platform.h"
#include "puzzle/pack.h"
#include "puzzle/puzzle_scene.h"
#include "shell/run_game.h"
#include "shell/title.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("pack.vank", data, size);
  std::remove("pack.hjel"); /* a clear in the input before wrote one */
  BeginFuzzInput();
  SceneId = SCENE_TITLE;
  ReturnToTitle(0);
  ScriptDropFile("pack.vank");
  RunTitleScene();
  if (SceneId != SCENE_EXTRA) return 0;
  size_t packSize = kPackHeaderSize + size_t{data[4]} * kStageFileSize;
  if (size > packSize) RunKeyScript(data + packSize, size - packSize, RunPuzzleScene);
  else RunPuzzleScene();
  return 0;
}
