/* puzzle_screen_fixture.h: pictures, sounds and small stage sets for tests of the puzzle screens. */
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "puzzle/movement.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_record.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "shell/sound_bank.h"
#include "ascii_stage.h"
#include "test_support.h"

namespace puzzle_screens {

/* Three cells in a row: from the start, two walks right reach the goal. */
inline StageRecord WalkStage() { return ascii_stage::Stage({"@.g"}, 5); }

/* Letters of the glyph set, in glyph order. */
inline const char* GlyphSet() { return "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:./%"; }

/* The text drawn in glyph cells of 24 pixels from (x, y), `length` cells
 * long; an empty cell reads as a space. */
inline std::string TextAt(const std::vector<ScriptBlit>& frame, int x, int y, int length) {
  std::string text(length, ' ');
  for (const ScriptBlit& b : frame) {
    if (b.file != "image/txt.bmp" || b.y != y || b.x < x || (b.x - x) % 24 != 0) continue;
    int i = (b.x - x) / 24;
    if (i < length && b.cell >= 0 && b.cell < 40) text[i] = GlyphSet()[b.cell];
  }
  return text;
}

class PuzzleScreenTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    /* Any bytes that begin like an Ogg stream make a sound on the test backend. */
    const std::vector<uint8_t> ogg = {'O', 'g', 'g', 'S', 0, 0, 0, 0};
    for (int i = 0; i < 5; ++i) {
      WriteFile("sound/b" + std::to_string(i) + ".ogg", ogg);
      WriteFile("sound/e" + std::to_string(i) + ".ogg", ogg);
    }
    LoadGlyphFont();
    LoadPuzzleImages();
    LoadSoundBank();
    std::memcpy(&settings, settingDefaults, sizeof settings);
    ResetPlayState();
    ResetSet(100);
    SceneId = SCENE_PUZZLE;
    PuzzleScreen = PUZZLE_SELECT;
    ScriptClearSounds();
  }

  /* An empty built-in set ("data/map") of `size` absent stages, cursor on 0. */
  void ResetSet(uint8_t size) {
    for (StageRecord& r : stageSet.records) ResetStageRecord(&r);
    std::snprintf(stageSet.folderPath, sizeof stageSet.folderPath, "data/map");
    stageSet.currentIndex = 0;
    CountProgress(size);
  }

  /* Puts a stage into the set; bests and par as given. Recount afterwards. */
  void PutStage(int index, const StageRecord& stage, int16_t best = 0) {
    stageSet.records[index] = stage;
    stageSet.records[index].best = best;
  }

  int EffectPlays(int effect) { return CountPlays(soundBank.effectHandles[effect]); }
  int MusicPlays(int track) { return CountPlays(soundBank.musicHandles[track]); }
  int PlayTrack() { return settings.playMusicChoice ? MUSIC_PLAY1 : MUSIC_PLAY0; }
  int MenuTrack() { return settings.menuMusicChoice ? MUSIC_MENU1 : MUSIC_MENU0; }

  const std::vector<ScriptBlit>& Shown() { return ScriptLastFrame(); }
};

}  // namespace puzzle_screens
