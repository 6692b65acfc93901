/* pictures_test.cpp: the generated pictures: sizes, cells, transparency, look, loading. */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/platform.h"
#include "tests/assets/picture_files.h"

// The window icon's BMP bytes and their length, linked into the program; the last test reads them
// as a BMP and loads them through SDL.
extern const unsigned char kWindowIconBmp[];
extern const uint32_t kWindowIconBmpSize;

namespace {

/* Every picture the game loads, with its size and, for a cut picture, the cells the game
 * asks for (count, cells a row, rows, cell width and height); count 0 for a single picture. */
struct PictureLayout {
  const char* path;
  int width, height;
  int count, perRow, rows, cellWidth, cellHeight;
};

// For a cut picture, width must equal perRow times cellWidth and height the used rows times
// cellHeight; rows is passed only to the game's loader. txt.bmp: 40 cells, 10 a row, gives 4 used
// rows of 16, so 64 high, though rows is 7.
const PictureLayout kPictures[] = {
    {"txt.bmp", 120, 64, 40, 10, 7, 12, 16},
    {"title/back.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"title/press.bmp", 348, 32, 0, 0, 0, 0, 0},
    {"manual/00.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"manual/01.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"manual/02.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"manual/03.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"manual/04.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"setting/back.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"setting/csr.bmp", 24, 32, 0, 0, 0, 0, 0},
    {"setting/act.bmp", 80, 32, 0, 0, 0, 0, 0},
    {"setting/gauge.bmp", 24, 32, 0, 0, 0, 0, 0},
    {"setting/list.bmp", 240, 160, 5, 1, 5, 240, 32},
    {"puzzle/base.bmp", 256, 32, 8, 8, 1, 32, 32},
    {"puzzle/mbase.bmp", 240, 24, 10, 10, 1, 24, 24},
    {"puzzle/player.bmp", 128, 64, 8, 4, 2, 32, 32},
    {"puzzle/back.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"puzzle/cCsr.bmp", 32, 32, 0, 0, 0, 0, 0},
    {"puzzle/clear.bmp", 320, 128, 0, 0, 0, 0, 0},
    {"list/csr.bmp", 16, 16, 0, 0, 0, 0, 0},
    {"list/title.bmp", 256, 160, 0, 0, 0, 0, 0},
    {"list/puzzle.bmp", 256, 96, 0, 0, 0, 0, 0},
    {"list/select.bmp", 256, 128, 0, 0, 0, 0, 0},
    {"list/create.bmp", 256, 128, 0, 0, 0, 0, 0},
    {"list/unite.bmp", 256, 64, 0, 0, 0, 0, 0},
    {"select/stage.bmp", 128, 32, 4, 4, 1, 32, 32},
    {"select/nmb.bmp", 120, 20, 10, 10, 1, 12, 20},
    {"select/arrow.bmp", 224, 64, 2, 1, 2, 224, 32},
    {"select/error.bmp", 336, 1008, 3, 1, 3, 336, 336},
    {"select/gauge.bmp", 204, 96, 3, 1, 3, 204, 32},
    {"select/tag.bmp", 80, 32, 20, 10, 2, 8, 16},
    {"select/back.bmp", 640, 480, 0, 0, 0, 0, 0},
    {"select/csr.bmp", 36, 36, 0, 0, 0, 0, 0},
    {"select/star.bmp", 16, 32, 0, 0, 0, 0, 0},
};

TEST(PicturesTest, EveryFileIsA24BitBmpOfItsExactSize) {
  for (const PictureLayout& layout : kPictures) {
    Bmp bmp = LoadPicture(layout.path);
    // ASSERT stops at the first file that is not 24-bit, since a failed read leaves width and
    // height 0 and the checks below would only repeat the failure.
    ASSERT_EQ(bmp.bits, 24) << layout.path;
    EXPECT_EQ(bmp.width, layout.width) << layout.path;
    EXPECT_EQ(bmp.height, layout.height) << layout.path;
    if (layout.count > 0) {
      /* Cut pictures hold their cells edge to edge: the size is cells a row by used rows. */
      int usedRows = (layout.count + layout.perRow - 1) / layout.perRow;
      EXPECT_EQ(bmp.width, layout.perRow * layout.cellWidth) << layout.path;
      EXPECT_EQ(bmp.height, usedRows * layout.cellHeight) << layout.path;
    }
  }
}

TEST(PicturesTest, EveryPictureLoadsThroughTheGamesLoader) {
  // The loaders below need the platform started; EndPlatform runs after every picture is tried.
  ASSERT_EQ(StartPlatform(), 0) << "the SDL backend did not start on the offscreen driver";
  for (const PictureLayout& layout : kPictures) {
    std::string path = kImageDir + layout.path;
    if (layout.count == 0) {
      // LoadImageFile returns -1 when a picture fails to load.
      EXPECT_NE(LoadImageFile(path.c_str(), 0), -1) << layout.path;
      continue;
    }
    // Each handle starts at -1, so a slot the loader leaves unwritten fails the positive-handle
    // check.
    std::vector<ImageHandle> cells(layout.count, -1);
    ASSERT_EQ(LoadImageCells(path.c_str(), layout.count, layout.perRow, layout.rows, layout.cellWidth,
                             layout.cellHeight, cells.data(), 0), 0) << layout.path;
    for (ImageHandle h : cells) EXPECT_GT(h, 0) << layout.path;
  }
  EndPlatform();
}

/* Where pure black (the transparent colour) may and must appear. */
enum Expect { kOpaque, kFullyClear, kClearAndInk };

struct Region {
  const char* path;
  int x, y, w, h;
  Expect expect;
  const char* why;
};

// Each rectangle must lie inside its picture, since At does no range check. The mini-map strip
// shows the split: cells 0 to 7 (x 0 to 191) are opaque, while the start symbols at 192 and 216
// need both clear and drawn pixels.
const Region kRegions[] = {
    {"title/back.bmp", 0, 0, 640, 480, kOpaque, "backgrounds cover the screen"},
    {"setting/back.bmp", 0, 0, 640, 480, kOpaque, "backgrounds cover the screen"},
    {"puzzle/back.bmp", 0, 0, 640, 480, kOpaque, "backgrounds cover the screen"},
    {"select/back.bmp", 0, 0, 640, 480, kOpaque, "backgrounds cover the screen"},
    {"manual/00.bmp", 0, 0, 640, 480, kOpaque, "a manual page hides the page before"},
    {"manual/01.bmp", 0, 0, 640, 480, kOpaque, "a manual page hides the page before"},
    {"manual/02.bmp", 0, 0, 640, 480, kOpaque, "a manual page hides the page before"},
    {"manual/03.bmp", 0, 0, 640, 480, kOpaque, "a manual page hides the page before"},
    {"manual/04.bmp", 0, 0, 640, 480, kOpaque, "a manual page hides the page before"},
    {"puzzle/base.bmp", 0, 0, 256, 32, kOpaque, "board cells are solid"},
    {"puzzle/mbase.bmp", 0, 0, 192, 24, kOpaque, "mini-map cells are solid"},
    {"puzzle/mbase.bmp", 192, 0, 24, 24, kClearAndInk, "start symbol 0 lets its cell show"},
    {"puzzle/mbase.bmp", 216, 0, 24, 24, kClearAndInk, "start symbol 1 lets its cell show"},
    {"puzzle/player.bmp", 0, 0, 2, 2, kFullyClear, "the cell shows around the player"},
    {"puzzle/player.bmp", 12, 12, 8, 8, kOpaque, "the player's body is solid"},
    {"puzzle/player.bmp", 108, 44, 8, 8, kOpaque, "the player's body is solid"},
    {"puzzle/cCsr.bmp", 12, 12, 8, 8, kFullyClear, "the edit cursor's middle shows the cell"},
    {"puzzle/cCsr.bmp", 0, 0, 32, 2, kOpaque, "the edit cursor's frame"},
    {"puzzle/clear.bmp", 16, 16, 256, 96, kOpaque, "the clear banner is solid"},
    {"select/stage.bmp", 0, 0, 128, 32, kOpaque, "stage icons are solid under their numbers"},
    {"select/tag.bmp", 0, 0, 80, 32, kOpaque, "order tags are solid badges"},
    {"select/csr.bmp", 7, 7, 22, 22, kFullyClear, "the icon shows through the select cursor"},
    {"select/csr.bmp", 0, 0, 36, 3, kOpaque, "the select cursor's frame"},
    {"select/error.bmp", 22, 38, 292, 292, kOpaque, "the invalid-stage card"},
    {"select/error.bmp", 22, 374, 292, 292, kOpaque, "the no-stage card"},
    {"select/error.bmp", 22, 710, 292, 292, kOpaque, "the empty-slot card"},
    {"select/gauge.bmp", 0, 9, 204, 14, kOpaque, "the at-or-under-par bar"},
    {"select/gauge.bmp", 0, 41, 204, 14, kOpaque, "the cleared bar"},
    {"select/gauge.bmp", 2, 72, 200, 16, kOpaque, "the gauge back"},
    {"setting/act.bmp", 6, 6, 68, 20, kOpaque, "the music choice highlight"},
    {"setting/gauge.bmp", 2, 6, 13, 20, kOpaque, "a volume step"},
    {"list/title.bmp", 8, 8, 240, 144, kOpaque, "the title menu panel"},
    {"list/puzzle.bmp", 8, 8, 240, 80, kOpaque, "the pause menu panel"},
    {"list/select.bmp", 8, 8, 240, 112, kOpaque, "the create-list menu panel"},
    {"list/create.bmp", 8, 8, 240, 112, kOpaque, "the editor menu panel"},
    {"list/unite.bmp", 8, 8, 240, 48, kOpaque, "the unite menu panel"},
    {"list/csr.bmp", 0, 0, 16, 16, kClearAndInk, "the menu cursor is a shape"},
    {"setting/csr.bmp", 0, 0, 24, 32, kClearAndInk, "the row cursor is a shape"},
    {"title/press.bmp", 0, 0, 348, 32, kClearAndInk, "the prompt lies over the title"},
    {"select/arrow.bmp", 0, 0, 224, 32, kClearAndInk, "the earlier-page arrow"},
    {"select/arrow.bmp", 0, 32, 224, 32, kClearAndInk, "the later-page arrow"},
    {"select/star.bmp", 0, 0, 16, 32, kClearAndInk, "the best star"},
    {"setting/list.bmp", 0, 0, 240, 160, kClearAndInk, "the row labels lie over the rows"},
};

TEST(PicturesTest, PureBlackOnlyWhereTransparencyIsMeant) {
  for (const Region& region : kRegions) {
    Bmp bmp = LoadPicture(region.path);
    ASSERT_GT(bmp.width, 0) << region.path;
    // firstX and firstY keep the first pure-black pixel found, row by row, for the failure
    // message.
    int clear = 0, firstX = -1, firstY = -1;
    for (int y = region.y; y < region.y + region.h; ++y)
      for (int x = region.x; x < region.x + region.w; ++x)
        if (bmp.At(x, y).Clear()) {
          // clear++ == 0 holds only for the first clear pixel.
          if (clear++ == 0) firstX = x, firstY = y;
        }
    int all = region.w * region.h;
    switch (region.expect) {
      case kOpaque:
        EXPECT_EQ(clear, 0) << region.path << " (" << region.why << "): pure black at "
                            << firstX << "," << firstY;
        break;
      case kFullyClear:
        EXPECT_EQ(clear, all) << region.path << " (" << region.why << ")";
        break;
      // A shape over a clear ground needs at least one clear pixel and at least one drawn one.
      case kClearAndInk:
        EXPECT_GT(clear, 0) << region.path << " (" << region.why << ")";
        EXPECT_LT(clear, all) << region.path << " (" << region.why << ")";
        break;
    }
  }
}

/* Each glyph shows something, differs from every other glyph, and has a dark outline
 * around its light strokes, so it reads on light and dark backgrounds alike. */
TEST(PicturesTest, GlyphsAreDistinctAndOutlined) {
  Bmp sheet = LoadPicture("txt.bmp");
  ASSERT_EQ(sheet.width, 120);
  std::vector<std::vector<uint8_t>> shapes;
  const char* chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:./%";
  // Glyph k sits at column k%10, row k/10 of 12 by 16 cells: k=23 gives x0 36, y0 32.
  for (int k = 0; k < 40; ++k) {
    int x0 = 12 * (k % 10), y0 = 16 * (k / 10);
    std::vector<uint8_t> shape;
    int light = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 12; ++x) {
        Pixel p = sheet.At(x0 + x, y0 + y);
        // A stroke pixel is one whose Luma exceeds 160; the shape records only light against
        // not-light.
        bool isLight = p.Luma() > 160;
        shape.push_back(isLight);
        if (!isLight) continue;
        ++light;
        static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& s : kSteps) {
          int nx = x + s[0], ny = y + s[1];
          // A stroke pixel on the cell edge ends the test, because part of its outline would fall
          // outside the cell.
          ASSERT_TRUE(nx >= 0 && ny >= 0 && nx < 12 && ny < 16)
              << "glyph " << chars[k] << " touches its cell edge at " << x << "," << y;
          // Every side neighbour of a stroke must be drawn (not pure black); any non-black colour
          // counts as outline.
          EXPECT_FALSE(sheet.At(x0 + nx, y0 + ny).Clear())
              << "glyph " << chars[k] << " has no outline at " << nx << "," << ny;
        }
      }
    // Fewer than six stroke pixels counts as an empty glyph.
    EXPECT_GE(light, 6) << "glyph " << chars[k] << " is empty";
    // Each shape is compared with every earlier one, so every pair of the 40 glyphs is checked
    // once.
    for (size_t j = 0; j < shapes.size(); ++j)
      EXPECT_NE(shapes[j], shape) << "glyphs " << chars[j] << " and " << chars[k] << " look alike";
    shapes.push_back(shape);
  }
}

// Transparent pixels are left out of the mean; an all-clear area gives 0.
double MeanLuma(const Bmp& bmp, int x0, int y0, int w, int h) {
  double sum = 0;
  int n = 0;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      Pixel p = bmp.At(x, y);
      if (p.Clear()) continue;
      sum += p.Luma();
      ++n;
    }
  return n ? sum / n : 0;
}

std::vector<Pixel> CellPixels(const Bmp& bmp, int x0, int y0, int w, int h) {
  std::vector<Pixel> out;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) out.push_back(bmp.At(x, y));
  return out;
}

// Compares element by element over a; callers pass two cells of the same size, so b is never
// shorter.
bool SamePixels(const std::vector<Pixel>& a, const std::vector<Pixel>& b) {
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

/* Cells of one picture that must all tell apart: every cell kind at both sizes, every
 * facing of both colours of the player, the four stage classes, the ten icon digits. */
TEST(PicturesTest, CellsOfACutPictureAreAllDifferent) {
  struct Cut { const char* path; int count, perRow, w, h; };
  const Cut kCuts[] = {
      {"puzzle/base.bmp", 8, 8, 32, 32},   {"puzzle/mbase.bmp", 10, 10, 24, 24},
      {"puzzle/player.bmp", 8, 4, 32, 32}, {"select/stage.bmp", 4, 4, 32, 32},
      {"select/nmb.bmp", 10, 10, 12, 20},  {"select/tag.bmp", 20, 10, 8, 16},
      {"select/error.bmp", 3, 1, 336, 336}, {"setting/list.bmp", 5, 1, 240, 32},
  };
  for (const Cut& cut : kCuts) {
    Bmp bmp = LoadPicture(cut.path);
    ASSERT_GT(bmp.width, 0) << cut.path;
    std::vector<std::vector<Pixel>> cells;
    for (int k = 0; k < cut.count; ++k)
      cells.push_back(CellPixels(bmp, cut.w * (k % cut.perRow), cut.h * (k / cut.perRow), cut.w, cut.h));
    for (int a = 0; a < cut.count; ++a)
      for (int b = a + 1; b < cut.count; ++b)
        EXPECT_FALSE(SamePixels(cells[a], cells[b])) << cut.path << ": cells " << a << " and " << b;
  }
}

/* Colour 0 is the light one and colour 1 the dark one, wherever a picture shows both. */
TEST(PicturesTest, ColourZeroIsLighterThanColourOne) {
  struct Pair { const char* path; int x0, y0, x1, y1, w, h; };
  // Each entry holds the colour 0 area at x0,y0 and the colour 1 area at x1,y1, both w by h;
  // base.bmp places the two colours of a kind side by side, the player sheet puts them in rows 0
  // and 1.
  const Pair kPairs[] = {
      {"puzzle/base.bmp", 0, 0, 32, 0, 32, 32},     /* movable tiles */
      {"puzzle/base.bmp", 64, 0, 96, 0, 32, 32},    /* floors */
      {"puzzle/base.bmp", 192, 0, 224, 0, 32, 32},  /* goals */
      {"puzzle/mbase.bmp", 0, 0, 24, 0, 24, 24},
      {"puzzle/mbase.bmp", 48, 0, 72, 0, 24, 24},
      {"puzzle/mbase.bmp", 192, 0, 216, 0, 24, 24}, /* start symbols */
      {"puzzle/player.bmp", 0, 0, 0, 32, 128, 32},  /* player rows */
  };
  for (const Pair& p : kPairs) {
    Bmp bmp = LoadPicture(p.path);
    ASSERT_GT(bmp.width, 0) << p.path;
    // The light side must beat the dark by more than 40 Luma units, not merely be lighter.
    EXPECT_GT(MeanLuma(bmp, p.x0, p.y0, p.w, p.h), MeanLuma(bmp, p.x1, p.y1, p.w, p.h) + 40)
        << p.path << " at " << p.x0 << "," << p.y0;
  }
}

/* The words of a menu stand in the rows the game puts its cursor on: the cursor of item i
 * is drawn 8 pixels into the picture at y 8 + 32 i, 16 high. */
TEST(PicturesTest, MenuWordsLineUpWithTheCursorRows) {
  struct Menu { const char* path; int items; };
  const Menu kMenus[] = {{"list/title.bmp", 5}, {"list/puzzle.bmp", 3}, {"list/select.bmp", 4},
                         {"list/create.bmp", 4}, {"list/unite.bmp", 2}};
  for (const Menu& menu : kMenus) {
    Bmp bmp = LoadPicture(menu.path);
    // The height must be exactly 32 per item, so the row arithmetic below covers the whole
    // picture.
    ASSERT_EQ(bmp.height, 32 * menu.items) << menu.path;
    // Word pixels are those above 230 in every channel.
    auto white = [&](int x, int y) { Pixel p = bmp.At(x, y); return p.r > 230 && p.g > 230 && p.b > 230; };
    for (int i = 0; i < menu.items; ++i) {
      int inCursorRow = 0, outside = 0;
      // The scan starts at x 28, past the cursor's place at x 8 to 23.
      for (int y = 32 * i; y < 32 * i + 32; ++y)
        for (int x = 28; x < 250; ++x) {
          if (!white(x, y)) continue;
          // For item 2 the cursor row is y 72 to 87; words in y 64 to 67 or 92 to 95 count as
          // straying, while y 68 to 71 and 88 to 91 are allowed.
          if (y >= 8 + 32 * i && y < 24 + 32 * i) ++inCursorRow;
          else if (y < 32 * i + 4 || y >= 32 * i + 28) ++outside;
        }
      EXPECT_GT(inCursorRow, 40) << menu.path << ": no words beside the cursor of item " << i;
      EXPECT_EQ(outside, 0) << menu.path << ": words of item " << i << " stray into the next row";
      // The cursor's own 16 by 16 place must hold no word pixels, or the cursor would be drawn
      // over text.
      for (int y = 8 + 32 * i; y < 24 + 32 * i; ++y)
        for (int x = 8; x < 24; ++x)
          EXPECT_FALSE(white(x, y)) << menu.path << ": the cursor place of item " << i << " is covered";
    }
  }
}

// TOLVI_BUILD_DIR comes from the build; the generator is run from there.
std::string GeneratorPath() { return std::string(TOLVI_BUILD_DIR) + "/assets/pictures/tolvi_pictures_gen"; }

std::string RunGenerator(const std::string& folder) {
  // The folder is wiped and recreated, then the generator gets the image folder and the icon
  // source path as its two arguments; the paths are single-quoted for the shell.
  std::string command = "rm -rf '" + folder + "' && mkdir -p '" + folder + "/image' && '" +
                        GeneratorPath() + "' '" + folder + "/image' '" + folder + "/icon.cpp'";
  // EXPECT rather than ASSERT, so a failed run still reaches the comparisons, which then fail on
  // empty files.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return folder;
}

TEST(PicturesTest, GeneratorWritesTheSameBytesOnEveryRun) {
  // The process id in the name keeps test runs going at the same time from sharing folders.
  std::string base = testing::TempDir() + "tolvi_pictures_" + std::to_string(getpid());
  // Two fresh runs are compared with each other and with the build's own files.
  std::string first = RunGenerator(base + "_a"), second = RunGenerator(base + "_b");
  for (const PictureLayout& layout : kPictures) {
    std::vector<uint8_t> a = ReadBytes(first + "/image/" + layout.path);
    ASSERT_FALSE(a.empty()) << layout.path;
    EXPECT_EQ(a, ReadBytes(second + "/image/" + layout.path)) << layout.path << " differs between runs";
    // The build's pictures must match a fresh run, so stale pictures in the game folder fail here.
    EXPECT_EQ(a, ReadBytes(kImageDir + layout.path)) << layout.path << " differs from the build's";
  }
  std::vector<uint8_t> icon = ReadBytes(first + "/icon.cpp");
  EXPECT_FALSE(icon.empty());
  EXPECT_EQ(icon, ReadBytes(second + "/icon.cpp"));
  // The icon source must match the build's generated window_icon.cpp byte for byte.
  EXPECT_EQ(icon, ReadBytes(std::string(TOLVI_BUILD_DIR) + "/generated/window_icon.cpp"));
  // Both folders are removed once the comparisons have run.
  std::system(("rm -rf '" + first + "' '" + second + "'").c_str());
}

TEST(PicturesTest, WindowIconIsA32By32BmpInTheProgram) {
  // The linked bytes are copied into a vector so ReadBmp and Le can read them.
  std::vector<uint8_t> bytes(kWindowIconBmp, kWindowIconBmp + kWindowIconBmpSize);
  Bmp icon = ReadBmp(bytes);
  ASSERT_EQ(icon.width, 32);
  ASSERT_EQ(icon.height, 32);
  // BMP bytes 2 to 5 hold the file size, which must equal the linked length.
  EXPECT_EQ(Le(bytes, 2, 4), kWindowIconBmpSize) << "the file size in the header";
  // SDL reads the same bytes with its own BMP loader; passing 1 lets SDL close the memory stream.
  SDL_Surface* surface = SDL_LoadBMP_RW(SDL_RWFromConstMem(kWindowIconBmp, kWindowIconBmpSize), 1);
  ASSERT_NE(surface, nullptr) << SDL_GetError();
  EXPECT_EQ(surface->w, 32);
  EXPECT_EQ(surface->h, 32);
  SDL_FreeSurface(surface);
}

}  // namespace
