/* title_pictures.cpp: the title screen, its blinking prompt, and the window icon. */
#include "font_designs.h"
#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

namespace {

/* The name spelt in blocks of the two colours, letter by letter, on a pale halo so that the
 * dark blocks stand out from the night. */
void DrawLogo(Canvas& c, int x0, int y0, int block) {
  static const char kName[] = "TOLVI";
  Canvas halo = MakeCanvas(c.width, c.height, kClear);
  for (int pass = 0; pass < 3; ++pass)
    for (int i = 0; kName[i]; ++i) {
      const GlyphDesign* design = nullptr;
      for (int k = 0; k < kGlyphDesignCount; ++k)
        if (kGlyphDesigns[k].character == kName[i]) design = &kGlyphDesigns[k];
      for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col) {
          if (design->rows[row][col] != '#') continue;
          int x = x0 + i * 6 * block + col * block, y = y0 + row * block;
          if (pass == 0) FillRect(halo, x - 4, y - 4, block + 8, block + 8, kPanelEdge);
          else if (pass == 1) FillRect(c, x + 6, y + 7, block, block, Mix(kSkyBottom, kInk, 0.7));
          else DrawCell(c, x, y, block, i % 2 ? kTileCool : kTileWarm);
        }
      if (pass == 0 && kName[i + 1] == 0) {
        OutlineKeyed(halo, kInk);
        Blit(c, halo, 0, 0);
      }
    }
}

}  // namespace

Canvas MakeTitleBack() {
  Canvas back = MakeCanvas(640, 480, kSkyBottom);
  DrawBackdrop(back);
  DrawLogo(back, 30, 36, 20);
  DrawTextCentred(back, 320, 200, "Two colours. One way home.", BodyText(kTextLow));
  /* A strip of board along the foot of the screen, the player on its way to the flag. */
  static const int kStrip[20] = {4, 2, 2, 0, 2, 5, 3, 1, 3, 3, 3, 0, 1, 3, 7, 3, 5, 2, 6, 4};
  for (int i = 0; i < 20; ++i) DrawCell(back, 32 * i, 448, 32, kStrip[i]);
  FillRect(back, 0, 446, 640, 2, kInk);
  Blit(back, PlayerPicture(32, 2, 0), 32 * 2, 448);
  Blit(back, PlayerPicture(32, 0, 1), 32 * 10, 448);
  return back;
}

Canvas MakePressPicture() {
  Canvas press = MakeCanvas(348, 32, kClear);
  DrawTextCentred(press, 174, 6, "PRESS Z KEY", LabelText(kGoldLight, kGold));
  for (int side = -1; side <= 1; side += 2) {
    Canvas gem = MakeCanvas(16, 16, kClear);
    FillPolygon(gem, {8, 1, 15, 8, 8, 15, 1, 8}, kGold);
    FillPolygon(gem, {8, 3, 12, 7, 8, 7, 4, 7}, kGoldLight);
    BlitOutlined(press, gem, 174 + side * 120 - 8, 8);
  }
  return press;
}

Canvas MakeWindowIcon() {
  Canvas icon = MakeCanvas(32, 32, kClear);
  DrawCell(icon, 0, 0, 32, kTileCool);
  Blit(icon, PlayerPicture(32, 3, 0), 0, 0);
  return icon;
}
