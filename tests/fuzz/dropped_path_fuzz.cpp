/* dropped_path_fuzz.cpp: any text as the path of a file dropped on the title and on the editor.
 * The working folder holds files for the paths to find: a pack with its best
 * records, a map, an empty pack and a folder named like a pack (see
 * dropped_path.dict for the names). */
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "editor/create_scene.h"
#include "fuzz_support.h"
#include "platform/platform.h"
#include "platform/script/script_platform.h"
#include "puzzle/pack.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"
#include "shell/title.h"

static bool MakeFiles() {
  uint8_t stage[kStageFileSize];
  StageRecord record;
  ResetStageRecord(&record);
  record.cells[CellIndex(0, 0)] = CELL_FLOOR0;
  record.cells[CellIndex(1, 0)] = CELL_GOAL0;
  EncodeStage(&record, stage);

  uint8_t pack[kPackHeaderSize + 2 * kStageFileSize] = {'v', 'a', 'n', 'k', 2};
  std::memcpy(pack + kPackHeaderSize, stage, kStageFileSize);
  std::memcpy(pack + kPackHeaderSize + kStageFileSize, stage, kStageFileSize);
  WriteFuzzFile("p.vank", pack, sizeof pack);
  const uint8_t bests[4] = {3, 0, 9, 0};
  WriteFuzzFile("p.hjel", bests, sizeof bests);
  WriteFuzzFile("e.vank", nullptr, 0);
  WriteFuzzFile("m.mp", stage, sizeof stage);
  mkdir("d.vank", 0755);
  return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = MakeFiles();
  (void)made;
  const std::string path(reinterpret_cast<const char*>(data), size);
  BeginFuzzInput();

  /* On the title: a pack, or the best records beside one, enters EXTRA MODE. */
  SceneId = SCENE_TITLE;
  ReturnToTitle(0);
  ScriptDropFile(path);
  RunTitleScene();

  /* In the editor: a map replaces the stage being edited. */
  SceneId = SCENE_CREATE;
  StartScene(SCENE_CREATE);
  CreateScreen = CREATE_EDITOR;
  SetDropAccept(1);
  ScriptDropFile(path);
  RunCreateScene();
  return 0;
}
