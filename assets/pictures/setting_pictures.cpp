/* setting_pictures.cpp: the settings screen: background, row cursor, labels, value marks. */
#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

namespace {

/* A volume step's block within its 24 x 32 place: the tenth place ends at the screen's edge,
 * so the block keeps to the place's left part. */
constexpr int kStepX = 2, kStepY = 6, kStepW = 13, kStepH = 20;

}  // namespace

Canvas MakeSettingBack() {
  Canvas back = MakeCanvas(640, 480, kSkyBottom);
  DrawBackdrop(back);
  DrawBand(back, kTitleBand);
  /* Five rows from y 64, 32 high: labels at x 40, values from x 400. */
  const LayoutBox& panel = kSettingPanel;
  DrawPanel(back, panel.x, panel.y, panel.w, panel.h);
  for (int row = 0; row < 5; ++row) {
    int y = kSettingRowY + kSettingRowHeight * row;
    if (row % 2) FillRect(back, 4, y, 632, kSettingRowHeight, Shade(kPanel, -6));
  }
  /* Ten empty slots behind each volume bar, each where its step is drawn. */
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 10; ++k) {
      int x = kSettingValueX + kVolumeStepPitch * k, y = kSettingRowY + kSettingRowHeight * row;
      FillRect(back, x + kStepX - 1, y + kStepY - 1, kStepW + 2, kStepH + 2, kInk);
      FillRect(back, x + kStepX, y + kStepY, kStepW, kStepH, kPanelDeep);
    }
  /* Two places for the music numbers 00 and 01, where the highlight of the choice lies. */
  for (int row = 2; row < 4; ++row)
    for (int i = 0; i < 2; ++i) {
      const LayoutBox& slot = kChoiceSlot;
      int x = kSettingValueX + kChoicePitch * i + slot.x,
          y = kSettingRowY + kSettingRowHeight * row + slot.y;
      FillRoundRect(back, x, y, slot.w, slot.h, 4, kInk);
      FillRoundRect(back, x + slot.frame, y + slot.frame, slot.w - 2 * slot.frame,
                    slot.h - 2 * slot.frame, 3, kPanelDeep);
    }
  DrawPanel(back, kSettingHelpPanel.x, kSettingHelpPanel.y, kSettingHelpPanel.w,
            kSettingHelpPanel.h);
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
  /* A gold rim around a warm dark face: the chosen number reads on it as on its slot. */
  const LayoutBox& box = kChoiceBox;
  Canvas highlight = MakeCanvas(box.w, box.h, kClear);
  FillRoundRect(highlight, 0, 0, box.w, box.h, 5, kGold);
  FillRect(highlight, 4, 0, box.w - 8, 1, kGoldLight);
  /* The face inside the rim, shaded from top to foot. */
  const Rgb marker = {1, 2, 3};
  FillRoundRect(highlight, box.frame, box.frame, box.w - 2 * box.frame, box.h - 2 * box.frame, 3,
                marker);
  for (int y = 0; y < box.h; ++y)
    for (int x = 0; x < box.w; ++x)
      if (GetPixel(highlight, x, y) == marker)
        PutPixel(highlight, x, y, Mix({124, 76, 22}, {78, 44, 14}, double(y) / (box.h - 1)));
  return highlight;
}

Canvas MakeVolumeStep() {
  /* One raised warm block in the slot the background leaves for it, clear of the panel's
   * border even as the tenth step at the screen's right edge. */
  Canvas step = MakeCanvas(kVolumeStepPitch, kSettingRowHeight, kClear);
  FillRect(step, kStepX - 1, kStepY - 1, kStepW + 2, kStepH + 2, kInk);
  BevelRect(step, kStepX, kStepY, kStepW, kStepH, 2, kWarmLight, kWarmFace, kWarmDark);
  return step;
}

Canvas MakeSettingLabels() {
  static const char* const kLabels[] = {"EFFECT VOLUME", "MUSIC VOLUME", "MENU MUSIC",
                                        "PLAY MUSIC", "SAVE AND EXIT"};
  Canvas labels = MakeCanvas(240, 160, kClear);
  for (int row = 0; row < 5; ++row) DrawText(labels, 2, 32 * row + 9, kLabels[row], MenuText());
  return labels;
}
