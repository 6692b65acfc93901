/* settings.h: volumes and music choices, "data/config.dat" and its scene. */
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum { kSettingCount = 4, kSettingsRows = 5 };

/* Exactly the four bytes of "data/config.dat", in this order. */
struct Settings {
  uint8_t effectVolume;    /* 0..10 */
  uint8_t musicVolume;     /* 0..10 */
  uint8_t menuMusicChoice; /* 0: track 1, 1: track 4 */
  uint8_t playMusicChoice; /* 0: track 0, 1: track 3 */
};
static_assert(sizeof(Settings) == kSettingCount, "the settings file is four bytes");

extern Settings settings;
extern const uint8_t settingDefaults[kSettingCount]; /* 10, 10, 1, 1 */
extern const uint8_t settingLimits[kSettingCount];   /* 11, 11, 2, 2 */
extern uint8_t settingsRow; /* 0..3 the settings, 4 save and leave */

struct SettingPictures {
  ImageHandle settingBack;     /* image/setting/back.bmp */
  ImageHandle settingCursor;   /* image/setting/csr.bmp */
  ImageHandle choiceHighlight; /* image/setting/act.bmp */
  ImageHandle volumeStep;      /* image/setting/gauge.bmp */
  ImageHandle rowLabels[kSettingsRows]; /* image/setting/list.bmp, 240 x 32 each */
};

extern SettingPictures settingPictures;

void LoadSettingImages(); /* throws _error 0 */
void ReadConfig();
void WriteConfig();
void ApplyVolumeSetting(uint8_t index);
void DrawSettingValue(uint8_t row);
void DrawSettingScreen();
void RunSettingsScene();
