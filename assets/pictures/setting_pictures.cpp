/* setting_pictures.cpp: the settings screen: background, row cursor, labels, value marks. */
#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

Canvas MakeSettingBack() {
  Canvas back = MakeCanvas(640, 480, kSkyBottom);
  DrawBackdrop(back);
  FillRect(back, 0, 8, 364, 48, kInk);
  GradientRect(back, 0, 9, 363, 46, kPanel, kPanelDeep);
  FillRect(back, 0, 10, 363, 1, kPanelShine);
  /* Five rows from y 64, 32 high: labels at x 40, values from x 400. */
  DrawPanel(back, 0, 58, 640, 172);
  for (int row = 0; row < 5; ++row) {
    int y = 64 + 32 * row;
    if (row % 2) FillRect(back, 4, y, 632, 32, Shade(kPanel, -6));
  }
  /* Ten empty slots behind each volume bar. */
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 10; ++k) {
      int x = 400 + 24 * k, y = 64 + 32 * row;
      FillRect(back, x + 3, y + 5, 18, 22, kInk);
      FillRect(back, x + 4, y + 6, 16, 20, kPanelDeep);
    }
  /* Two places for the music numbers 00 and 01. */
  for (int row = 2; row < 4; ++row)
    for (int i = 0; i < 2; ++i) {
      int x = 400 + 128 * i, y = 64 + 32 * row;
      FillRect(back, x + 4, y + 2, 72, 28, kInk);
      FillRect(back, x + 5, y + 3, 70, 26, kPanelDeep);
    }
  DrawPanel(back, 16, 264, 608, 176);
  TextStyle help = BodyText(kCream);
  int x = DrawKey(back, 40, 284, "\x02");
  DrawKey(back, x + 4, 284, "\x04");
  DrawText(back, 120, 290, "choose a row", help);
  x = DrawKey(back, 40, 322, "\x01");
  DrawKey(back, x + 4, 322, "\x03");
  DrawText(back, 120, 328, "change the value", help);
  DrawKey(back, 40, 360, "Z");
  DrawText(back, 120, 366, "listen to a tune, or save and leave", help);
  DrawKey(back, 40, 398, "X");
  DrawText(back, 120, 404, "leave without saving", help);
  return back;
}

Canvas MakeSettingCursor() {
  Canvas cursor = MakeCanvas(24, 32, kClear);
  Blit(cursor, PointerPicture(22, 24), 1, 4);
  return cursor;
}

Canvas MakeChoiceHighlight() {
  Canvas box = MakeCanvas(80, 32, kClear);
  FillRoundRect(box, 0, 0, 80, 32, 6, kInk);
  FillRoundRect(box, 1, 1, 78, 30, 5, kGoldLight);
  FillRoundRect(box, 3, 3, 74, 26, 4, kGoldDark);
  GradientRect(box, 5, 5, 70, 22, {226, 160, 56}, {176, 104, 30});
  return box;
}

Canvas MakeVolumeStep() {
  /* One raised warm block in the slot the background leaves for it. */
  Canvas step = MakeCanvas(24, 32, kClear);
  FillRect(step, 3, 5, 18, 22, kInk);
  BevelRect(step, 4, 6, 16, 20, 2, kWarmLight, kWarmFace, kWarmDark);
  return step;
}

Canvas MakeSettingLabels() {
  static const char* const kLabels[] = {"EFFECT VOLUME", "MUSIC VOLUME", "MENU MUSIC",
                                        "PLAY MUSIC", "SAVE AND EXIT"};
  Canvas labels = MakeCanvas(240, 160, kClear);
  for (int row = 0; row < 5; ++row) DrawText(labels, 2, 32 * row + 6, kLabels[row], MenuText());
  return labels;
}
