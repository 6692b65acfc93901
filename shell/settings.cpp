/* settings.cpp: the four settings, "data/config.dat" and the settings scene. */
#include "shell/settings.h"

#include <cstdio>

#include "shell/file_replace.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/sound_bank.h"
#include "shell/title.h"

enum SettingIndex : uint8_t { SET_EFFECT_VOLUME = 0, SET_MUSIC_VOLUME = 1, SET_MENU_MUSIC = 2,
                              SET_PLAY_MUSIC = 3, ROW_SAVE = 4 };

static const char kConfigPath[] = "data/config.dat";

Settings settings;
const uint8_t settingDefaults[kSettingCount] = {10, 10, 1, 1};
const uint8_t settingLimits[kSettingCount] = {11, 11, 2, 2};
uint8_t settingsRow;
SettingPictures settingPictures;

/* Setting i as the i-th byte of the record: the file's order. */
static uint8_t& Setting(uint8_t index) { return reinterpret_cast<uint8_t*>(&settings)[index]; }

static ImageHandle LoadSettingPicture(const char* path) {
  ImageHandle handle = LoadImageFile(path, 0);
  if (handle == -1) throw ERROR_LOAD;
  return handle;
}

void LoadSettingImages() {
  settingPictures.settingBack = LoadSettingPicture("image/setting/back.bmp");
  settingPictures.settingCursor = LoadSettingPicture("image/setting/csr.bmp");
  settingPictures.choiceHighlight = LoadSettingPicture("image/setting/act.bmp");
  settingPictures.volumeStep = LoadSettingPicture("image/setting/gauge.bmp");
  if (LoadImageCells("image/setting/list.bmp", kSettingsRows, 1, kSettingsRows, 240, 32,
                     settingPictures.rowLabels, 0) != 0)
    throw ERROR_LOAD;
}

void ApplyVolumeSetting(uint8_t index) {
  if (index >= kSettingCount) return;
  if (Setting(index) >= settingLimits[index]) Setting(index) = settingDefaults[index];
  /* Level 10 gives 231 of 255: the scale has eleven steps. */
  int volume = Setting(index) * 255 / 11;
  if (index == SET_EFFECT_VOLUME)
    for (int n = 0; n < kEffects; ++n) SetSoundVolume(volume, soundBank.effectHandles[n]);
  else if (index == SET_MUSIC_VOLUME)
    for (int n = 0; n < kMusicTracks; ++n) SetSoundVolume(volume, soundBank.musicHandles[n]);
}

void ReadConfig() {
  FILE* file = std::fopen(kConfigPath, "rb");
  if (!file) {
    for (uint8_t i = 0; i < kSettingCount; ++i) {
      Setting(i) = settingDefaults[i];
      ApplyVolumeSetting(i);
    }
    return;
  }
  /* A short file sets the leading settings; the others keep their values. */
  std::fread(&settings, 1, sizeof settings, file);
  std::fclose(file);
  for (uint8_t i = 0; i < kSettingCount; ++i) ApplyVolumeSetting(i);
}

void WriteConfig() {
  /* Through a temporary file, so a failed write keeps the saved settings;
     when it cannot be written the values stay for this run only. */
  WriteFileReplacing(kConfigPath, &settings, sizeof settings);
}

void DrawSettingValue(uint8_t row) {
  int y = 64 + 32 * row;
  if (row == SET_EFFECT_VOLUME || row == SET_MUSIC_VOLUME) {
    for (int k = 0; k < Setting(row); ++k) BlitImage(400 + 24 * k, y, settingPictures.volumeStep, 1);
  } else if (row == SET_MENU_MUSIC || row == SET_PLAY_MUSIC) {
    BlitImage(400 + 128 * Setting(row), y, settingPictures.choiceHighlight, 1);
    for (int choice = 0; choice < 2; ++choice) DrawNumber(2, choice, 416 + 128 * choice, y, 2);
  }
}

void DrawSettingScreen() {
  BlitImage(0, 0, settingPictures.settingBack, 1);
  DrawGlyphText(16, 16, "SETTING", 2);
  for (uint8_t row = 0; row < kSettingsRows; ++row) {
    BlitImage(40, 64 + 32 * row, settingPictures.rowLabels[row], 1);
    DrawSettingValue(row);
  }
  BlitImage(8, 64 + 32 * settingsRow, settingPictures.settingCursor, 1);
}

/* Enter, Space or Z on the current row. */
static void ConfirmRow() {
  switch (settingsRow) {
    case SET_EFFECT_VOLUME:
    case SET_MUSIC_VOLUME:
      PlayEffect(EFFECT_CURSOR);
      settingsRow = ROW_SAVE;
      break;
    case SET_MENU_MUSIC:
      SwitchToMenuMusic(); /* a preview; no effect sound */
      break;
    case SET_PLAY_MUSIC:
      SwitchToPlayMusic();
      break;
    default: /* save and leave */
      PlayEffect(EFFECT_CONFIRM);
      WriteConfig();
      SceneId = SCENE_TITLE;
      StartScene(SCENE_TITLE);
      break;
  }
}

void RunSettingsScene() {
  int32_t key = PickRecentKey(9, DIK_RETURN, DIK_BACK, DIK_SPACE, DIK_Z, DIK_X, DIK_LEFT, DIK_UP,
                              DIK_RIGHT, DIK_DOWN);
  if (key != 0) {
    bool fresh = KeyCounters[key] == 1;
    bool repeats = KeyCounters[key] % 10 == 1;
    bool onSetting = settingsRow < kSettingCount;
    if ((key == DIK_BACK || key == DIK_X) && fresh) {
      /* Leave without saving: the file's values (or the defaults) come back. */
      PlayEffect(EFFECT_CANCEL);
      ReadConfig();
      SceneId = SCENE_TITLE;
      ReturnToTitle(0);
    } else if ((key == DIK_RETURN || key == DIK_SPACE || key == DIK_Z) && fresh) {
      ConfirmRow();
    } else if (key == DIK_UP && repeats && settingsRow > 0) {
      PlayEffect(EFFECT_CURSOR);
      --settingsRow;
    } else if (key == DIK_DOWN && repeats && settingsRow < ROW_SAVE) {
      PlayEffect(EFFECT_CURSOR);
      ++settingsRow;
    } else if (key == DIK_LEFT && repeats && onSetting && Setting(settingsRow) > 0) {
      PlayEffect(EFFECT_CURSOR);
      --Setting(settingsRow);
      ApplyVolumeSetting(settingsRow);
    } else if (key == DIK_RIGHT && repeats && onSetting &&
               Setting(settingsRow) + 1 < settingLimits[settingsRow]) {
      PlayEffect(EFFECT_CURSOR);
      ++Setting(settingsRow);
      ApplyVolumeSetting(settingsRow);
    }
  }
  DrawSettingScreen(); /* also in the frame the scene is left */
}
