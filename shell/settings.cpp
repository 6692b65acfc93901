/* Placeholder until this module is built; replaced whole by its implementation. */
#include "shell/settings.h"

Settings settings;
const uint8_t settingDefaults[kSettingCount] = {10, 10, 1, 1};
const uint8_t settingLimits[kSettingCount] = {11, 11, 2, 2};
uint8_t settingsRow;
SettingPictures settingPictures;
void LoadSettingImages() {}
void ReadConfig() {}
void WriteConfig() {}
void ApplyVolumeSetting(uint8_t) {}
void DrawSettingValue(uint8_t) {}
void DrawSettingScreen() {}
void RunSettingsScene() {}
