/* puzzle_pictures.cpp: the board cells, the player, the play screen and its overlays. */
#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

Canvas MakeBoardCells() {
  Canvas cells = MakeCanvas(256, 32, kClear);
  for (int k = 0; k < kCellKindCount; ++k) DrawCell(cells, 32 * k, 0, 32, k);
  return cells;
}

Canvas MakeMiniCells() {
  Canvas cells = MakeCanvas(240, 24, kClear);
  for (int k = 0; k < kCellKindCount; ++k) DrawCell(cells, 24 * k, 0, 24, k);
  /* Start symbols: the player's face in the start colour, clear around it. */
  for (int colour = 0; colour < 2; ++colour) Blit(cells, PlayerPicture(24, 3, colour), 192 + 24 * colour, 0);
  return cells;
}

Canvas MakePlayerCells() {
  Canvas cells = MakeCanvas(128, 64, kClear);
  for (int colour = 0; colour < 2; ++colour)
    for (int facing = 0; facing < 4; ++facing)
      Blit(cells, PlayerPicture(32, facing, colour), 32 * facing, 32 * colour);
  return cells;
}

Canvas MakePlayBack() {
  Canvas back = MakeCanvas(640, 480, kSkyBottom);
  DrawBackdrop(back);
  DrawWell(back, 8, 16, 448, 448);
  /* Counter plate behind "NO.", "STEP:" and "TIME:" (drawn by the game at x 464..640). */
  DrawPanel(back, 460, -8, 184, 108);
  /* Legend of the cell kinds, in the order X steps through them in the editor. */
  static const char* const kNames[kCellKindCount] = {
      "Light block", "Dark block", "Light floor", "Dark floor",
      "Wall", "Switch", "Light goal", "Dark goal"};
  DrawPanel(back, 462, 112, 176, 360);
  TextStyle head = BodyText(kGoldLight);
  DrawText(back, 474, 124, "CELLS", head);
  for (int k = 0; k < kCellKindCount; ++k) {
    int y = 152 + 38 * k;
    FillRect(back, 469, y - 1, 26, 26, kInk);
    DrawCell(back, 470, y, 24, k);
    DrawText(back, 500, y + 5, kNames[k], BodyText(kCream));
  }
  return back;
}

Canvas MakeEditCursor() {
  /* Drawn half transparent over a cell: a bright frame with corner brackets, clear inside. */
  /* Dark and light bands, so the frame shows on pale and on dark cells alike. */
  Canvas cursor = MakeCanvas(32, 32, kClear);
  FrameRect(cursor, 0, 0, 32, 32, 2, kInk);
  FrameRect(cursor, 2, 2, 28, 28, 3, kWhite);
  FrameRect(cursor, 5, 5, 22, 22, 2, kInk);
  for (int k = 0; k < 4; ++k) {
    int x = (k & 1) ? 20 : 2, y = (k & 2) ? 20 : 2;
    FillRect(cursor, x, y, 10, 10, kGold);
    FillRect(cursor, (k & 1) ? 20 : 5, (k & 2) ? 20 : 5, 7, 7, kClear);
  }
  FrameRect(cursor, 5, 5, 22, 22, 1, kInk);
  return cursor;
}

Canvas MakeClearPicture() {
  Canvas clear = MakeCanvas(320, 128, kClear);
  FillRoundRect(clear, 0, 0, 320, 128, 14, kInk);
  FillRoundRect(clear, 2, 2, 316, 124, 12, kGoldDark);
  FillRoundRect(clear, 4, 4, 312, 120, 10, kGold);
  FillRoundRect(clear, 7, 7, 306, 114, 8, kInk);
  for (int j = 8; j < 120; ++j)
    FillRect(clear, 8, j, 304, 1, Mix(kPanel, kPanelDeep, (j - 8) / 112.0));
  DrawSheetText(clear, 28, 22, "STAGE CLEAR", 2);
  Canvas star = StarPicture(20, 20);
  Blit(clear, star, 10, 10);
  Blit(clear, star, 290, 10);
  DrawTextCentred(clear, 160, 82, "Press Z to go on", BodyText(kCream));
  return clear;
}
