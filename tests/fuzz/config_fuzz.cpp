/* config_fuzz.cpp: any bytes as "data/config.dat", read at start-up, then the settings scene.
 * Bytes after the fourth (which the reader ignores) are the keys pressed on
 * the settings screen, whose cancel reads the file again and whose save row
 * writes it. */
#include "fuzz_support.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "shell/sound_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WriteFuzzFile("data/config.dat", data, size);
  BeginFuzzInput();
  ReadConfig();
  SwitchToMenuMusic();
  SceneId = SCENE_SETTINGS;
  StartScene(SCENE_SETTINGS);
  if (size > sizeof(Settings))
    RunKeyScript(data + sizeof(Settings), size - sizeof(Settings), RunSettingsScene);
  else
    RunSettingsScene();
  return 0;
}
