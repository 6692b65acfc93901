/* puzzle_screen_fixture.h: pictures, sounds and small stage sets for tests of the puzzle screens. */
#pragma once

#include <cstring>
#include <initializer_list>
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
#include "test_support.h"

namespace puzzle_screens {

/* A stage from rows of text, top row first, column 0 on the left; what the
 * rows leave out is wall. '#' wall, '.' floor 0, ',' floor 1, 'o' tile 0,
 * 'x' tile 1, 's' switch, 'G' goal 0, 'H' goal 1, 'P' the start on floor 0,
 * 'Q' the start on floor 1. The state is left to the caller. */
inline StageRecord MakeStage(std::initializer_list<const char*> rows, int16_t par = 5) {
  StageRecord r;
  std::memset(&r, 0, sizeof r);
  std::memset(r.cells, CELL_WALL, sizeof r.cells);
  int y = 0;
  for (const char* row : rows) {
    for (int x = 0; row[x]; ++x) {
      uint8_t v = CELL_WALL;
      switch (row[x]) {
        case '.': v = CELL_FLOOR0; break;
        case ',': v = CELL_FLOOR1; break;
        case 'o': v = CELL_TILE0; break;
        case 'x': v = CELL_TILE1; break;
        case 's': v = CELL_SWITCH; break;
        case 'G': v = CELL_GOAL0; break;
        case 'H': v = CELL_GOAL1; break;
        case 'P': v = CELL_FLOOR0; r.startX = x; r.startY = y; break;
        case 'Q': v = CELL_FLOOR1; r.startX = x; r.startY = y; break;
        default: break;
      }
      r.cells[CellIndex(x, y)] = v;
    }
    ++y;
  }
  r.par = par;
  r.state = STAGE_VALID;
  return r;
}

/* Three cells in a row: from the start, two walks right reach the goal. */
inline StageRecord WalkStage() { return MakeStage({"P.G"}); }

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
