/* tiles.cpp: how every cell kind, the player and the small symbols look. */
#include "tiles.h"

#include <cmath>

#include "palette.h"

namespace {

struct TileColours {
  Rgb light, face, dark, deep, floor, floorLine, flag;
};

const TileColours kColourSets[2] = {
    {kWarmLight, kWarmFace, kWarmDark, kWarmDeep, kWarmFloor, kWarmFloorLine, kWarmFlag},
    {kCoolLight, kCoolFace, kCoolDark, kCoolDeep, kCoolFloor, kCoolFloorLine, kCoolFlag},
};

/* Floors are flat: one tone with a faint grain and a hairline at their top and left edges,
 * so a stretch of floor reads as paving and never as raised blocks. */
void DrawFloor(Canvas& c, int x, int y, int s, int colour) {
  const TileColours& t = kColourSets[colour];
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) {
      int grain = static_cast<int>(HashXY(i, j, 11 + colour) % 5) - 2;
      PutPixel(c, x + i, y + j, Shade(t.floor, grain));
    }
  FillRect(c, x, y, s, 1, t.floorLine);
  FillRect(c, x, y, 1, s, t.floorLine);
  /* Four studs mark the paving's corners. */
  int q = s / 4;
  for (int k = 0; k < 4; ++k) {
    int px = x + ((k & 1) ? s - q : q), py = y + ((k & 2) ? s - q : q);
    PutPixel(c, px, py, t.floorLine);
  }
}

/* Movable tiles are raised blocks: ink edge, bevel, and a diamond set in the face. */
void DrawBlock(Canvas& c, int x, int y, int s, int colour) {
  const TileColours& t = kColourSets[colour];
  FillRect(c, x, y, s, s, kInk);
  int bevel = s / 8;
  BevelRect(c, x + 1, y + 1, s - 2, s - 2, bevel, t.light, t.face, t.dark);
  double cx = x + s / 2.0, cy = y + s / 2.0, r = s * 0.2;
  FillPolygon(c, {cx, cy - r - 1, cx + r + 1, cy, cx, cy + r + 1, cx - r - 1, cy}, t.dark);
  FillPolygon(c, {cx, cy - r, cx + r, cy, cx, cy + r, cx - r, cy}, t.light);
  FillPolygon(c, {cx, cy - r + 1.5, cx + r - 1.5, cy, cx, cy + r - 1.5, cx - r + 1.5, cy},
              Mix(t.face, t.dark, 0.35));
}

/* Walls: staggered stone bricks in mortar. The bricks are laid on a wider strip and cut to
 * the cell, so bricks that cross a cell edge join up with the neighbouring wall. */
void DrawWall(Canvas& c, int x, int y, int s) {
  int rowHeight = s / 4, brick = s / 2;
  Canvas strip = MakeCanvas(s + 2 * brick, s, kMortar);
  for (int row = 0; row < 4; ++row) {
    int offset = (row % 2) ? brick / 2 : 0;
    for (int bx = 0; bx < s + 2 * brick; bx += brick) {
      int shade = static_cast<int>(HashXY(row, (bx + offset) % s, 7) % 13) - 6;
      BevelRect(strip, bx + offset, row * rowHeight, brick - 1, rowHeight - 1, 1,
                Shade(kStoneLight, shade), Shade(kStoneFace, shade), Shade(kStoneDark, shade));
    }
  }
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) {
      Rgb p = GetPixel(strip, i + brick, j);
      if (p != kMortar && HashXY(i, j, 3) % 9 == 0) p = Shade(p, -14);
      PutPixel(c, x + i, y + j, p);
    }
}

/* The switch: paving split between the two colours, both may stand on it, and a round
 * two-coloured button that swaps the player's colour. */
void DrawSwitch(Canvas& c, int x, int y, int s) {
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) {
      int grain = static_cast<int>(HashXY(i, j, 5) % 5) - 2;
      Rgb base = (i + j < s - 1) ? kWarmFloor : kCoolFloor;
      if (i + j == s - 1) base = kStoneFace;
      PutPixel(c, x + i, y + j, Shade(base, grain));
    }
  FillRect(c, x, y, s, 1, kStoneFace);
  FillRect(c, x, y, 1, s, kStoneFace);
  double cx = x + s / 2.0, cy = y + s / 2.0, r = s * 0.31;
  FillCircle(c, cx, cy, r + 1.5, kInk);
  FillCircle(c, cx, cy, r + 0.5, kStoneLight);
  Canvas disc = MakeCanvas(s, s, kClear);
  for (int j = 0; j < s; ++j)
    for (int i = 0; i < s; ++i) {
      double dx = i + 0.5 - s / 2.0, dy = j + 0.5 - s / 2.0;
      if (dx * dx + dy * dy > (r - 1) * (r - 1)) continue;
      bool warm = dx < 0;
      double light = (-dx - dy) / (r * 1.4);
      const TileColours& t = kColourSets[warm ? 0 : 1];
      PutPixel(disc, i, j, light > 0.35 ? t.light : (light < -0.45 ? t.dark : t.face));
    }
  Blit(c, disc, x, y);
  /* A thin ink seam between the halves keeps the two colours apart at small sizes. */
  for (int j = 0; j < s; ++j) {
    double dy = j + 0.5 - s / 2.0;
    if (dy * dy <= (r - 1) * (r - 1)) PutPixel(c, x + s / 2, y + j, kInk);
  }
}

/* Goals: the paving of their colour with a pennant of that colour on a pole. */
void DrawGoal(Canvas& c, int x, int y, int s, int colour) {
  const TileColours& t = kColourSets[colour];
  DrawFloor(c, x, y, s, colour);
  FillEllipse(c, x + s * 0.5, y + s * 0.8, s * 0.34, s * 0.13, Mix(t.floorLine, kInk, 0.3));
  FillEllipse(c, x + s * 0.5, y + s * 0.8, s * 0.25, s * 0.08, Mix(t.floor, t.flag, 0.45));
  Canvas flag = MakeCanvas(s, s, kClear);
  int pole = static_cast<int>(s * 0.34);
  int top = static_cast<int>(s * 0.13), bottom = static_cast<int>(s * 0.8);
  FillRect(flag, pole, top, 2, bottom - top, kStoneLight);
  FillRect(flag, pole + 1, top, 1, bottom - top, kStoneDark);
  double fx = pole + 2, fy = top + 1, fw = s * 0.52, fh = s * 0.36;
  FillPolygon(flag, {fx, fy, fx + fw, fy + fh * 0.42, fx + fw * 0.9, fy + fh * 0.55, fx, fy + fh},
              t.flag);
  FillPolygon(flag, {fx, fy, fx + fw, fy + fh * 0.42, fx + fw * 0.55, fy + fh * 0.3, fx, fy + fh * 0.3},
              Mix(t.flag, kWhite, 0.4));
  FillCircle(flag, pole + 1, top - 0.5, s * 0.07, kGold);
  OutlineKeyed(flag, kInk);
  Blit(c, flag, x, y);
}

}  // namespace

void DrawCell(Canvas& canvas, int x, int y, int size, int kind) {
  switch (kind) {
    case kTileWarm: DrawBlock(canvas, x, y, size, 0); break;
    case kTileCool: DrawBlock(canvas, x, y, size, 1); break;
    case kFloorWarm: DrawFloor(canvas, x, y, size, 0); break;
    case kFloorCool: DrawFloor(canvas, x, y, size, 1); break;
    case kWall: DrawWall(canvas, x, y, size); break;
    case kSwitch: DrawSwitch(canvas, x, y, size); break;
    case kGoalWarm: DrawGoal(canvas, x, y, size, 0); break;
    case kGoalCool: DrawGoal(canvas, x, y, size, 1); break;
    default: DrawWall(canvas, x, y, size); break;
  }
}

void BlitOutlined(Canvas& canvas, Canvas shape, int x, int y) {
  OutlineKeyed(shape, kInk);
  Blit(canvas, shape, x, y);
}

Canvas PlayerPicture(int s, int facing, int colour) {
  /* Player colours: brighter than the paving of their colour, so they stand out on it. */
  static const Rgb body[2] = {{255, 232, 170}, {96, 140, 232}};
  static const Rgb light[2] = {{255, 252, 236}, {178, 206, 252}};
  static const Rgb shade[2] = {{232, 164, 84}, {46, 70, 158}};
  Canvas p = MakeCanvas(s, s, kClear);
  const int dx = (facing % 2 == 0) ? facing - 1 : 0;
  const int dy = (facing % 2 == 1) ? facing - 2 : 0;
  const double cx = s * 0.5, cy = s * 0.52, r = s * 0.36;
  /* Feet, then the round body with its light from the top left. */
  double footSpread = dx != 0 ? s * 0.12 : s * 0.17;
  FillEllipse(p, cx - footSpread + dx * s * 0.06, s * 0.86, s * 0.11, s * 0.07, shade[colour]);
  FillEllipse(p, cx + footSpread + dx * s * 0.06, s * 0.86, s * 0.11, s * 0.07, shade[colour]);
  FillCircle(p, cx, cy, r, shade[colour]);
  FillCircle(p, cx - s * 0.03, cy - s * 0.03, r - s * 0.05, body[colour]);
  FillEllipse(p, cx - r * 0.42, cy - r * 0.5, r * 0.3, r * 0.2, light[colour]);
  /* Eyes turn with the facing; seen from behind (up) they peek over the top. */
  double eyeX = cx + dx * s * 0.15, eyeY = cy + dy * s * 0.16 + (dy == 0 ? -s * 0.02 : 0);
  double spread = dx != 0 ? s * 0.1 : s * 0.13;
  for (int side = -1; side <= 1; side += 2) {
    double ex = eyeX + side * spread, ey = eyeY;
    FillEllipse(p, ex, ey, s * 0.085, s * 0.115, kInk);
    FillEllipse(p, ex, ey, s * 0.06, s * 0.09, kWhite);
    FillEllipse(p, ex + dx * s * 0.035, ey + dy * s * 0.04, s * 0.04, s * 0.05, kInk);
  }
  if (dy == 1 || dx == 0) {
    /* A small mouth shows the face is toward the viewer. */
    if (dy == 1) FillRect(p, static_cast<int>(cx) - 1, static_cast<int>(cy + s * 0.2), 3, 1,
                          shade[colour]);
  }
  OutlineKeyed(p, kInk);
  return p;
}

Canvas StarPicture(int width, int height) {
  Canvas star = MakeCanvas(width, height, kClear);
  double cx = width / 2.0, cy = height / 2.0 + 0.5, outer = width / 2.0 - 1.2,
         inner = outer * 0.45;
  std::vector<double> points, shine;
  for (int k = 0; k < 10; ++k) {
    double a = -M_PI / 2 + k * M_PI / 5, rr = (k % 2) ? inner : outer;
    points.push_back(cx + rr * std::cos(a));
    points.push_back(cy + rr * std::sin(a) * 1.05);
  }
  FillPolygon(star, points, kGoldDark);
  for (size_t i = 0; i < points.size(); i += 2) {
    shine.push_back(cx + (points[i] - cx) * 0.78 - 0.4);
    shine.push_back(cy + (points[i + 1] - cy) * 0.78 - 0.6);
  }
  FillPolygon(star, shine, kGold);
  FillCircle(star, cx - outer * 0.2, cy - outer * 0.25, outer * 0.18, kGoldLight);
  OutlineKeyed(star, kInk);
  return star;
}

Canvas PointerPicture(int width, int height) {
  Canvas p = MakeCanvas(width, height, kClear);
  double w = width - 2, h = height - 2;
  FillPolygon(p, {1, 1, 1 + w, 1 + h / 2, 1, 1 + h}, kGoldDark);
  FillPolygon(p, {1, 1, 1 + w * 0.82, 1 + h / 2 - h * 0.05, 1, 1 + h * 0.62}, kGold);
  FillPolygon(p, {2, 2.5, 1 + w * 0.45, 1 + h * 0.3, 2, 1 + h * 0.36}, kGoldLight);
  OutlineKeyed(p, kInk);
  return p;
}
