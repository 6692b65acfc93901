/* map_file_fuzz.cpp: any bytes as a ".mp" map dropped on the editor, then edited and played.
 * The first 198 bytes are the map the import reads; those after them are the
 * keys pressed in the editor, its menu and its test plays. */
#include <cstdio>

#include "editor/create_scene.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "platform/script/script_platform.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"

enum { kMapSize = 198 };

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("map.mp", data, size);
  std::remove("data/create/00.qob"); /* a recording play in the input before saved one */
  BeginFuzzInput();
  /* The editor on a free slot of an empty player's set, as the create list leaves it. */
  SceneId = SCENE_CREATE;
  StartScene(SCENE_CREATE);
  CreateScreen = CREATE_EDITOR;
  SetDropAccept(1);
  ScriptDropFile("map.mp"); /* taken at the end of the first frame */
  if (size > kMapSize)
    RunKeyScript(data + kMapSize, size - kMapSize, RunCreateScene);
  else
    RunCreateScene();
  return 0;
}
