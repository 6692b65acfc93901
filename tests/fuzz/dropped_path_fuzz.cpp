/* dropped_path_fuzz.cpp: any text as the path of a file dropped on the title or the editor. */
#include <cstring>

#include "editor/stage_editor.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "puzzle/pack.h"
#include "shell/run_game.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("seed.vank", nullptr, 0); /* makes the private working folder */
  static char path[kPathBufferSize];
  size_t length = size < kPathBufferSize - 1 ? size : kPathBufferSize - 1;
  std::memcpy(path, data, length);
  path[length] = 0;
  SceneId = SCENE_TITLE;
  LoadDroppedPack(path);
  std::memcpy(path, data, length);
  path[length] = 0;
  ImportDroppedMap(path, &EditorBuffer);
  return 0;
}
