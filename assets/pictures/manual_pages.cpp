/* manual_pages.cpp: the five pages of the manual, drawn with the game's own cells and icons. */
#include <string>
#include <vector>

#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

namespace {

// Appears in each page's "n/5" counter and decides whether the frame offers a key to the next
// page.
constexpr int kPageCount = 5;
constexpr int kLeft = 36;  /* left edge of the text on the content panel */

// The three reading styles differ only in colour.
TextStyle Body() { return BodyText(kCream); }
TextStyle Note() { return BodyText(kMuted); }
TextStyle Strong() { return BodyText(kGoldLight); }

// A 34 x 34 ink square behind the 32-pixel cell leaves a one-pixel dark border on each side.
void DrawCellAt(Canvas& c, int x, int y, int kind) {
  FillRect(c, x - 1, y - 1, 34, 34, kInk);
  DrawCell(c, x, y, 32, kind);
}

/* A row of cells with the player standing on one of them (stand < 0: nobody). */
void DrawCellRow(Canvas& c, int x, int y, const int* kinds, int count, int stand, int facing,
                 int colour) {
  // The ink backing reaches 2 pixels past the row on every side, so it is 32 + 4 = 36 pixels tall.
  FillRect(c, x - 2, y - 2, 32 * count + 4, 36, kInk);
  for (int i = 0; i < count; ++i) DrawCell(c, x + 32 * i, y, 32, kinds[i]);
  // The player is blitted keyed, so the cell shows through the player's clear pixels.
  if (stand >= 0) Blit(c, PlayerPicture(32, facing, colour), x + 32 * stand, y);
}

void DrawRightArrow(Canvas& c, int x, int y) {
  // The arrow is drawn on its own clear canvas so that BlitOutlined gets its whole shape. It is a
  // 14 x 6 shaft from column 2 and a triangular head from column 15 to 26.
  Canvas arrow = MakeCanvas(28, 24, kClear);
  FillRect(arrow, 2, 9, 14, 6, kGold);
  FillPolygon(arrow, {15, 2, 26, 12, 15, 22}, kGold);
  BlitOutlined(c, arrow, x, y);
}

void DrawFrame(Canvas& c, int page, const char* title) {
  DrawBackdrop(c);
  DrawBand(c, kManualTitleBand);
  DrawSheetText(c, kTitleX, kTitleY, title, kGlyphScale);
  // The counter is right-aligned. Each sheet character at scale 2 is 24 pixels wide, so "1/5"
  // starts at 640 - 16 - 72 = 552 and ends 16 pixels from the right edge.
  std::string number = std::to_string(page + 1) + "/" + std::to_string(kPageCount);
  DrawSheetText(c, 640 - 16 - 24 * static_cast<int>(number.size()), 16, number.c_str(), 2);
  DrawPanel(c, kManualPanel.x, kManualPanel.y, kManualPanel.w, kManualPanel.h);
  /* How to turn the pages, at the foot of every page. */
  int x = 20;
  // The left key shows from the second page on, the right key up to the next-to-last page. A
  // 4-pixel gap separates them only when both are drawn, and the words follow the x left after the
  // keys.
  if (page > 0) x = DrawKey(c, x, 440, "\x01");
  if (page + 1 < kPageCount) x = DrawKey(c, x + (page > 0 ? 4 : 0), 440, "\x03");
  DrawText(c, x + 10, 446, "turn the page", Note());
  x = DrawKey(c, 380, 440, "X");
  DrawText(c, x + 10, 446, "back to the title", Note());
}

/* Page 1: what the game is about, and every key. */
void DrawGoalPage(Canvas& c) {
  DrawFrame(c, 0, "HOW TO PLAY");
  // y carries down each page: every paragraph returns the y below it, and the pictures are placed
  // from there.
  int y = DrawParagraph(c, kLeft, 80, 570,
                        "Lead the little one to the flag of its own colour, and the stage "
                        "is clear.", Body());
  static const int kRow[] = {2, 2, 2, 2, 6};
  DrawCellRow(c, 240, y + 6, kRow, 5, 0, 2, 0);
  // Leaves room for the 36-pixel-tall row drawn 6 below the text, plus a gap.
  y += 56;
  struct KeyLine { const char* keys[2]; const char* words; };
  static const KeyLine kLines[] = {
      {{nullptr, nullptr}, "walk (a new way first turns you)"},
      {{"Z", nullptr}, "push the block in front of you"},
      {{"X", nullptr}, "take back your last move"},
      {{"ENTER", "SPACE"}, "pause: resume, restart, leave"},
      {{"ESC", nullptr}, "quit, from the title screen"},
  };
  for (const KeyLine& line : kLines) {
    // A line without a first key shows the arrow keys instead. The words start at a fixed x of
    // 216, so they line up whatever the width of the keys.
    int x = line.keys[0] ? DrawKey(c, kLeft + 8, y, line.keys[0]) : DrawArrowKeys(c, kLeft + 8, y);
    if (line.keys[1]) x = DrawKey(c, x + 6, y, line.keys[1]);
    DrawText(c, 216, y + 6, line.words, Body());
    y += 36;
  }
  DrawParagraph(c, kLeft, y + 6, 570,
                "In every menu, Z chooses and X goes back. Hold a key down to repeat it.",
                Note());
}

/* Page 2: the two colours and the cells each may enter. */
void DrawColourPage(Canvas& c) {
  DrawFrame(c, 1, "COLOURS");
  int y = DrawParagraph(c, kLeft, 80, 570,
                        "You are always one of two colours: light or dark. You start in the "
                        "colour of the cell you stand on, and you may only walk on cells "
                        "that take your colour.", Body());
  y += 10;
  static const int kLight[] = {2, 0, 6, 5};
  static const int kDark[] = {3, 1, 7, 5};
  // Draws one row for colour 0 and one for colour 1, 58 pixels apart. Each row has the player on a
  // floor square, its label, and the four cells from kLight or kDark, 44 pixels apart.
  for (int colour = 0; colour < 2; ++colour) {
    int rowY = y + 58 * colour;
    Canvas player = PlayerPicture(32, 3, colour);
    FillRect(c, kLeft + 6, rowY, 36, 36, kInk);
    FillRect(c, kLeft + 8, rowY + 2, 32, 32, colour ? kCoolFloor : kWarmFloor);
    Blit(c, player, kLeft + 8, rowY + 2);
    DrawText(c, kLeft + 52, rowY + 9, colour ? "Dark walks on" : "Light walks on", Strong());
    for (int i = 0; i < 4; ++i) DrawCellAt(c, 262 + 44 * i, rowY + 2, colour ? kDark[i] : kLight[i]);
  }
  // Moves past both rows.
  y += 110;
  DrawCellAt(c, kLeft + 8, y + 2, 4);
  y = DrawParagraph(c, kLeft + 56, y + 8, 520, "Walls stop everyone.", Body());
  y += 12;
  DrawCellAt(c, kLeft + 8, y, 5);
  y = DrawParagraph(c, kLeft + 56, y - 4, 520,
                    "A switch takes both colours. Step onto it and you change colour.",
                    Body());
  y += 8;
  DrawCellAt(c, kLeft + 8, y, 6);
  DrawCellAt(c, kLeft + 48, y, 7);
  DrawParagraph(c, kLeft + 96, y - 4, 480,
                "Each goal takes only its own colour: reach the flag in the colour it "
                "shows.", Body());
}

/* Page 3: pushing, switches and undo. */
void DrawPushPage(Canvas& c) {
  DrawFrame(c, 2, "PUSH AND SWITCH");
  int y = DrawParagraph(c, kLeft, 80, 570,
                        "Face a block of the other colour with a block of your colour just "
                        "behind it, and press Z. The two blocks trade places, and your way "
                        "is open.", Body());
  static const int kBefore[] = {2, 1, 0};
  static const int kAfter[] = {2, 0, 1};
  y += 10;
  // Three rows in a line: before the push, after Z, and after the right arrow, where the player
  // stands on the second cell.
  DrawCellRow(c, 60, y, kBefore, 3, 0, 2, 0);
  int x = DrawKey(c, 170, y + 2, "Z");
  DrawRightArrow(c, x + 4, y + 4);
  DrawCellRow(c, 240, y, kAfter, 3, 0, 2, 0);
  x = DrawKey(c, 362, y + 2, "\x03");
  DrawRightArrow(c, x + 4, y + 4);
  DrawCellRow(c, 432, y, kAfter, 3, 1, 2, 0);
  y += 46;
  y = DrawParagraph(c, kLeft, y, 570,
                    "Only a block of your colour can take the push: floors, walls, goals "
                    "and the edge stop it. Each push is one step; walking is free.", Body());
  y += 12;
  static const int kSwitchRow[] = {2, 5, 3};
  DrawCellRow(c, 60, y, kSwitchRow, 3, 0, 2, 0);
  DrawRightArrow(c, 174, y + 4);
  // The same row again, with the player on the middle cell and drawn in the other colour.
  DrawCellRow(c, 214, y, kSwitchRow, 3, 1, 2, 1);
  DrawParagraph(c, 336, y - 4, 276, "Walk onto a switch and you turn the other colour.",
                Body());
  y += 74;
  x = DrawKey(c, kLeft, y, "X");
  DrawParagraph(c, x + 12, y - 2, 520,
                "takes back your last walk or push, but only the last one: think before "
                "you push!", Body());
}

/* Page 4: the stage select screen, the par and the progress gauge. */
void DrawStagePage(Canvas& c) {
  DrawFrame(c, 3, "STAGES AND PAR");
  int y = DrawParagraph(c, kLeft, 80, 570,
                        "PUZZLE MODE has 100 stages. The first three stages you have not "
                        "cleared are always open: clear one and the next one opens.", Body());
  Canvas icons = MakeStageIcons();
  Canvas digits = MakeStageDigits();
  static const char* const kMeaning[4] = {"closed", "open: play it", "cleared",
                                          "cleared in par"};
  for (int k = 0; k < 4; ++k) {
    // Two columns 290 apart and two rows 40 apart. Icon k is the k-th 32-pixel square of the icon
    // strip.
    int x = kLeft + 8 + 290 * (k % 2), iconY = y + 6 + 40 * (k / 2);
    // An unkeyed blit, so the icon's black pixels are copied as well and the icon covers the panel
    // fully.
    Blit(c, Crop(icons, 32 * k, 0, 32, 32), x, iconY, false);
    // Two 12 x 20 cells of the digit strip sit side by side on the icon: its first cell, then cell
    // k + 1.
    Blit(c, Crop(digits, 0, 0, 12, 20), x + 3, iconY + 5);
    Blit(c, Crop(digits, 12 * (k + 1), 0, 12, 20), x + 16, iconY + 5);
    DrawText(c, x + 44, iconY + 9, kMeaning[k], Body());
  }
  y += 84;
  y = DrawParagraph(c, kLeft, y, 570,
                    "STEP counts your pushes. In PUZZLE MODE the par is the fewest pushes a "
                    "stage needs: clear it in par and its icon turns gold, with a star.",
                    Body());
  y += 8;
  Blit(c, MakeBestStar(), kLeft + 12, y);
  // A sample best and par in the game's sheet font at scale 2, beside the star.
  DrawSheetText(c, kLeft + 28, y, "009/010", 2);
  /* The star beside best and par shows only for a best below the par. A built-in par is the
   * proven fewest pushes, so only the par of a pack, set by its maker's play, can be beaten. */
  DrawParagraph(c, kLeft + 212, y - 4, 370,
                "best and par; a star: you beat the par of an EXTRA MODE pack", Body());
  y += 56;
  Canvas gauge = MakeGauge();
  // Three bands of the gauge picture are drawn at one place, widest first, so each shorter band
  // sits over the start of the longer one.
  Blit(c, Crop(gauge, 0, 64, 204, 32), kLeft + 8, y);
  Blit(c, Crop(gauge, 0, 32, 122, 32), kLeft + 8, y);
  Blit(c, Crop(gauge, 0, 0, 62, 32), kLeft + 8, y);
  DrawParagraph(c, kLeft + 228, y - 4, 350,
                "Progress: blue for stages cleared, gold for stages cleared in par.", Body());
}

/* Page 5: making stages, test plays, the par, packs and EXTRA MODE. */
void DrawCreatePage(Canvas& c) {
  DrawFrame(c, 4, "CREATE MODE");
  int y = DrawParagraph(c, kLeft, 80, 570,
                        "Build up to 100 stages of your own. Pick a slot and press Z: PLAY, "
                        "EDIT, UNITE or CLOSE.", Body());
  y += 6;
  y = DrawParagraph(c, kLeft, y, 570,
                    "In the editor, X picks the next kind of cell and Z paints it. The "
                    "player starts where the cursor stands.", Body());
  // One cell of every kind, 60 pixels apart, with a right-arrow glyph (kArrowRight) in each gap,
  // so there is one arrow fewer than cells.
  for (int k = 0; k < kCellKindCount; ++k) DrawCellAt(c, kLeft + 40 + 60 * k, y + 6, k);
  for (int k = 0; k + 1 < kCellKindCount; ++k)
    DrawText(c, kLeft + 40 + 60 * k + 38, y + 14, "\x03", Note());
  y += 44;
  y = DrawParagraph(c, kLeft, y, 570,
                    "ENTER opens the editor menu. TEST PLAY tries the stage. RECORD PAR "
                    "saves it once you clear it, and your pushes become its par.", Body());
  y += 4;
  y = DrawParagraph(c, kLeft, y, 570,
                    "UNITE: choose stages with Z in the order you want, then press ENTER "
                    "and WRITE PACK to save them as one .vank file.", Body());
  y += 4;
  DrawParagraph(c, kLeft, y, 570,
                "Drop a .vank file onto the title screen to play it in EXTRA MODE. Share "
                "your packs!", Strong());
}

}  // namespace

Canvas MakeManualPage(int page) {
  // The page starts filled with kSkyBottom before its frame draws the backdrop.
  Canvas c = MakeCanvas(640, 480, kSkyBottom);
  switch (page) {
    case 0: DrawGoalPage(c); break;
    case 1: DrawColourPage(c); break;
    case 2: DrawPushPage(c); break;
    case 3: DrawStagePage(c); break;
    // Any page other than 0 to 3, negative numbers included, gives the last page.
    default: DrawCreatePage(c); break;
  }
  return c;
}
