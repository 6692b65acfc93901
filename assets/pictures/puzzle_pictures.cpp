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
  DrawWell(back, kBoardX, kBoardY, kBoardSize, kBoardSize);
  /* Counter plate behind "  NO.", "STEP:" and "TIME:" (drawn by the game from x 464), and the
   * legend below it: both start on the well's right border, whose colours their frames share,
   * and run off the screen, so the counters keep clear of every frame. */
  DrawPanel(back, kCounterPlate.x, kCounterPlate.y, kCounterPlate.w, kCounterPlate.h);
  DrawPanel(back, kLegendPanel.x, kLegendPanel.y, kLegendPanel.w, kLegendPanel.h);
  /* Legend of the cell kinds, in the order X steps through them in the editor. */
  static const char* const kNames[kCellKindCount] = {
      "Light block", "Dark block", "Light floor", "Dark floor",
      "Wall", "Switch", "Light goal", "Dark goal"};
  DrawText(back, 472, 126, "CELLS", BodyText(kGoldLight));
  for (int k = 0; k < kCellKindCount; ++k) {
    int y = 152 + 38 * k;
    FillRect(back, 467, y - 1, 26, 26, kInk);
    DrawCell(back, 468, y, 24, k);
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
  /* The banner lies over the board alone: the picture's columns beyond the board's right
   * edge stay clear, so the legend beside the board shows through. */
  const LayoutBox& b = kClearBanner;
  Canvas clear = MakeCanvas(kClearWidth, kClearHeight, kClear);
  FillRoundRect(clear, b.x, b.y, b.w, b.h, 14, kInk);
  FillRoundRect(clear, b.x + 2, b.y + 2, b.w - 4, b.h - 4, 12, kGoldDark);
  FillRoundRect(clear, b.x + 4, b.y + 4, b.w - 8, b.h - 8, 10, kGold);
  FillRoundRect(clear, b.x + 7, b.y + 7, b.w - 14, b.h - 14, 8, kInk);
  for (int j = b.frame; j < b.h - b.frame; ++j)
    FillRect(clear, b.x + b.frame, b.y + j, b.w - 2 * b.frame, 1,
             Mix(kPanel, kPanelDeep, double(j - b.frame) / (b.h - 2 * b.frame)));
  const int centre = b.x + b.w / 2;
  DrawTextCentred(clear, centre, b.y + 26, "STAGE CLEAR", LabelText(kGoldLight, kGold));
  Canvas star = StarPicture(20, 20);
  Blit(clear, star, b.x + 18, b.y + 25);
  Blit(clear, star, b.x + b.w - 38, b.y + 25);
  DrawTextCentred(clear, centre, b.y + 78, "Press Z to go on", BodyText(kCream));
  return clear;
}
