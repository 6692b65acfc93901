/* create_fixture.cpp: the CREATE MODE test fixture and its helpers. */
#include "create_fixture.h"

#include <algorithm>

#include "editor/create_scene.h"
#include "platform/platform.h"
#include "puzzle/puzzle_pictures.h"
#include "shell/glyph_font.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "shell/sound_bank.h"

std::vector<uint8_t> StageBytes(const StageText& stage) {
  // Every byte starts as 4, the wall kind, so cells the rows do not reach stay walls.
  std::vector<uint8_t> bytes(200, 4);
  for (size_t y = 0; y < stage.rows.size(); ++y)
    for (size_t x = 0; x < stage.rows[y].size(); ++x) {
      char c = stage.rows[y][x];
      // Cells are stored column by column at x * 14 + y, and a digit gives its kind directly.
      bytes[x * 14 + y] = (c == '#') ? 4 : static_cast<uint8_t>(c - '0');
    }
  bytes[196] = static_cast<uint8_t>(stage.startX);
  bytes[197] = static_cast<uint8_t>(stage.startY);
  // Bytes 196 and 197 hold the start, 198 and 199 the par low byte first; par 7 gives 7 and 0.
  bytes[198] = static_cast<uint8_t>(stage.par & 0xFF);
  bytes[199] = static_cast<uint8_t>((stage.par >> 8) & 0xFF);
  return bytes;
}

std::string GlyphTextAt(const std::vector<ScriptBlit>& frame, int x, int y) {
  // A glyph blit's cell number indexes this string.
  static const char kGlyphs[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:./%";
  std::vector<ScriptBlit> glyphs;
  for (const ScriptBlit& b : BlitsOf(frame, "image/txt.bmp"))
    if (b.y == y && b.x >= x) glyphs.push_back(b);
  std::sort(glyphs.begin(), glyphs.end(),
            [](const ScriptBlit& a, const ScriptBlit& b) { return a.x < b.x; });
  std::string text;
  int next = x;
  for (const ScriptBlit& g : glyphs) {
    // Glyphs are 24 pixels apart, so each skipped 24-pixel step becomes a blank; read from 416
    // with the first glyph at 464, the text starts with two blanks, as in "  NO.000".
    while (next < g.x) {
      text += ' ';
      next += 24;
    }
    text += kGlyphs[g.cell];
    next = g.x + 24;
  }
  // No glyph gives an empty string, and no blanks follow the last glyph.
  return text;
}

void CreateModeTest::SetUp() {
  GameTest::SetUp();
  char name[32];
  // Five background and five effect files holding only an Ogg page header, written before
  // LoadSoundBank reads them.
  for (int n = 0; n < 5; ++n) {
    std::snprintf(name, sizeof name, "sound/b%d.ogg", n);
    WriteFile(name, {'O', 'g', 'g', 'S', 0, 0, 0, 0});
    std::snprintf(name, sizeof name, "sound/e%d.ogg", n);
    WriteFile(name, {'O', 'g', 'g', 'S', 0, 0, 0, 0});
  }
  // Creates the create folder empty, so the scene finds no stages.
  WriteFile("data/create/.keep", {});
  LoadGlyphFont();
  LoadPuzzleImages();
  LoadSoundBank();
  ReadConfig();
  // Forgets the sounds played while loading, so counts in a test start from zero.
  ScriptClearSounds();
}

void CreateModeTest::RunScene() { RunCreateScene(); }

void CreateModeTest::WriteStage(int slot, const StageText& stage) {
  char name[32];
  std::snprintf(name, sizeof name, "data/create/%02d.qob", slot);
  WriteFile(name, StageBytes(stage));
}

void CreateModeTest::EnterCreateMode() {
  SceneId = SCENE_CREATE;
  StartScene(SCENE_CREATE);
}

void CreateModeTest::Press(int scanCode, int held, int after) {
  Hold(scanCode);
  Run(held);
  Release(scanCode);
  Run(after);
}

int CreateModeTest::Effects(uint8_t effect) { return CountPlays(soundBank.effectHandles[effect]); }

void CreateModeTest::ChooseListItem(int item) {
  Run(); /* a key pressed in the last frame is up again */
  Press(DIK_Z, 1, 1);
  for (int i = 1; i < item; ++i) Press(DIK_DOWN, 1, 1);
  // The last Z runs no frame after its release, so the chosen item is the last thing run and the Z
  // still counts as down.
  Press(DIK_Z, 1, 0);
}

void CreateModeTest::ChooseEditorItem(int item) {
  Run(); /* a key pressed in the last frame is up again */
  Press(DIK_RETURN, 1, 1);
  for (int i = 1; i < item; ++i) Press(DIK_DOWN, 1, 1);
  Press(DIK_Z, 1, 0);
}
