/* tiles.h: the board cells, the player and the small symbols, at any cell size. */
#pragma once

#include "canvas.h"

/* Cell kinds as the stage files hold them. */
enum CellKindPicture {
  kTileWarm = 0, kTileCool = 1, kFloorWarm = 2, kFloorCool = 3,
  kWall = 4, kSwitch = 5, kGoalWarm = 6, kGoalCool = 7, kCellKindCount = 8
};

/* Draws cell kind `kind` as an opaque size x size square at (x, y). */
void DrawCell(Canvas& canvas, int x, int y, int size, int kind);

/* The player, size x size, facing 0 left, 1 up, 2 right, 3 down, in colour 0 or 1:
 * pure black around it so the cell beneath shows through. */
Canvas PlayerPicture(int size, int facing, int colour);

/* A five-pointed star of the best-record gold, ink outlined, on clear. */
Canvas StarPicture(int width, int height);

/* Menu pointer: a gold arrow pointing right, on clear. */
Canvas PointerPicture(int width, int height);

/* A shape drawn on clear, outlined in ink, and laid over the canvas. */
void BlitOutlined(Canvas& canvas, Canvas shape, int x, int y);
