/* map_file_fuzz.cpp: any bytes as a dropped ".mp" map, then edited and drawn. */
#include "editor/stage_editor.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "platform/script/script_platform.h"
#include "shell/key_counters.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = WriteFuzzFile("map.mp", data, size);
  ImportDroppedMap(path.c_str(), &EditorBuffer);
  ResetEditorState();
  /* Slide the cursor to every edge while painting, as a player might. */
  static const int keys[] = {DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN};
  ScriptReleaseAllKeys();
  for (int frame = 0; frame < 200; ++frame) {
    ScriptReleaseAllKeys();
    ScriptSetKey(keys[(frame / 40) % 4], true);
    ScriptSetKey(DIK_Z, frame % 3 != 0);
    UpdateKeyCounters();
    RunStageEditor();
  }
  ScriptReleaseAllKeys();
  ClearDroppedFiles();
  return 0;
}
