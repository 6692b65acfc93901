/* stage_file_fuzz.cpp: any bytes as a stage file, loaded with its set, then chosen and played.
 * The first 200 bytes are the stage file. The next byte, when there is one,
 * says where it lies: even, "data/map/00.qob", the built-in set of PUZZLE
 * MODE; odd, "data/create/00.qob", the player's set of CREATE MODE with its
 * list, editor, plays and unite screen. The bytes after that are the keys. */
#include <cstdio>

#include "editor/create_scene.h"
#include "fuzz_support.h"
#include "platform/script/script_platform.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_record.h"
#include "shell/run_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const bool created = size > kStageFileSize && (data[kStageFileSize] & 1);
  /* What the input before left: its stage, a best-record file, saved slots. */
  for (const char* name : {"data/map/00.qob", "data/map.hjel", "data/create/00.qob",
                           "data/create/01.qob", "data/create/02.qob"})
    std::remove(name);
  WriteFuzzFile(created ? "data/create/00.qob" : "data/map/00.qob", data, size);
  BeginFuzzInput();
  ScriptSetDialogAnswer(1, "made.vank"); /* a pack written from the unite screen */

  const int32_t scene = created ? SCENE_CREATE : SCENE_PUZZLE;
  void (*run)() = created ? RunCreateScene : RunPuzzleScene;
  SceneId = scene;
  StartScene(scene);
  if (size > kStageFileSize + 1)
    RunKeyScript(data + kStageFileSize + 1, size - kStageFileSize - 1, run);
  else
    run();
  return 0;
}
