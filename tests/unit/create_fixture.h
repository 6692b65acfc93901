/* create_fixture.h: CREATE MODE tests: a loaded game, stages as text, screen reading. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "test_support.h"

/* A stage as rows of text, top row first: '0' to '7' a cell kind, '#' a
 * wall; cells not given are walls. */
struct StageText {
  std::vector<std::string> rows;
  int startX, startY;
  int par;
};

/* The 200 bytes of a stage map file, built independently of the game. */
std::vector<uint8_t> StageBytes(const StageText& stage);

/* One blit drawn from "image/txt.bmp", read back as characters: the text of
 * the last frame drawn on row y from x on, blanks where a glyph is skipped. */
std::string GlyphTextAt(const std::vector<ScriptBlit>& frame, int x, int y);

/* A game with its pictures, font, sounds (every effect audible) and default
 * settings, in a fresh folder; the create scene runs frame by frame. */
class CreateModeTest : public GameTest {
 protected:
  void SetUp() override;

  void WriteStage(int slot, const StageText& stage);
  void EnterCreateMode(); /* as the title's menu does: scene 2 and its start */
  void Run(int frames = 1) { Frames(frames, RunScene); }
  /* Holds the key for `held` frames, releases it, then runs `after` frames. */
  void Press(int scanCode, int held = 1, int after = 0);
  /* Plays of an effect since the last ClearEffects. */
  int Effects(uint8_t effect);
  void ClearEffects() { ScriptClearSounds(); }
  /* After one idle frame, opens the list's menu with Z, moves to `item` and
   * carries it out; the Z stays counted until the next frame. */
  void ChooseListItem(int item);
  /* The same in the editor's menu, opened with Enter. */
  void ChooseEditorItem(int item);

  const std::vector<ScriptBlit>& LastFrame() { return ScriptLastFrame(); }

  static void RunScene();
};
