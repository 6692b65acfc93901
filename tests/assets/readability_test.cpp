/* readability_test.cpp: what a player must read at a glance in the generated pictures: the
 * select cursor on every icon, hiding nothing of it, the class marks apart from the stage
 * number, the icon classes told apart without their hues, a gap between stacked lines of
 * glyph text, the clear banner over the board alone, every word and mark inside its box, and
 * the unite order tags. Measured in the written files, against the generator's layout table,
 * with the WCAG relative luminance and contrast ratio. */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "assets/pictures/picture_layout.h"
#include "tests/assets/picture_files.h"

namespace {

double Channel(uint8_t v) {
  double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(Pixel p) {
  return 0.2126 * Channel(p.r) + 0.7152 * Channel(p.g) + 0.0722 * Channel(p.b);
}

double Contrast(Pixel a, Pixel b) {
  double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool Same(Pixel a, Pixel b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string Name(Pixel p) {
  std::ostringstream out;
  out << "(" << int(p.r) << "," << int(p.g) << "," << int(p.b) << ")";
  return out.str();
}

/* Each picture read once for the whole run. */
const Bmp& Picture(const std::string& path) {
  static std::map<std::string, Bmp> cache;
  auto found = cache.find(path);
  if (found == cache.end()) found = cache.emplace(path, LoadPicture(path)).first;
  return found->second;
}

Bmp Cut(const Bmp& src, int x, int y, int w, int h) {
  Bmp out;
  out.width = w;
  out.height = h;
  out.bits = src.bits;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.pixels.push_back(src.At(x + i, y + j));
  return out;
}

/* The colour most drawn pixels of a region have. */
Pixel MainColour(const Bmp& bmp, int x0, int y0, int w, int h) {
  std::map<uint32_t, int> counts;
  Pixel best{0, 0, 0};
  int bestCount = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      Pixel p = bmp.At(x, y);
      if (p.Clear()) continue;
      int n = ++counts[uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b];
      if (n > bestCount) bestCount = n, best = p;
    }
  return best;
}

Bmp StageIcon(int stageClass) { return Cut(Picture("select/stage.bmp"), kIconSize * stageClass, 0, kIconSize, kIconSize); }
Bmp IconDigit(int d) { return Cut(Picture("select/nmb.bmp"), 12 * d, 0, 12, 20); }
Bmp TagCell(int k) { return Cut(Picture("select/tag.bmp"), 8 * (k % 10), 16 * (k / 10), 8, 16); }
Bmp GlyphCell(int k) { return Cut(Picture("txt.bmp"), 12 * (k % 10), 16 * (k / 10), 12, 16); }

/* A mask over an icon of the pixels the game draws over it: the two digits of its number
 * and, on the unite screen, the order tag. */
std::vector<bool> CoveredOnIcon() {
  std::vector<bool> covered(kIconSize * kIconSize, false);
  auto cover = [&](const Bmp& b, int ox, int oy) {
    for (int y = 0; y < b.height; ++y)
      for (int x = 0; x < b.width; ++x) {
        int ix = ox + x, iy = oy + y;
        if (!b.At(x, y).Clear() && ix >= 0 && iy >= 0 && ix < kIconSize && iy < kIconSize)
          covered[iy * kIconSize + ix] = true;
      }
  };
  for (int d = 0; d < 10; ++d) {
    cover(IconDigit(d), kIconTensX, kIconDigitY);
    cover(IconDigit(d), kIconUnitsX, kIconDigitY);
    cover(TagCell(d), kTagTensX, kTagY);
    cover(TagCell(10 + d), kTagUnitsX, kTagY);
  }
  return covered;
}

/* ---- What lies on and around the selected icon. ---- */

/* Pixels in icon coordinates: the icon's top-left pixel is (0, 0). */
struct Spot {
  int x, y;
};
using Spots = std::vector<Spot>;

/* The pixels a picture draws (all but pure black) when the game draws it at (ox, oy) over
 * the icon. */
Spots DrawnPixels(const Bmp& b, int ox, int oy) {
  Spots drawn;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x)
      if (!b.At(x, y).Clear()) drawn.push_back({ox + x, oy + y});
  return drawn;
}

/* The pixels of a stage icon that its class mark takes, outline included. The open icon
 * wears no mark, so its colours tell which part of the plain icon each pixel belongs to (the
 * ink rim, the light and the dark bevel, the face); on another icon, a pixel unlike the colour
 * most of its part has belongs to the mark. */
Spots MarkPixels(int stageClass) {
  Bmp plain = StageIcon(1), icon = StageIcon(stageClass);
  auto key = [](Pixel p) { return uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b; };
  std::map<uint32_t, std::map<uint32_t, int>> partColours;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) ++partColours[key(plain.At(x, y))][key(icon.At(x, y))];
  std::map<uint32_t, uint32_t> partColour;
  for (const auto& part : partColours) {
    int most = 0;
    for (const auto& colour : part.second)
      if (colour.second > most) most = colour.second, partColour[part.first] = colour.first;
  }
  Spots mark;
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x)
      if (key(icon.At(x, y)) != partColour[key(plain.At(x, y))]) mark.push_back({x, y});
  return mark;
}

/* The classes that wear a mark: closed, cleared above par, cleared at or under par. */
const int kMarkedClasses[] = {0, 2, 3};

/* Everything of both digits of a stage number, whatever the digits are. */
Spots NumberInk() {
  Spots ink;
  for (int d = 0; d < 10; ++d)
    for (int x : {kIconTensX, kIconUnitsX})
      for (Spot s : DrawnPixels(IconDigit(d), x, kIconDigitY)) ink.push_back(s);
  return ink;
}

bool Within(const Spots& spots, Spot s) {
  return std::any_of(spots.begin(), spots.end(), [&](Spot t) { return t.x == s.x && t.y == s.y; });
}

/* The selected icon shows whole, and so does what stands beside it: no pixel of what the game
 * draws before the cursor (the class mark, on every class the grid shows; either digit of the
 * number; the page arrows above the first row and below the last) lies under a drawn pixel of
 * the cursor. The unite screen's order tags are drawn after the cursor, over it. */
TEST(ReadabilityTest, SelectCursorHidesNothingOfTheSelectedIcon) {
  Spots cursor = DrawnPixels(Picture("select/csr.bmp"), kIconCursorOffset, kIconCursorOffset);
  ASSERT_FALSE(cursor.empty());
  struct Part {
    std::string what;
    Spots pixels;
  };
  std::vector<Part> parts;
  for (int k : kMarkedClasses)
    parts.push_back({"the mark of icon " + std::to_string(k), MarkPixels(k)});
  for (int d = 0; d < 10; ++d) {
    Bmp digit = IconDigit(d);
    parts.push_back({"tens digit " + std::to_string(d), DrawnPixels(digit, kIconTensX, kIconDigitY)});
    parts.push_back({"units digit " + std::to_string(d), DrawnPixels(digit, kIconUnitsX, kIconDigitY)});
  }
  const Bmp& arrows = Picture("select/arrow.bmp");
  const Bmp earlier = Cut(arrows, 0, 0, 224, 32), later = Cut(arrows, 0, 32, 224, 32);
  const int lastRowY = kGridY + kGridPitch * (kGridSide - 1);
  for (int c = 0; c < kGridSide; ++c) {
    int x = kArrowX - (kGridX + kGridPitch * c);
    std::string column = " over column " + std::to_string(c);
    parts.push_back({"the earlier-page arrow" + column, DrawnPixels(earlier, x, kArrowUpY - kGridY)});
    parts.push_back({"the later-page arrow" + column, DrawnPixels(later, x, kArrowDownY - lastRowY)});
  }
  for (const Part& part : parts) {
    int hidden = 0;
    Spot first{};
    for (Spot s : part.pixels)
      if (Within(cursor, s) && hidden++ == 0) first = s;
    EXPECT_EQ(hidden, 0) << part.what << ": " << hidden << " of its " << part.pixels.size()
                         << " pixels lie under the cursor, the first at " << first.x << ","
                         << first.y;
  }
}

/* Each class mark stands apart from the stage number, with a pixel of space at least between
 * it and the ink of any digit in either place, and the unite screen's order tag leaves it
 * uncovered. */
TEST(ReadabilityTest, IconMarksStandApartFromTheNumberAndTheTag) {
  Spots number = NumberInk(), tag;
  for (int t = 0; t < 20; ++t)
    for (Spot s : DrawnPixels(TagCell(t), t < 10 ? kTagTensX : kTagUnitsX, kTagY)) tag.push_back(s);
  for (int k : kMarkedClasses) {
    Spots mark = MarkPixels(k);
    ASSERT_GE(mark.size(), 24u) << "icon " << k << " wears no mark";
    int gap = kIconSize;
    Spot at{};
    for (Spot m : mark)
      for (Spot n : number) {
        int space = std::max(std::abs(m.x - n.x), std::abs(m.y - n.y)) - 1;
        if (space < gap) gap = space, at = m;
      }
    EXPECT_GE(gap, 1) << "the mark of icon " << k << " comes within " << gap
                      << " pixels of the number's ink at " << at.x << "," << at.y;
    int covered = 0;
    for (Spot m : mark) covered += Within(tag, m);
    EXPECT_EQ(covered, 0) << "the order tag covers " << covered << " pixels of the mark of icon "
                          << k;
  }
}

/* The select cursor's frame colour stands out on the face of every stage icon it is drawn
 * over: the select screen's four classes, the create list's and unite screen's first three. */
TEST(ReadabilityTest, SelectCursorStandsOutOnEveryIconClass) {
  const Bmp& cursor = Picture("select/csr.bmp");
  ASSERT_EQ(cursor.width, kCursorSize);
  Pixel frame = MainColour(cursor, 0, 0, kCursorSize, kCursorSize);
  for (int k = 0; k < 4; ++k) {
    Bmp icon = StageIcon(k);
    Pixel face = MainColour(icon, 0, 0, kIconSize, kIconSize);
    EXPECT_GE(Contrast(frame, face), 3.0)
        << "cursor " << Name(frame) << " on icon " << k << " " << Name(face);
  }
}

/* The cursor reads as a frame around the icon: a closed ring of its main colour, a ring of a
 * contrasting colour inside it that parts it from whatever icon lies beneath, and nothing
 * over the icon's face, where the number and the mark are. */
TEST(ReadabilityTest, SelectCursorIsAFrameAroundTheIcon) {
  const Bmp& cursor = Picture("select/csr.bmp");
  ASSERT_EQ(cursor.width, kCursorSize);
  Pixel frame = MainColour(cursor, 0, 0, kCursorSize, kCursorSize);
  auto depth = [](int x, int y) { return std::min({x, y, kCursorSize - 1 - x, kCursorSize - 1 - y}); };
  /* The icon's face starts three pixels inside the icon, the icon two inside the cursor. */
  const int faceDepth = 3 - kIconCursorOffset;
  int ring = -1, innerLine = -1;
  for (int d = 0; d < faceDepth; ++d) {
    bool allFrame = true, allParting = true;
    for (int y = 0; y < kCursorSize; ++y)
      for (int x = 0; x < kCursorSize; ++x) {
        if (depth(x, y) != d) continue;
        Pixel p = cursor.At(x, y);
        allFrame = allFrame && Same(p, frame);
        allParting = allParting && !p.Clear() && Contrast(p, frame) >= 3.0;
      }
    if (allFrame && ring < 0) ring = d;
    if (allParting && ring >= 0 && d > ring) innerLine = d;
  }
  EXPECT_GE(ring, 0) << "no closed ring of the cursor's colour " << Name(frame);
  EXPECT_GT(innerLine, ring) << "no contrasting line inside the cursor's ring";
  for (int y = 0; y < kCursorSize; ++y)
    for (int x = 0; x < kCursorSize; ++x)
      if (depth(x, y) >= faceDepth) {
        ASSERT_TRUE(cursor.At(x, y).Clear()) << "the cursor covers the icon's face at " << x << "," << y;
      }
}

/* Each pair of icon classes differs in lightness (3:1 or more) over a mark-sized patch that
 * the number and the tag leave uncovered, so a player who cannot tell the hues apart still
 * tells open from cleared from cleared at or under par. */
TEST(ReadabilityTest, IconClassesDifferByMoreThanHue) {
  std::vector<bool> covered = CoveredOnIcon();
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      Bmp ia = StageIcon(a), ib = StageIcon(b);
      int differ = 0;
      for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x)
          if (!covered[y * kIconSize + x] && Contrast(ia.At(x, y), ib.At(x, y)) >= 3.0) ++differ;
      EXPECT_GE(differ, 24) << "icons " << a << " and " << b << " differ in lightness at only "
                            << differ << " uncovered pixels";
    }
}

/* Glyph text stacked 32 pixels apart at scale 2 (the play header, the select plate) keeps a
 * gap: every glyph leaves the same edge row of its cell empty. */
TEST(ReadabilityTest, GlyphsLeaveAnEdgeRowEmpty) {
  int emptyTop = 16, emptyBottom = 16;
  for (int k = 0; k < 40; ++k) {
    Bmp cell = GlyphCell(k);
    int first = 16, last = -1;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 12; ++x)
        if (!cell.At(x, y).Clear()) first = std::min(first, y), last = std::max(last, y);
    ASSERT_GE(last, 0) << "glyph " << k << " is empty";
    emptyTop = std::min(emptyTop, first);
    emptyBottom = std::min(emptyBottom, 15 - last);
  }
  EXPECT_TRUE(emptyTop >= 1 || emptyBottom >= 1)
      << "some glyph uses the top row and some the bottom row of its cell";
  EXPECT_GE(kGlyphScale * (emptyTop + emptyBottom), 2) << "stacked lines touch";
}

/* The clear picture lies over the board only: drawn at (160, 176), nothing of it reaches the
 * side panel right of the board. */
TEST(ReadabilityTest, ClearPictureLiesOverTheBoardOnly) {
  const Bmp& clear = Picture("puzzle/clear.bmp");
  ASSERT_EQ(clear.width, kClearWidth);
  ASSERT_EQ(clear.height, kClearHeight);
  int drawn = 0;
  for (int y = 0; y < clear.height; ++y)
    for (int x = 0; x < clear.width; ++x) {
      if (clear.At(x, y).Clear()) continue;
      ++drawn;
      int sx = kClearX + x, sy = kClearY + y;
      ASSERT_TRUE(sx >= kBoardX && sx < kBoardX + kBoardSize && sy >= kBoardY &&
                  sy < kBoardY + kBoardSize)
          << "the clear picture's pixel " << x << "," << y << " lands off the board at " << sx
          << "," << sy;
    }
  EXPECT_GT(drawn, clear.width * clear.height / 2) << "the banner is mostly missing";
}

/* The unite order tag stands beside the slot number, never on it, and reads: light digits on
 * a background in 7:1 contrast, with a column between the tens and the units digit. */
TEST(ReadabilityTest, OrderTagsAreLegibleAndLeaveTheSlotNumberUncovered) {
  for (int d = 0; d < 10; ++d)
    for (int t = 0; t < 20; ++t) {
      Bmp digit = IconDigit(d), tag = TagCell(t);
      int tagX = t < 10 ? kTagTensX : kTagUnitsX;
      for (int digitX : {kIconTensX, kIconUnitsX})
        for (int y = 0; y < tag.height; ++y)
          for (int x = 0; x < tag.width; ++x) {
            int dx = tagX + x - digitX, dy = kTagY + y - kIconDigitY;
            if (tag.At(x, y).Clear() || dx < 0 || dy < 0 || dx >= digit.width || dy >= digit.height) continue;
            ASSERT_TRUE(digit.At(dx, dy).Clear())
                << "tag cell " << t << " covers digit " << d << " of the slot number at tag pixel "
                << x << "," << y;
          }
    }
  /* The digit pixels of a tag cell: those in 7:1 contrast with the cell's main colour. */
  int tensRight = -1, unitsLeft = 8;
  for (int t = 0; t < 20; ++t) {
    Bmp tag = TagCell(t);
    Pixel back = MainColour(tag, 0, 0, 8, 16);
    int digitPixels = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 8; ++x) {
        Pixel p = tag.At(x, y);
        if (Contrast(p, back) < 7.0 || Luminance(p) < Luminance(back)) continue;
        ++digitPixels;
        if (t < 10) tensRight = std::max(tensRight, x);
        else unitsLeft = std::min(unitsLeft, x);
      }
    EXPECT_GE(digitPixels, 12) << "tag cell " << t << " shows no digit in 7:1 contrast on "
                               << Name(back);
  }
  EXPECT_GE(kTagUnitsX + unitsLeft - (kTagTensX + tensRight) - 1, 1)
      << "the tens and units digits of a tag touch";
}

/* ---- Words and marks inside their boxes. ---- */

/* A picture, or a cell of one, as the game draws it over a box's picture. */
struct Draw {
  std::string what;
  Bmp picture;
  int x, y;
  int scale;
};

Draw Whole(const std::string& path, int x, int y) { return {path, Picture(path), x, y, 1}; }

Draw CellOf(const std::string& path, int cx, int cy, int w, int h, int x, int y) {
  std::ostringstream what;
  what << path << " cell at " << cx << "," << cy;
  return {what.str(), Cut(Picture(path), cx, cy, w, h), x, y, 1};
}

/* Glyph text as the game draws it; '#' stands for every digit in turn. */
void AddText(std::vector<Draw>& draws, const std::string& text, int x, int y) {
  static const std::string kChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:./%";
  for (size_t i = 0; i < text.size(); ++i) {
    std::string shown = text[i] == '#' ? "0123456789" : std::string(1, text[i]);
    for (char c : shown) {
      size_t k = kChars.find(c);
      if (c == ' ' || k == std::string::npos) continue;
      draws.push_back({"\"" + text + "\" letter " + c, GlyphCell(static_cast<int>(k)),
                       x + kGlyphAdvance * static_cast<int>(i), y, kGlyphScale});
    }
  }
}

struct BoxCase {
  std::string what;
  std::string base; /* the picture that holds the box */
  LayoutBox box;
  std::vector<Draw> draws;
};

/* Words and marks are the box's own pixels that stand out (3:1) from the box's fill in their
 * row, and the drawn pixels that stand out from what they are drawn over. Every one of them
 * keeps kBoxMargin pixels inside the border, which must be drawn where the table has it. */
void ExpectInsideBox(const BoxCase& c) {
  const Bmp& base = Picture(c.base);
  ASSERT_GT(base.width, 0) << c.base;
  const LayoutBox& b = c.box;
  const int left = b.x + b.frame, top = b.y + b.frame;
  const int right = b.x + b.w - b.frame, bottom = b.y + b.h - b.frame; /* exclusive */
  auto inMargin = [&](int x, int y) {
    return x >= left + kBoxMargin && x < right - kBoxMargin && y >= top + kBoxMargin &&
           y < bottom - kBoxMargin;
  };
  auto onPicture = [&](int x, int y) { return x >= 0 && y >= 0 && x < base.width && y < base.height; };

  /* The border: across the middle of each side on the picture, drawn and unlike the fill. */
  const int midX = b.x + b.w / 2, midY = b.y + b.h / 2;
  struct Side { int x, y, dx, dy; };
  const Side sides[4] = {{midX, b.y, 0, 1}, {midX, b.y + b.h - 1, 0, -1},
                         {b.x, midY, 1, 0}, {b.x + b.w - 1, midY, -1, 0}};
  for (const Side& s : sides) {
    int fx = s.x + s.dx * b.frame, fy = s.y + s.dy * b.frame;
    if (!onPicture(s.x, s.y) || !onPicture(fx, fy)) continue;
    bool unlike = false;
    for (int k = 0; k < b.frame; ++k) {
      Pixel p = base.At(s.x + s.dx * k, s.y + s.dy * k);
      EXPECT_FALSE(p.Clear()) << c.what << ": no border at " << s.x + s.dx * k << "," << s.y + s.dy * k;
      unlike = unlike || !Same(p, base.At(fx, fy));
    }
    EXPECT_TRUE(unlike) << c.what << ": the border at " << s.x << "," << s.y << " is the fill's colour";
  }

  int strays = 0;
  std::string first;
  auto stray = [&](const std::string& what, int x, int y) {
    if (strays++ == 0) {
      std::ostringstream out;
      out << what << " at " << x << "," << y;
      first = out.str();
    }
  };
  /* The fill of a row is what most of its margin holds; a rounded border may fill the
   * corners of the margin. */
  const int x0 = std::max(left, 0), x1 = std::min(right, base.width);
  auto inMarginCorner = [&](int x, int y) {
    bool nearSide = x < left + kBoxMargin || x >= right - kBoxMargin;
    bool nearEnd = y < top + kBoxMargin || y >= bottom - kBoxMargin;
    return nearSide && nearEnd;
  };
  for (int y = std::max(top, 0); y < std::min(bottom, base.height); ++y) {
    Bmp row;
    row.height = 1;
    for (int x = x0; x < x1; ++x)
      if (!inMargin(x, y) && !inMarginCorner(x, y)) row.pixels.push_back(base.At(x, y));
    row.width = static_cast<int>(row.pixels.size());
    Pixel fill = MainColour(row, 0, 0, row.width, 1);
    for (int x = x0; x < x1; ++x)
      if (!inMargin(x, y) && !inMarginCorner(x, y) && Contrast(base.At(x, y), fill) >= 3.0)
        stray(c.base + " itself (on " + Name(fill) + ")", x, y);
  }
  for (const Draw& d : c.draws)
    for (int y = 0; y < d.picture.height * d.scale; ++y)
      for (int x = 0; x < d.picture.width * d.scale; ++x) {
        Pixel p = d.picture.At(x / d.scale, y / d.scale);
        int sx = d.x + x, sy = d.y + y;
        if (p.Clear() || !onPicture(sx, sy)) continue;
        if (!inMargin(sx, sy) && Contrast(p, base.At(sx, sy)) >= 3.0) stray(d.what, sx, sy);
      }
  EXPECT_EQ(strays, 0) << c.what << ": " << strays << " pixels of words or marks within "
                       << kBoxMargin << " pixels of the border, the first of " << first;
}

LayoutBox Shifted(LayoutBox b, int dx, int dy) {
  b.x += dx;
  b.y += dy;
  return b;
}

std::vector<BoxCase> MenuCases() {
  struct Menu { const char* path; int items; };
  const Menu kMenus[] = {{"list/title.bmp", 5}, {"list/puzzle.bmp", 3}, {"list/select.bmp", 4},
                         {"list/create.bmp", 4}, {"list/unite.bmp", 2}};
  std::vector<BoxCase> cases;
  for (const Menu& m : kMenus) {
    BoxCase c{std::string("menu ") + m.path, m.path, {0, 0, kMenuWidth, kMenuRow * m.items, kMenuFrame}, {}};
    for (int i = 0; i < m.items; ++i)
      c.draws.push_back(Whole("list/csr.bmp", kMenuCursorX, kMenuCursorY + kMenuRow * i));
    cases.push_back(c);
  }
  return cases;
}

std::vector<BoxCase> SettingCases() {
  std::vector<BoxCase> cases;
  BoxCase panel{"settings rows", "setting/back.bmp", kSettingPanel, {}};
  for (int row = 0; row < 5; ++row) {
    int y = kSettingRowY + kSettingRowHeight * row;
    panel.draws.push_back(CellOf("setting/list.bmp", 0, 32 * row, 240, 32, kSettingLabelX, y));
    panel.draws.push_back(Whole("setting/csr.bmp", kSettingCursorX, y));
    for (int k = 0; row < 2 && k < 10; ++k)
      panel.draws.push_back(Whole("setting/gauge.bmp", kSettingValueX + kVolumeStepPitch * k, y));
    for (int i = 0; row >= 2 && row < 4 && i < 2; ++i) {
      panel.draws.push_back(Whole("setting/act.bmp", kSettingValueX + kChoicePitch * i, y));
      AddText(panel.draws, "##", kChoiceNumberX + kChoicePitch * i, y);
      BoxCase slot{"the slot of music number " + std::to_string(i), "setting/back.bmp",
                   Shifted(kChoiceSlot, kSettingValueX + kChoicePitch * i, y), {}};
      AddText(slot.draws, "##", kChoiceNumberX + kChoicePitch * i, y);
      cases.push_back(slot);
    }
  }
  cases.push_back(panel);
  BoxCase highlight{"the music choice highlight", "setting/act.bmp", kChoiceBox, {}};
  AddText(highlight.draws, "##", kChoiceNumberX - kSettingValueX, 0);
  cases.push_back(highlight);
  cases.push_back({"settings help", "setting/back.bmp", kSettingHelpPanel, {}});
  BoxCase title{"settings title", "setting/back.bmp", kTitleBand, {}};
  AddText(title.draws, "SETTING", kTitleX, kTitleY);
  cases.push_back(title);
  return cases;
}

std::vector<BoxCase> PlayCases() {
  BoxCase plate{"play header", "puzzle/back.bmp", kCounterPlate, {}};
  const char* const kLabels[kHeaderRows] = {"  NO.", "STEP:", "TIME:"};
  for (int row = 0; row < kHeaderRows; ++row) {
    AddText(plate.draws, kLabels[row], kHeaderX, 32 * row);
    AddText(plate.draws, "###", kHeaderNumberX, 32 * row);
  }
  return {plate, {"play legend", "puzzle/back.bmp", kLegendPanel, {}},
          {"clear banner", "puzzle/clear.bmp", kClearBanner, {}}};
}

std::vector<BoxCase> SelectCases() {
  BoxCase title{"select title", "select/back.bmp", kTitleBand, {}};
  for (const char* text : {"PUZZLE MODE", "CREATE MODE", "EXTRA MODE"}) AddText(title.draws, text, kTitleX, kTitleY);
  BoxCase plate{"select plate", "select/back.bmp", kSelectPlate, {}};
  AddText(plate.draws, "  NO.###", kSelectNumberX, kSelectNumberY);
  AddText(plate.draws, "STEP:###", kSelectNumberX, kSelectStepY);
  AddText(plate.draws, "###/###", kSelectBestX, kSelectBestY);
  plate.draws.push_back(Whole("select/star.bmp", kSelectStarX, kSelectBestY));
  plate.draws.push_back(CellOf("select/arrow.bmp", 0, 0, 224, 32, kArrowX, kArrowUpY));
  plate.draws.push_back(CellOf("select/arrow.bmp", 0, 32, 224, 32, kArrowX, kArrowDownY));
  for (int r = 0; r < kGridSide; ++r)
    for (int c = 0; c < kGridSide; ++c) {
      int x = kGridX + kGridPitch * c, y = kGridY + kGridPitch * r;
      for (int k = 0; k < 4; ++k) plate.draws.push_back(CellOf("select/stage.bmp", 32 * k, 0, 32, 32, x, y));
      for (int d = 0; d < 10; ++d) {
        plate.draws.push_back(CellOf("select/nmb.bmp", 12 * d, 0, 12, 20, x + kIconTensX, y + kIconDigitY));
        plate.draws.push_back(CellOf("select/nmb.bmp", 12 * d, 0, 12, 20, x + kIconUnitsX, y + kIconDigitY));
        plate.draws.push_back(CellOf("select/tag.bmp", 8 * d, 0, 8, 16, x + kTagTensX, y + kTagY));
        plate.draws.push_back(CellOf("select/tag.bmp", 8 * d, 16, 8, 16, x + kTagUnitsX, y + kTagY));
      }
      plate.draws.push_back(Whole("select/csr.bmp", x + kIconCursorOffset, y + kIconCursorOffset));
    }
  BoxCase footer{"select footer", "select/back.bmp", kSelectFooter, {}};
  for (int k = 0; k < 3; ++k) footer.draws.push_back(CellOf("select/gauge.bmp", 0, 32 * k, 204, 32, kGaugeX, kGaugeY));
  AddText(footer.draws, "###%", kPercentX, kPercentY);
  AddText(footer.draws, "UNITE", kUniteCaptionX, kUniteCaptionY);
  std::vector<BoxCase> cases = {title, plate, footer};
  for (int k = 0; k < 3; ++k)
    cases.push_back({"error card " + std::to_string(k), "select/error.bmp", Shifted(kErrorCard, 0, 336 * k), {}});
  return cases;
}

std::vector<BoxCase> ManualCases() {
  std::vector<BoxCase> cases;
  for (int page = 0; page < 5; ++page) {
    std::string path = "manual/0" + std::to_string(page) + ".bmp";
    cases.push_back({path + " text panel", path, kManualPanel, {}});
    cases.push_back({path + " title", path, kManualTitleBand, {}});
  }
  return cases;
}

TEST(ReadabilityTest, MenuWordsStayInsideTheirBox) {
  for (const BoxCase& c : MenuCases()) ExpectInsideBox(c);
}

TEST(ReadabilityTest, SettingValuesAndVolumeStepsStayInsideTheirBoxes) {
  for (const BoxCase& c : SettingCases()) ExpectInsideBox(c);
}

TEST(ReadabilityTest, PlayHeaderLegendAndClearBannerStayInsideTheirBoxes) {
  for (const BoxCase& c : PlayCases()) ExpectInsideBox(c);
}

TEST(ReadabilityTest, SelectTextsIconsAndCardsStayInsideTheirBoxes) {
  for (const BoxCase& c : SelectCases()) ExpectInsideBox(c);
}

TEST(ReadabilityTest, ManualWordsStayInsideTheirPanels) {
  for (const BoxCase& c : ManualCases()) ExpectInsideBox(c);
}

}  // namespace
