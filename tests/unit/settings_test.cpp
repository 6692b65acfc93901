/* settings_test.cpp: "data/config.dat", the volumes it sets and the settings scene. */
#include "shell/settings.h"

#include <filesystem>

#include "shell/key_counters.h"
#include "shell_fixture.h"

namespace {

// Every test starts with the five music and five effect files on disk, so the sound bank loaded by
// StartShell has real handles whose plays and volumes can be checked.
class SettingsTest : public ShellTest {
 protected:
  void SetUp() override {
    // The base fixture's set-up runs first, so the game folder is ready before WriteSounds writes
    // into it.
    ShellTest::SetUp();
    WriteSounds();
  }
  /* Start-up with the given config file (none when empty), then the settings scene. */
  void StartWithConfig(const std::vector<uint8_t>& config) {
    if (!config.empty()) WriteFile("data/config.dat", config);
    // The data folder is made even when no config file is written, because WriteConfig writes
    // nothing when the folder is missing (see the end of AFailedWriteKeepsTheSavedFile).
    std::filesystem::create_directories("data");
    StartShell();
    SceneId = SCENE_SETTINGS;
    StartScene(SCENE_SETTINGS);
    // StartShell and ReturnToTitle start the menu music, so the sound log is cleared here; each
    // test then sees only the sounds its own keys cause.
    ScriptClearSounds();
  }
  // The order is the byte order of the config file: effect volume, music volume, menu music
  // choice, play music choice.
  std::vector<uint8_t> Values() const {
    return {settings.effectVolume, settings.musicVolume, settings.menuMusicChoice,
            settings.playMusicChoice};
  }
  void ExpectVolumes(int effect, int music) const {
    // Every handle of each group is checked, so a volume change must reach all five sounds of the
    // group, not only the one playing.
    for (int n = 0; n < 5; ++n) {
      EXPECT_EQ(ScriptSoundVolume(Effect(n)), effect) << "effect " << n;
      EXPECT_EQ(ScriptSoundVolume(Music(n)), music) << "music " << n;
    }
  }
  /* One key for one frame of the settings scene, and a frame to see it released. */
  void Press(int key) {
    Tap(key, RunSettingsScene);
    // The release frame is run only while the scene is still open, because the save row and X
    // leave for the title screen.
    if (SceneId == SCENE_SETTINGS) Frame(RunSettingsScene);
  }
};

TEST_F(SettingsTest, NoFileGivesTheDefaults) {
  StartWithConfig({});
  EXPECT_EQ(Values(), (std::vector<uint8_t>{10, 10, 1, 1}));
  // Level 10 gives 10 * 255 / 11 = 2550 / 11 = 231 after integer division.
  ExpectVolumes(231, 231);
  EXPECT_EQ(soundBank.currentMusic, MUSIC_MENU1);
  SwitchToPlayMusic();
  EXPECT_EQ(soundBank.currentMusic, MUSIC_PLAY1);
  EXPECT_FALSE(FileExists("data/config.dat")); /* reading never writes */
}

TEST_F(SettingsTest, OutOfRangeBytesFallBackOneByOne) {
  StartWithConfig({11, 0, 2, 1});
  // Each byte is checked on its own: 11 is above the volume limit of 10 and falls back to 10, 0 is
  // kept, and 2 is above the choice limit of 1 and falls back to 1.
  EXPECT_EQ(Values(), (std::vector<uint8_t>{10, 0, 1, 1}));
  ExpectVolumes(231, 0);
}

TEST_F(SettingsTest, ShortFileSetsTheLeadingSettingsAndLongerFilesAreCutAtFour) {
  // Zeros are set first so the test can tell bytes read from the file from bytes that kept their
  // earlier value.
  settings = Settings{3, 3, 0, 0};
  WriteFile("data/config.dat", {5, 2});
  ReadConfig();
  // With two bytes only the volumes change, and the two choices keep the zeros set above.
  EXPECT_EQ(Values(), (std::vector<uint8_t>{5, 2, 0, 0}));
  WriteFile("data/config.dat", {1, 9, 0, 1, 7, 7});
  ReadConfig();
  // Only the first four of the six bytes are used; 9 is a valid music level.
  EXPECT_EQ(Values(), (std::vector<uint8_t>{1, 9, 0, 1}));
}

TEST_F(SettingsTest, VolumeLevelsGiveElevenStepsOfTheScale) {
  StartWithConfig({});
  // Each value is level * 255 / 11 rounded down; for example level 6 gives 1530 / 11 = 139 and
  // level 5 gives 1275 / 11 = 115.
  const int expected[11] = {0, 23, 46, 69, 92, 115, 139, 162, 185, 208, 231};
  for (uint8_t level = 0; level <= 10; ++level) {
    settings.musicVolume = level;
    // Argument 1 applies the music level only, which is why the effect volume is still checked at
    // 231 afterwards.
    ApplyVolumeSetting(1);
    EXPECT_EQ(ScriptSoundVolume(Music(0)), expected[level]) << "level " << int(level);
  }
  EXPECT_EQ(ScriptSoundVolume(Effect(0)), 231); /* the other group is untouched */
}

TEST_F(SettingsTest, KeysAtTheirLimitsDoNothingAndPlayNoSound) {
  struct Case { const char* name; std::vector<uint8_t> config; uint8_t row; int key; };
  // Rows 0 and 1 are the volumes, 2 and 3 the menu and play choices, and 4 the save row, where no
  // arrow key has any effect.
  const Case cases[] = {
      {"Left at level 0", {0, 5, 1, 1}, 0, DIK_LEFT},
      {"Right at level 10", {10, 5, 1, 1}, 0, DIK_RIGHT},
      {"Right at choice 1", {5, 5, 1, 1}, 2, DIK_RIGHT},
      {"Left at choice 0", {5, 5, 1, 0}, 3, DIK_LEFT},
      {"Up on row 0", {5, 5, 1, 1}, 0, DIK_UP},
      {"Down on row 4", {5, 5, 1, 1}, 4, DIK_DOWN},
      {"Left on row 4", {5, 5, 1, 1}, 4, DIK_LEFT},
      {"Right on row 4", {5, 5, 1, 1}, 4, DIK_RIGHT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases run inside one test, so counts left by the previous case's key are cleared before
    // the shell starts again.
    ClearKeyCounters();
    StartWithConfig(c.config);
    settingsRow = c.row;
    Press(c.key);
    // Every case uses in-range bytes, so the values must still equal the config exactly as it was
    // written.
    EXPECT_EQ(Values(), c.config);
    EXPECT_EQ(settingsRow, c.row);
    EXPECT_TRUE(ScriptSounds().empty());
  }
}

TEST_F(SettingsTest, HeldRightRaisesAVolumeEveryTenFramesUpToTen) {
  StartWithConfig({5, 7, 1, 1});
  settingsRow = 1;
  Hold(DIK_RIGHT);
  std::vector<int> raisedAt;
  for (int frame = 1; frame <= 40; ++frame) {
    uint8_t before = settings.musicVolume;
    Frame(RunSettingsScene);
    // Only frames whose step changed the music level are recorded.
    if (settings.musicVolume != before) raisedAt.push_back(frame);
  }
  // From level 7, a held key raises the level on frames 1, 11 and 21 to reach 10; on frame 31 the
  // level is at its limit and nothing happens.
  EXPECT_EQ(raisedAt, (std::vector<int>{1, 11, 21}));
  EXPECT_EQ(settings.musicVolume, 10);
  // There is one cursor sound for each of the three raises, and none for the press at the limit.
  EXPECT_EQ(CountPlays(Effect(EFFECT_CURSOR)), 3);
  // The effect level is 5, which gives 1275 / 11 = 115, and music at 10 gives 231.
  ExpectVolumes(5 * 255 / 11, 231); /* the playing music included */
  /* The cursor sound starts before the new volume is set. */
  const std::vector<ScriptSoundCall>& calls = ScriptSounds();
  // The first call in the log must be the PLAY of the cursor sound, followed by the VOLUME change.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].op, ScriptSoundCall::PLAY);
  EXPECT_EQ(calls[1].op, ScriptSoundCall::VOLUME);
}

TEST_F(SettingsTest, ScreenShowsLabelsValuesAndCursor) {
  StartWithConfig({3, 0, 0, 1});
  settingsRow = 2;
  Frame(RunSettingsScene);
  const std::vector<ScriptBlit>& f = ScriptLastFrame();
  EXPECT_TRUE(HasBlit(f, "image/setting/back.bmp", 0, 0, 0));
  // Label rows are 32 pixels apart from y 64, so row 4 is drawn at y 192.
  for (int row = 0; row < 5; ++row) EXPECT_TRUE(HasBlit(f, "image/setting/list.bmp", row, 40, 64 + 32 * row));
  std::vector<ScriptBlit> steps = BlitsOf(f, "image/setting/gauge.bmp");
  // One gauge image is drawn per volume step.
  ASSERT_EQ(steps.size(), 3u); /* effect level 3, music level 0 */
  // Steps are 24 pixels apart from x 400, so the third step is at 448; y 64 is the effect row.
  EXPECT_EQ(steps[2].x, 400 + 48);
  EXPECT_EQ(steps[2].y, 64);
  // A choice mark sits at x 400 for choice 0 and at x 528 for choice 1; y follows 64 + 32 * row,
  // so row 2 is at 128 and row 3 at 160.
  EXPECT_TRUE(HasBlit(f, "image/setting/act.bmp", 0, 400, 128));
  EXPECT_TRUE(HasBlit(f, "image/setting/act.bmp", 0, 528, 160));
  // The cursor for row 2 is drawn at x 8 on that row's y of 128.
  EXPECT_TRUE(HasBlit(f, "image/setting/csr.bmp", 0, 8, 128));
  // Letter cells follow the ten digit cells in the glyph sheet, so 'S' is cell 28, and exactly one
  // is drawn.
  EXPECT_EQ(BlitsOf(f, "image/txt.bmp", 'S' - 'A' + 10).size(), 1u);
  /* "01" of the play choice row: units digit at 416 + 128 + 24. */
  EXPECT_EQ(BlitsOf(f, "image/txt.bmp", 1).size(), 2u);
  // One of the two '1' glyphs is the units digit of the play choice row: 568 = 416 + 128 + 24, on
  // that row's y of 160.
  EXPECT_TRUE(HasBlit(f, "image/txt.bmp", 1, 568, 160));
}

TEST_F(SettingsTest, EnterOnAVolumeRowJumpsToSaveAndMusicRowsPreview) {
  StartWithConfig({});
  // Enter on volume row 0 moves the cursor to the save row and plays the cursor sound.
  Press(DIK_RETURN);
  EXPECT_EQ(settingsRow, 4);
  EXPECT_EQ(CountPlays(Effect(EFFECT_CURSOR)), 1);

  settingsRow = 2;
  Press(DIK_LEFT); /* menu choice 0: only the byte changes */
  EXPECT_EQ(settings.menuMusicChoice, 0);
  EXPECT_EQ(soundBank.currentMusic, MUSIC_MENU1);
  ScriptClearSounds();
  // Z on row 2 previews the chosen menu track: MENU0 is music handle 1, and the log holds one stop
  // and one start.
  Press(DIK_Z);
  EXPECT_EQ(soundBank.currentMusic, MUSIC_MENU0);
  EXPECT_EQ(CountPlays(Music(1)), 1);
  EXPECT_EQ(ScriptSounds().size(), 2u); /* stop and start; no effect sound */
  ScriptClearSounds();
  // The preview goes through SwitchMusic, which does nothing for the track that is already
  // current.
  Press(DIK_Z); /* already current */
  EXPECT_TRUE(ScriptSounds().empty());

  settingsRow = 3;
  // Space on row 3 previews the play track; with the default choice of 1 that is PLAY1.
  Press(DIK_SPACE);
  EXPECT_EQ(soundBank.currentMusic, MUSIC_PLAY1);
}

TEST_F(SettingsTest, SaveRowWritesTheFourBytesInOrderAndReturnsToTheMenu) {
  StartWithConfig({});
  // Music row 1 starts at the default of 10, so two presses of Left give 8.
  settingsRow = 1;
  Press(DIK_LEFT);
  Press(DIK_LEFT); /* music 8 */
  Press(DIK_UP);
  Press(DIK_LEFT); /* effects 9 */
  Press(DIK_DOWN);
  Press(DIK_DOWN);
  // Three presses of Down go from row 0 to row 3, the play choice row.
  Press(DIK_DOWN);
  Press(DIK_LEFT); /* play choice 0 */
  Press(DIK_DOWN);
  ASSERT_EQ(settingsRow, 4);
  ScriptClearSounds();
  Press(DIK_RETURN);
  // The file holds the four values in Values() order: effects 9, music 8, menu choice unchanged at
  // 1, play choice 0.
  EXPECT_EQ(ReadFile("data/config.dat"), (std::vector<uint8_t>{9, 8, 1, 0}));
  EXPECT_EQ(SceneId, SCENE_TITLE);
  EXPECT_EQ(titleCursor, 0);
  EXPECT_EQ(CountPlays(Effect(EFFECT_CONFIRM)), 1);
  // Only config.dat is in the folder, so the save leaves no other file behind.
  EXPECT_EQ(TreeOf("data"), std::vector<std::string>{"config.dat"}); /* nothing left beside it */
}

TEST_F(SettingsTest, LeavingWithXRestoresTheSavedValuesAndMusic) {
  StartWithConfig({4, 6, 1, 1});
  settingsRow = 1;
  Press(DIK_RIGHT); /* music 7, heard at once */
  // The playing menu track (music handle 4) takes the new level at once: 7 * 255 / 11 = 162.
  EXPECT_EQ(ScriptSoundVolume(Music(4)), 7 * 255 / 11);
  Press(DIK_DOWN);
  Press(DIK_LEFT);
  Press(DIK_RETURN); /* preview menu track 1 */
  ASSERT_EQ(soundBank.currentMusic, MUSIC_MENU0);
  ScriptClearSounds();
  Press(DIK_X);
  // X throws away the unsaved music level and menu choice and goes back to the bytes read at
  // start-up.
  EXPECT_EQ(Values(), (std::vector<uint8_t>{4, 6, 1, 1}));
  // The volumes of both groups are reapplied from the restored levels: 4 * 255 / 11 = 92 and 6 *
  // 255 / 11 = 139.
  ExpectVolumes(4 * 255 / 11, 6 * 255 / 11);
  EXPECT_EQ(SceneId, SCENE_TITLE);
  EXPECT_EQ(titleCursor, 0);
  EXPECT_EQ(CountPlays(Effect(EFFECT_CANCEL)), 1);
  // The previewed MENU0 is replaced by the saved choice's MENU1, which is playing again.
  EXPECT_EQ(soundBank.currentMusic, MUSIC_MENU1);
  EXPECT_TRUE(ScriptSoundPlaying(Music(4)));
  EXPECT_EQ(ReadFile("data/config.dat"), (std::vector<uint8_t>{4, 6, 1, 1}));
}

TEST_F(SettingsTest, AFailedWriteKeepsTheSavedFile) {
  StartWithConfig({2, 3, 0, 0});
  settings = Settings{9, 9, 1, 1};
  {
    // FileWritesFail makes writes fail only within this block.
    FileWritesFail full;
    WriteConfig();
  }
  // After the failed write the earlier bytes are still on disk, and no extra file is left beside
  // them.
  EXPECT_EQ(ReadFile("data/config.dat"), (std::vector<uint8_t>{2, 3, 0, 0}));
  EXPECT_EQ(TreeOf("data"), std::vector<std::string>{"config.dat"});
  // The in-memory settings are kept even though they were not saved.
  EXPECT_EQ(Values(), (std::vector<uint8_t>{9, 9, 1, 1})); /* kept for this run */

  // The folder is removed to check WriteConfig when the data folder does not exist.
  std::filesystem::remove_all("data");
  WriteConfig(); /* no folder: nothing written, no harm */
  EXPECT_FALSE(FileExists("data/config.dat"));
}

}  // namespace
