/* select_pictures.cpp: the stage-select screen, shared by the create list and unite screen. */
#include <cstring>
#include <string>
#include <vector>

#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

namespace {

/* One class of stage icon. A closed stage is dark and sunk into the plate, the others are
 * raised, and each class but the open one wears its own mark, so the classes tell apart
 * without their hues. Every face stays dark enough for the white cursor frame to stand out
 * on it by 3:1 or more. */
struct IconLook {
  Rgb topLeft, face, bottomRight; /* bevel edges: a closed stage's are sunk into the plate */
};

const IconLook kIconLooks[4] = {
    {{30, 32, 46}, {44, 46, 64}, {78, 82, 108}},     /* 0 closed */
    {{132, 214, 160}, {40, 148, 84}, {18, 84, 46}},  /* 1 open */
    {{128, 166, 238}, {52, 92, 188}, {26, 44, 108}}, /* 2 cleared above par */
    {{255, 236, 150}, {192, 128, 16}, {128, 76, 10}}, /* 3 cleared at or under par */
};

/* The marks stand in the icon's lower right corner, in the room that the rest leaves them:
 * within the ink rim, which the select cursor lies over; below the number's digits and right
 * of the units digit, with a pixel of space at least between them; and below the unite
 * screen's order tag on the top right corner. At eight rows high a mark is drawn pixel by
 * pixel, where a rasterised shape would blur. '#' is the mark's colour, '+' its second
 * colour, anything else is clear; the ink outline comes around it. */
template <int count>
void DrawMark(Canvas& icon, int x, int y, const char* const (&rows)[count], Rgb colour,
              Rgb second) {
  const int width = static_cast<int>(std::strlen(rows[0]));
  Canvas mark = MakeCanvas(width + 2, count + 2, kClear); /* a pixel around it for the outline */
  for (int r = 0; r < count; ++r)
    for (int c = 0; c < width; ++c) {
      if (rows[r][c] == '#') PutPixel(mark, 1 + c, 1 + r, colour);
      if (rows[r][c] == '+') PutPixel(mark, 1 + c, 1 + r, second);
    }
  BlitOutlined(icon, mark, x - 1, y - 1);
}

/* A padlock: the shackle's arch over the body, with its keyhole. */
void DrawLockMark(Canvas& icon, int x, int y) {
  static const char* const kLock[] = {
      "..#####..",
      ".##...##.",
      ".##...##.",
      "#########",
      "####+####",
      "####+####",
      "#########",
      "#########",
  };
  DrawMark(icon, x + 21, y + 23, kLock, {132, 136, 164}, {40, 42, 58});
}

/* A tick whose long stroke rises up the strip right of the units digit. */
void DrawTickMark(Canvas& icon, int x, int y) {
  static const char* const kTick[] = {
      ".........##",
      ".........##",
      "........##.",
      "........##.",
      ".......##..",
      ".......##..",
      "......##...",
      "#.....##...",
      "##...##....",
      ".##..##....",
      "..####.....",
      "...###.....",
      "....#......",
  };
  DrawMark(icon, x + 20, y + 17, kTick, kWhite, kWhite);
}

/* A five-pointed star. */
void DrawStarMark(Canvas& icon, int x, int y) {
  static const char* const kStar[] = {
      "....#....",
      "...###...",
      "...###...",
      "#########",
      ".#######.",
      "..#####..",
      ".###.###.",
      ".##...##.",
  };
  DrawMark(icon, x + 21, y + 23, kStar, {255, 250, 214}, {255, 250, 214});
}

void DrawIcon(Canvas& c, int x, int y, int stageClass) {
  const IconLook& look = kIconLooks[stageClass];
  FillRect(c, x, y, kIconSize, kIconSize, kInk);
  BevelRect(c, x + 1, y + 1, kIconSize - 2, kIconSize - 2, 2, look.topLeft, look.face,
            look.bottomRight);
  switch (stageClass) {
    case 0: DrawLockMark(c, x, y); break;
    case 2: DrawTickMark(c, x, y); break;
    case 3: DrawStarMark(c, x, y); break;
    default: break;
  }
}

/* The no-stage, invalid-stage and empty-slot cards: a card centred in the mini-map well
 * (the picture is drawn 16 pixels above the well), clear around it. */
void DrawErrorCard(Canvas& c, int top, const char* title, const char* line) {
  const int x = kErrorCard.x, y = top + kErrorCard.y, w = kErrorCard.w, h = kErrorCard.h;
  DrawPanel(c, x, y, w, h);
  DrawTextCentred(c, x + w / 2, y + 190, title, LabelText(kWhite, kTextLow));
  /* The explanation, one centred line per '\n'. */
  std::string text = line;
  int lineY = y + 232;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    DrawTextCentred(c, x + w / 2, lineY, text.substr(start, end - start).c_str(), BodyText(kCream));
    lineY += 22;
    start = end + 1;
  }
}

}  // namespace

Canvas MakeStageIcons() {
  Canvas icons = MakeCanvas(4 * kIconSize, kIconSize, kClear);
  for (int k = 0; k < 4; ++k) DrawIcon(icons, kIconSize * k, 0, k);
  return icons;
}

Canvas MakeStageDigits() {
  Canvas digits = MakeCanvas(120, 20, kClear);
  for (int d = 0; d < 10; ++d) Blit(digits, IconDigit(d), 12 * d, 0);
  return digits;
}

Canvas MakePageArrows() {
  Canvas arrows = MakeCanvas(224, 64, kClear);
  for (int row = 0; row < 2; ++row) {
    Canvas shape = MakeCanvas(224, 32, kClear);
    double tip = row == 0 ? 5 : 27, base = row == 0 ? 23 : 9;
    FillPolygon(shape, {112, tip, 140, base, 84, base}, kGoldDark);
    FillPolygon(shape, {112, tip + (row == 0 ? 3 : -3), 134, base + (row == 0 ? -2 : 2), 90,
                        base + (row == 0 ? -2 : 2)}, kGold);
    /* Dotted rails either side point along the page. */
    for (int k = 0; k < 4; ++k) {
      FillRect(shape, 56 - 12 * k, 14, 6, 4, kGoldDark);
      FillRect(shape, 162 + 12 * k, 14, 6, 4, kGoldDark);
    }
    OutlineKeyed(shape, kInk);
    Blit(arrows, shape, 0, 32 * row);
  }
  return arrows;
}

Canvas MakeStageErrors() {
  Canvas errors = MakeCanvas(336, 1008, kClear);
  /* 0: a stage that exists but cannot be played. */
  DrawErrorCard(errors, 0, "INVALID STAGE", "This stage cannot be\nplayed: it needs a goal\nand a start on a floor.");
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) DrawCell(errors, 120 + 32 * i, 88 + 32 * j, 32, (i + j) % 2 ? 4 : 3);
  Canvas cross = MakeCanvas(96, 96, kClear);
  FillPolygon(cross, {12, 22, 22, 12, 84, 74, 74, 84}, kRose);
  FillPolygon(cross, {74, 12, 84, 22, 22, 84, 12, 74}, kRose);
  BlitOutlined(errors, cross, 120, 88);
  /* 1: no stage in this place. */
  DrawErrorCard(errors, 336, "NO STAGE", "There is no stage\nin this place yet.");
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      if ((i + j) % 2 == 0) FrameRect(errors, 124 + 32 * i, 336 + 92 + 32 * j, 24, 24, 2, kPanelShine);
  /* 2: a free slot of the create list, ready for a new stage. */
  DrawErrorCard(errors, 672, "EMPTY SLOT", "Choose EDIT to build\na new stage here.");
  for (int k = 0; k < 96; k += 8) {
    FillRect(errors, 120 + k, 672 + 88, 4, 2, kPanelEdge);
    FillRect(errors, 120 + k, 672 + 182, 4, 2, kPanelEdge);
    FillRect(errors, 120, 672 + 88 + k, 2, 4, kPanelEdge);
    FillRect(errors, 214, 672 + 88 + k, 2, 4, kPanelEdge);
  }
  Canvas plus = MakeCanvas(96, 96, kClear);
  FillRect(plus, 40, 20, 16, 56, kGold);
  FillRect(plus, 20, 40, 56, 16, kGold);
  BlitOutlined(errors, plus, 120, 672 + 88);
  return errors;
}

Canvas MakeGauge() {
  /* Bars are drawn as their left 2n + 2 pixels; the back's inner slot starts at x 2. */
  Canvas gauge = MakeCanvas(204, 96, kClear);
  struct Bar { Rgb light, face, dark; };
  const Bar bars[2] = {{kGoldLight, kGold, kGoldDark}, {kCoolLight, kCoolFace, kCoolDark}};
  for (int row = 0; row < 2; ++row) {
    int y = 32 * row;
    FillRect(gauge, 0, y + 8, 204, 16, kInk);
    GradientRect(gauge, 0, y + 9, 204, 14, bars[row].face, bars[row].dark);
    FillRect(gauge, 0, y + 9, 204, 3, bars[row].light);
    for (int x = 0; x < 204; x += 20) FillRect(gauge, x, y + 12, 1, 11, Mix(bars[row].face, bars[row].dark, 0.6));
  }
  FillRoundRect(gauge, 0, 64 + 4, 204, 24, 4, kInk);
  FillRect(gauge, 2, 64 + 8, 200, 16, kPanelDeep);
  FillRect(gauge, 2, 64 + 8, 200, 2, kInk);
  FillRect(gauge, 1, 64 + 5, 202, 1, kPanelEdge);
  FillRect(gauge, 1, 64 + 26, 202, 1, kPanelEdge);
  return gauge;
}

Canvas MakeTagDigits() {
  /* Two cells make one badge: the tens cell is its left half, the units cell its right. It
   * stands on the icon's top right corner, clear of the slot number: white digits on deep
   * wine inside a rose rim, a two-pixel gap between the digits. */
  const Rgb rim = kRose, back = {92, 12, 40};
  Canvas tags = MakeCanvas(80, 32, kClear);
  for (int row = 0; row < 2; ++row)
    for (int d = 0; d < 10; ++d) {
      int x = 8 * d, y = 16 * row;
      FillRect(tags, x, y, 8, 16, rim);
      FillRect(tags, x + (row == 0 ? 1 : 0), y + 1, 7, 14, back);
      DrawTinyDigit(tags, x + 1, y + 3, d, kWhite);
    }
  return tags;
}

Canvas MakeSelectBack() {
  Canvas back = MakeCanvas(640, 480, kSkyBottom);
  DrawBackdrop(back);
  DrawBand(back, kTitleBand); /* under the screen title at (16, 16) */
  /* Mini map well, (16, 64) to (352, 400). */
  DrawWell(back, 16, 64, 336, 336);
  for (int y = 0; y < 14; ++y)
    for (int x = 0; x < 14; ++x)
      if ((x + y) % 2) FillRect(back, 16 + 24 * x, 64 + 24 * y, 24, 24, Shade(kPanelDeep, 6));
  /* One plate on the right: the stage number, "STEP:" and best/par (x 416, y 32 to 128),
   * then the icon grid, 5 x 5 from (384, 156) 48 apart, with its arrows above and below. */
  DrawPanel(back, kSelectPlate.x, kSelectPlate.y, kSelectPlate.w, kSelectPlate.h);
  FillRect(back, 380, 136, 246, 1, kPanelShine);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) FillRect(back, 384 + 48 * c + 2, 156 + 48 * r + 34, 32, 3, kPanelDeep);
  DrawBand(back, kSelectFooter); /* where PUZZLE MODE shows its progress gauge */
  return back;
}

Canvas MakeSelectCursor() {
  /* A white frame two pixels wide around the icon, and an ink line over the icon's own ink
   * rim that parts the white from any icon face. Drawn 2 pixels up and left of the icon, it
   * covers nothing of the icon but its rim: the number and the class mark show whole on the
   * selected stage. */
  Canvas cursor = MakeCanvas(kCursorSize, kCursorSize, kClear);
  const int outside = -kIconCursorOffset;
  FrameRect(cursor, 0, 0, kCursorSize, kCursorSize, outside, kWhite);
  FrameRect(cursor, outside, outside, kIconSize, kIconSize, 1, kInk);
  return cursor;
}

/* Drawn beside best and par for a best below the par: the par of a pack, set by its maker's
 * play, can be beaten; a built-in par, the proven fewest pushes, cannot. */
Canvas MakeBestStar() {
  Canvas star = MakeCanvas(16, 32, kClear);
  Blit(star, StarPicture(16, 16), 0, 8);
  return star;
}
