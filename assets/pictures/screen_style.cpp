/* screen_style.cpp: the backdrop, panels and menus that every screen shares. */
#include <vector>

#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

void DrawBackdrop(Canvas& c) {
  GradientRect(c, 0, 0, c.width, c.height, kSkyTop, kSkyBottom);
  /* A faint checker of board-sized squares and a few stars: the night the game is set in. */
  for (int y = 0; y < c.height; ++y)
    for (int x = 0; x < c.width; ++x) {
      Rgb p = GetPixel(c, x, y);
      if (((x / 32) + (y / 32)) % 2 == 0) p = Shade(p, 5);
      uint32_t h = HashXY(x, y, 99);
      if (h % 700 == 0) p = Mix(p, kTextLow, 0.55);
      else if (h % 701 == 0) p = Mix(p, kGoldLight, 0.35);
      PutPixel(c, x, y, p);
    }
}

void DrawPanel(Canvas& c, int x, int y, int w, int h) {
  FillRoundRect(c, x, y, w, h, 6, kInk);
  FillRoundRect(c, x + 1, y + 1, w - 2, h - 2, 5, kPanelEdge);
  FillRoundRect(c, x + 3, y + 3, w - 6, h - 6, 3, kInk);
  for (int j = 4; j < h - 4; ++j)
    FillRect(c, x + 4, y + j, w - 8, 1, Mix(kPanel, kPanelDeep, double(j) / h));
  FillRect(c, x + 5, y + 4, w - 10, 1, kPanelShine);
}

void DrawBand(Canvas& c, const LayoutBox& band) {
  FillRect(c, band.x, band.y, band.w, band.h, kInk);
  GradientRect(c, band.x + 1, band.y + 1, band.w - 2, band.h - 2, kPanel, kPanelDeep);
  FillRect(c, band.x + 1, band.y + 2, band.w - 2, 1, kPanelShine);
}

void DrawWell(Canvas& c, int x, int y, int w, int h) {
  FillRect(c, x - 4, y - 4, w + 8, h + 8, kInk);
  FillRect(c, x - 3, y - 3, w + 6, 2, kPanelDeep);
  FillRect(c, x - 3, y - 3, 2, h + 6, kPanelDeep);
  FillRect(c, x - 3, y + h + 1, w + 6, 2, kPanelEdge);
  FillRect(c, x + w + 1, y - 3, 2, h + 6, kPanelEdge);
  FillRect(c, x - 1, y - 1, w + 2, h + 2, kInk);
  FillRect(c, x, y, w, h, kPanelDeep);
}

Canvas MakeMenu(const char* const* items, int count) {
  /* Item i spans y 32 i to 32 i + 32; the 16-pixel cursor stands 8 pixels into it, and the
   * word is centred on the cursor's middle, so every word keeps clear of the panel's border. */
  Canvas menu = MakeCanvas(kMenuWidth, kMenuRow * count, kClear);
  DrawPanel(menu, 0, 0, menu.width, menu.height);
  const TextStyle words = MenuText();
  for (int i = 0; i < count; ++i) {
    int centre = kMenuCursorY + 8 + kMenuRow * i;
    if (i > 0) {
      for (int x = 30; x < 240; x += 4) PutPixel(menu, x, kMenuRow * i, kPanelShine);
    }
    DrawText(menu, kMenuWordsX, centre - 7, items[i], words);
  }
  return menu;
}

Canvas MakeGlyphSheet() {
  Canvas sheet = MakeCanvas(120, 64, kClear);
  for (int k = 0; k < 40; ++k) Blit(sheet, GlyphCell(k), 12 * (k % 10), 16 * (k / 10));
  return sheet;
}

int DrawKey(Canvas& c, int x, int y, const char* name) {
  TextStyle label = {kTextBody, kInk, kPanelDeep, 0, kInk, 0, kInk};
  const bool arrow = name[0] >= kArrowLeft && name[0] <= kArrowDown && name[1] == 0;
  int w = arrow ? 28 : TextWidth(name, label) + 14;
  FillRoundRect(c, x, y, w, 28, 4, kInk);
  FillRoundRect(c, x + 1, y + 1, w - 2, 26, 3, {150, 156, 186});
  FillRoundRect(c, x + 1, y + 1, w - 2, 22, 3, {236, 238, 248});
  FillRoundRect(c, x + 3, y + 3, w - 6, 18, 2, {216, 220, 236});
  if (arrow) {
    /* The arrow drawn as a shape: the letters' arrows are too small on a key. */
    static const double kUp[] = {0, -7, 7, 1, 2.5, 1, 2.5, 7, -2.5, 7, -2.5, 1, -7, 1};
    int direction = name[0] - kArrowLeft; /* 0 left, 1 up, 2 right, 3 down */
    std::vector<double> points;
    for (int i = 0; i < 14; i += 2) {
      double px = kUp[i], py = kUp[i + 1], rx = px, ry = py;
      if (direction == 0) { rx = py; ry = -px; }
      if (direction == 2) { rx = -py; ry = px; }
      if (direction == 3) { rx = -px; ry = -py; }
      points.push_back(x + 14 + rx);
      points.push_back(y + 12 + ry);
    }
    FillPolygon(c, points, kInk);
  } else {
    DrawText(c, x + 7, y + 5, name, label);
  }
  return x + w;
}

int DrawArrowKeys(Canvas& c, int x, int y) {
  for (char k = kArrowLeft; k <= kArrowDown; ++k) {
    const char name[2] = {k, 0};
    x = DrawKey(c, x, y, name) + 4;
  }
  return x - 4;
}
