/* config_fuzz.cpp: any bytes as "data/config.dat", then applied and drawn. */
#include <sys/stat.h>

#include "fuzz_support.h"
#include "shell/settings.h"
#include "shell/sound_bank.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mkdir("data", 0755);
  WriteFuzzFile("data/config.dat", data, size);
  ReadConfig();
  for (uint8_t row = 0; row < kSettingsRows; ++row) DrawSettingValue(row);
  DrawSettingScreen();
  SwitchToMenuMusic();
  SwitchToPlayMusic();
  return 0;
}
