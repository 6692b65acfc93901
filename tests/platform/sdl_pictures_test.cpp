/* sdl_pictures_test.cpp: pictures loaded from BMP files and drawn into the frame, read back. */
#include <cstdio>
#include <cstring>

#include "tests/platform/sdl_fixture.h"

namespace {

/* A picture as 0xRRGGBB values, row by row from the top. */
struct Picture {
  // rgb holds width * height values, and At indexes it as y * width + x without a bounds check;
  // for kSample (4 x 2), At(1, 1) is rgb[5].
  int width, height;
  std::vector<uint32_t> rgb;
  uint32_t At(int x, int y) const { return rgb[y * width + x]; }
};

// The enum's number also names each file in the transparency test, so the values must stay
// distinct.
enum Flavour { k24BottomUp, k24TopDown, k32AlphaZero, k16Rgb565, k8Palette, k8Rle, k4Palette };

/* Palette of the indexed flavours. Black appears twice, as in many Windows
 * palettes: a colour key on one index misses the other. */
const uint32_t kPalette[] = {0x000000, 0xFF0000, 0x00FF00, 0x010101,
                             0x0000FF, 0x000000, 0xFFFFFF, 0x336699};

// Put16 and Put32 write little-endian as BMP headers need; Put32 writes the low half first, so
// 0x12345678 becomes the bytes 78 56 34 12.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

/* Palette index of a colour; pure black takes index 5 on odd pixels. */
uint8_t IndexOf(uint32_t rgb, int pixel) {
  // The pixel number is y * width + x, so black alternates between index 0 and index 5; in kSample
  // the black at (1, 1) is pixel 5 and takes index 5.
  if (rgb == 0) return pixel % 2 ? 5 : 0;
  for (uint8_t i = 0; i < 8; ++i)
    if (kPalette[i] == rgb) return i;
  // ADD_FAILURE rather than an ASSERT because the function must still return a value; it falls
  // back to index 0.
  ADD_FAILURE() << "colour not in the palette: " << std::hex << rgb;
  return 0;
}

void WriteBmp(const std::string& path, const Picture& p, Flavour f) {
  // Both 24-bit flavours give 24, and both k8Palette and k8Rle give 8.
  int bpp = f == k24BottomUp || f == k24TopDown ? 24 : f == k32AlphaZero ? 32
            : f == k16Rgb565 ? 16 : f == k4Palette ? 4 : 8;
  bool indexed = bpp <= 8;
  std::vector<uint8_t> pixels;
  for (int row = 0; row < p.height; ++row) {
    // A BMP of positive height stores its bottom row first; the top-down flavour keeps picture
    // order and marks itself with a negative height below.
    int y = f == k24TopDown ? row : p.height - 1 - row;
    std::vector<uint8_t> line;
    // RLE8 encoded runs are (count, index) pairs; the pair 0, 0 ends a line and 0, 1 ends the
    // picture on the last row. These rows are not padded to four bytes.
    if (f == k8Rle) { /* one run a pixel, then end of line */
      for (int x = 0; x < p.width; ++x) {
        pixels.push_back(1);
        pixels.push_back(IndexOf(p.At(x, y), y * p.width + x));
      }
      pixels.push_back(0);
      pixels.push_back(row == p.height - 1 ? 1 : 0);
      continue;
    }
    for (int x = 0; x < p.width; ++x) {
      uint32_t c = p.At(x, y);
      uint8_t r = c >> 16, g = (c >> 8) & 0xFF, b = c & 0xFF;
      if (bpp == 24 || bpp == 32) {
        line.insert(line.end(), {b, g, r});
        if (bpp == 32) line.push_back(0); /* all alpha bytes 0: read as opaque */
      } else if (bpp == 16) {
        // 565 keeps the top 5 bits of red, 6 of green and 5 of blue, so 0x010101 packs to 0, which
        // the transparency test accounts for.
        Put16(line, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
      } else if (bpp == 8) {
        line.push_back(IndexOf(c, y * p.width + x));
      } else if (x % 2 == 0) {
        line.push_back(IndexOf(c, y * p.width + x) << 4);
      } else {
        line.back() |= IndexOf(c, y * p.width + x);
      }
    }
    while (line.size() % 4) line.push_back(0);
    // Each row was padded above to a multiple of four bytes: kSample at 24 bits is 12 bytes and
    // needs none, at 4 bits it is 2 bytes padded to 4.
    pixels.insert(pixels.end(), line.begin(), line.end());
  }
  // Indexed files carry a palette of 4 bytes for each of 2^bpp entries (64 bytes at 4 bits, 1024
  // at 8), and 16-bit files carry three 4-byte masks; the pixels start after 14 + 40 header bytes
  // plus these, e.g. 1078 at 8 bits.
  uint32_t extra = indexed ? 4 * (1u << bpp) : bpp == 16 ? 12 : 0;
  uint32_t offset = 14 + 40 + extra;
  std::vector<uint8_t> file = {'B', 'M'};
  // The total file size; the next word is reserved.
  Put32(file, offset + pixels.size());
  Put32(file, 0);
  Put32(file, offset);
  Put32(file, 40);
  Put32(file, p.width);
  // The negated height cast to uint32_t keeps its two's-complement bits, which a reader takes as a
  // negative height.
  Put32(file, f == k24TopDown ? static_cast<uint32_t>(-p.height) : p.height);
  Put16(file, 1);
  Put16(file, bpp);
  // Compression 1 is RLE8, 3 is bit fields (the masks written below), 0 is none.
  Put32(file, f == k8Rle ? 1 : bpp == 16 ? 3 : 0);
  Put32(file, pixels.size());
  // Resolution in pixels per metre, for both axes.
  Put32(file, 2835);
  Put32(file, 2835);
  // Colours used is the full palette size for indexed files, 0 otherwise; important colours is 0.
  Put32(file, indexed ? 1u << bpp : 0);
  Put32(file, 0);
  if (bpp == 16) {
    // These masks match the 565 packing of the pixels above.
    Put32(file, 0xF800);
    Put32(file, 0x07E0);
    Put32(file, 0x001F);
  }
  for (uint32_t i = 0; indexed && i < (1u << bpp); ++i) {
    // Entries past the eight defined colours are grey; IndexOf returns only 0 to 7, so no pixel
    // refers to them.
    uint32_t c = i < 8 ? kPalette[i] : 0x808080;
    // Palette entries are stored blue, green, red, then a zero byte.
    file.insert(file.end(), {uint8_t(c & 0xFF), uint8_t((c >> 8) & 0xFF), uint8_t(c >> 16), 0});
  }
  file.insert(file.end(), pixels.begin(), pixels.end());
  FILE* out = fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  fwrite(file.data(), 1, file.size(), out);
  fclose(out);
}

void WriteText(const std::string& path, const std::string& text) {
  FILE* out = fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  fwrite(text.data(), 1, text.size(), out);
  fclose(out);
}

// Every picture test starts on a frame of this colour, so a pixel left undrawn, keyed or clipped,
// reads back as kBackground; its channels 32, 64, 200 enter the blend numbers below.
const uint32_t kBackground = 0x2040C8;

class SdlPictureTest : public SdlPlatformTest {
 protected:
  void SetUp() override {
    SdlPlatformTest::SetUp();
    ASSERT_EQ(FillFrameForTesting(kBackground), 0);
  }
  /* The frame's colour at (x, y), as 0xRRGGBB. */
  uint32_t Pixel(int x, int y) {
    // The frame is read once and cached; after more drawing Reread must be called, or Pixel
    // returns the old pixels. The buffer assumes a 640 x 480 frame.
    if (frame.empty()) {
      frame.resize(640 * 480);
      EXPECT_EQ(ReadFramePixelsForTesting(frame.data()), 0);
    }
    return frame[y * 640 + x] & 0xFFFFFF;
  }
  void Reread() { frame.clear(); }
  /* Every pixel of the w x h area at (x, y) is `expect(i, j)`. */
  template <class F>
  void ExpectArea(int x, int y, int w, int h, F expect, const char* what) {
    // compareMask is applied to both the read pixel and the expected one.
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        EXPECT_EQ(Pixel(x + i, y + j) & compareMask, expect(i, j) & compareMask)
            << what << ": pixel " << i << "x" << j << " at " << x + i << "," << y + j;
  }

  std::vector<uint32_t> frame;
  uint32_t compareMask = 0xFFFFFF; /* the colour bits a picture format keeps */
};

/* 4 x 2: pure black (from both palette blacks), colours, and a near black
 * that must stay drawn. */
const Picture kSample = {4, 2, {0x000000, 0xFF0000, 0x00FF00, 0x010101,
                                0x0000FF, 0x000000, 0xFFFFFF, 0x000000}};

// Each flavour draws kSample twice, with transparency at x 10 and without at x 20, each on its own
// row four pixels below the last.
TEST_F(SdlPictureTest, PureBlackIsTransparentInEveryBmpFlavour) {
  struct Case {
    Flavour flavour;
    const char* name;
  } cases[] = {{k24BottomUp, "24-bit"}, {k24TopDown, "24-bit top-down"},
               {k32AlphaZero, "32-bit, alpha 0"}, {k16Rgb565, "16-bit 565"},
               {k8Palette, "8-bit, black twice"}, {k8Rle, "8-bit RLE"},
               {k4Palette, "4-bit"}};
  int y = 10;
  for (const Case& c : cases) {
    std::string path = Path(std::string("sample") + std::to_string(c.flavour) + ".bmp");
    WriteBmp(path, kSample, c.flavour);
    ImageHandle h = LoadImageFile(path.c_str(), 0);
    ASSERT_GT(h, 0) << c.name;
    EXPECT_EQ(BlitImage(10, y, h, 1), 0);
    EXPECT_EQ(BlitImage(20, y, h, 0), 0);
    Reread();
    // 0xF8FCF8 keeps only the 5, 6 and 5 bits that 565 stores.
    compareMask = c.flavour == k16Rgb565 ? 0xF8FCF8 : 0xFFFFFF;
    ExpectArea(10, y, 4, 2, [&](int i, int j) {
      uint32_t want = kSample.At(i, j);
      /* 565 has no room for (1, 1, 1): it is stored as black, and keyed */
      if (c.flavour == k16Rgb565 && want == 0x010101) want = 0;
      // With transparency a pure black pixel shows the background beneath.
      return want == 0 ? kBackground : want;
    }, c.name);
    ExpectArea(20, y, 4, 2, [&](int i, int j) {  /* without transparency black is drawn */
      uint32_t want = kSample.At(i, j);
      return c.flavour == k16Rgb565 && want == 0x010101 ? 0u : want;
    }, c.name);
    y += 4;
  }
}

TEST_F(SdlPictureTest, BlendAlphaAndBrightnessMixWithWhatIsBeneath) {
  WriteBmp(Path("mix.bmp"), {2, 1, {0xFF0000, 0x000000}}, k24BottomUp);
  WriteBmp(Path("white.bmp"), {1, 1, {0xFFFFFF}}, k24BottomUp);
  ImageHandle red = LoadImageFile(Path("mix.bmp").c_str(), 0);
  ImageHandle white = LoadImageFile(Path("white.bmp").c_str(), 0);
  ASSERT_GT(red, 0);
  ASSERT_GT(white, 0);
  // At 128 red over the background gives (255*128 + 32*127)/255 = 144, 64*127/255 = 32 and
  // 200*127/255 = 100.
  SetBlendAlpha(1, 128);
  BlitImage(0, 0, red, 1);
  BlitImage(0, 1, red, 0);
  SetBlendAlpha(0, 0);
  BlitImage(0, 2, red, 1);
  SetDrawBrightness(128, 255, 64);
  BlitImage(0, 3, white, 1);
  SetDrawBrightness(255, 255, 255);

  auto near = [](uint32_t got, int r, int g, int b) {
    int d[3] = {int(got >> 16) - r, int((got >> 8) & 0xFF) - g, int(got & 0xFF) - b};
    for (int v : d)
      if (v < -2 || v > 2) return false;
    return true;
  };
  /* red over (32, 64, 200) at 128/255 */
  EXPECT_PRED4(near, Pixel(0, 0), 144, 32, 100);
  EXPECT_EQ(Pixel(1, 0), kBackground) << "black stays transparent while blending";
  EXPECT_PRED4(near, Pixel(0, 1), 144, 32, 100);
  // Black drawn opaque at 128 leaves only 127/255 of the background: (16, 32, 100).
  EXPECT_PRED4(near, Pixel(1, 1), 16, 32, 100) << "opaque black blends like any colour";
  EXPECT_EQ(Pixel(0, 2), 0xFF0000u) << "blending off again";
  // White scaled by 128, 255 and 64 out of 255 per channel gives (128, 255, 64).
  EXPECT_PRED4(near, Pixel(0, 3), 128, 255, 64);
}

/* Opaque pictures and cells are copied without blending, and enlarged cells
 * are scaled once and kept: every way of drawing must still give the pixels
 * of a blended, scaled draw. */
TEST_F(SdlPictureTest, OpaqueAndKeptEnlargementsDrawLikeBlending) {
  /* two 2 x 1 cells: one opaque, one with a keyed pixel */
  WriteBmp(Path("pair.bmp"), {4, 1, {0xFF0000, 0x00FF00, 0x0000FF, 0x000000}}, k24BottomUp);
  ImageHandle cells[2];
  // Two cells of 2 x 1, cut as two columns of one row from the 4 x 1 picture.
  ASSERT_EQ(LoadImageCells(Path("pair.bmp").c_str(), 2, 2, 1, 2, 1, cells, 0), 0);
  struct Case {
    const char* what;
    int alpha;      /* 255: blending off */
    int stretch;    /* 1: BlitImage, else BlitImageStretched at this scale */
    int times;      /* drawn again over itself: a kept enlargement is reused */
  } cases[] = {{"copied", 255, 1, 1},          {"alpha 128", 128, 1, 1},
               {"doubled", 255, 2, 2},         {"doubled at alpha 128", 128, 2, 1},
               {"tripled", 255, 3, 1},         {"doubled, then kept", 255, 2, 1}};
  auto near = [](uint32_t got, uint32_t want) {
    for (int shift = 0; shift < 24; shift += 8) {
      int d = int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF);
      if (d < -2 || d > 2) return false;
    }
    return true;
  };
  int y = 0;
  for (const Case& c : cases) {
    // Blending is on only for alphas below 255.
    SetBlendAlpha(c.alpha < 255, c.alpha);
    for (int t = 0; t < c.times; ++t)
      for (int k = 0; k < 2; ++k) {
        int x = 10 + 20 * k;
        // The destination reaches x + 2 * stretch and y + stretch, scaling the 2 x 1 cell by
        // stretch.
        if (c.stretch == 1)
          BlitImage(x, y, cells[k], 1);
        else
          BlitImageStretched(x, y, x + 2 * c.stretch, y + c.stretch, cells[k], 1);
      }
    SetBlendAlpha(0, 0);
    // Cell 0 is red and green; cell 1 is blue and a keyed black.
    const uint32_t source[2][2] = {{0xFF0000, 0x00FF00}, {0x0000FF, 0}};
    Reread();
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < c.stretch; ++j)
        for (int i = 0; i < 2 * c.stretch + 1; ++i) {
          uint32_t want = kBackground;
          // i / stretch picks the source column: at stretch 3, i 0 to 2 read column 0, 3 to 5
          // column 1, and 6 lies past the cell and expects background.
          uint32_t src = i < 2 * c.stretch ? source[k][i / c.stretch] : 0;
          if (src) {
            want = 0;
            for (int shift = 0; shift < 24; shift += 8) {
              int s = (src >> shift) & 0xFF, d = (kBackground >> shift) & 0xFF;
              // Only opaque cases draw more than once, where drawing again over itself gives the
              // same pixels.
              int v = c.alpha == 255 ? s : (s * c.alpha + d * (255 - c.alpha)) / 255;
              want |= uint32_t(v) << shift;
            }
          }
          int x = 10 + 20 * k + i;
          EXPECT_PRED2(near, Pixel(x, y + j), want)
              << c.what << ", cell " << k << ": pixel " << i << "x" << j;
        }
    y += 4;
  }
  /* Brightness applies to a kept copy; without transparency a keyed pixel
   * is drawn black, darkened or not. */
  SetDrawBrightness(128, 128, 128);
  // A 4 x 2 stretch of cell 1 at half brightness: blue 255 becomes about 128, 0x000080.
  BlitImageStretched(10, 40, 14, 42, cells[1], 1);
  BlitImage(30, 40, cells[1], 0);
  SetDrawBrightness(255, 255, 255);
  Reread();
  EXPECT_PRED2(near, Pixel(10, 40), 0x000080u);
  // (13, 41) lies in the right half of that stretch, the keyed source pixel.
  EXPECT_EQ(Pixel(13, 41), kBackground) << "keyed pixel of the kept copy";
  EXPECT_PRED2(near, Pixel(30, 40), 0x000080u);
  // (31, 40) is cell 1's keyed pixel, drawn without transparency.
  EXPECT_EQ(Pixel(31, 40), 0u) << "keyed pixel drawn black";
}

/* Three columns and two rows of 4 x 4 cells; every pixel tells its cell and place. */
uint32_t CellPixel(int cell, int x, int y) {
  // Red tells the cell (40 to 240), green the column (20 to 170) and blue the row, so every pixel
  // of the six cells is distinct.
  return uint32_t(40 + 40 * cell) << 16 | uint32_t(20 + 50 * x) << 8 | uint32_t(20 + 50 * y);
}
Picture CellSheet() {
  Picture p = {12, 8, std::vector<uint32_t>(96)};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 12; ++x) p.rgb[y * 12 + x] = CellPixel(y / 4 * 3 + x / 4, x % 4, y % 4);
  return p;
}

TEST_F(SdlPictureTest, CellsAreCutRowByRowAndDrawnWithoutTheirNeighbours) {
  WriteBmp(Path("cells.bmp"), CellSheet(), k24BottomUp);
  ImageHandle cells[5];
  // Five cells from three columns and two rows of 4 x 4: cells 0 to 2 form the top row, 3 and 4
  // the bottom, and the sixth place stays unused.
  ASSERT_EQ(LoadImageCells(Path("cells.bmp").c_str(), 5, 3, 2, 4, 4, cells, 0), 0);
  EXPECT_EQ(cells[0], 1) << "handles start at 1";
  for (int c = 0; c < 5; ++c) {
    EXPECT_EQ(BlitImage(10 + 10 * c, 10, cells[c], 1), 0);
    if (c) {
      EXPECT_NE(cells[c], cells[c - 1]);
    }
  }
  BlitImageStretched(100, 10, 108, 18, cells[4], 1);             /* twice the size */
  // As the expectations read it: destination, source corner, source size, handle, transparency,
  // mirroring; a 10 x 10 part from (2, 1) is clipped to the 2 x 3 left in the cell.
  BlitImagePart(120, 10, 2, 1, 10, 10, cells[4], 1, 0);          /* runs past the cell */
  // The source column at -1 is clipped, the remaining columns keep their places, so x 130 stays
  // background.
  BlitImagePart(130, 10, -1, 0, 3, 4, cells[1], 1, 0);           /* starts before it */
  BlitImagePart(140, 10, 0, 0, 4, 1, cells[2], 1, 1);            /* mirrored row */

  for (int c = 0; c < 5; ++c) {
    ExpectArea(10 + 10 * c, 10, 4, 4, [&](int i, int j) { return CellPixel(c, i, j); }, "cell");
    // The sheet has neighbouring pixels below and to the right, which must not be drawn with the
    // cell.
    ExpectArea(10 + 10 * c, 14, 4, 1, [](int, int) { return kBackground; }, "below the cell");
    ExpectArea(14 + 10 * c, 10, 1, 4, [](int, int) { return kBackground; }, "right of the cell");
  }
  // Each source pixel covers 2 x 2 of the stretch.
  ExpectArea(100, 10, 8, 8, [](int i, int j) { return CellPixel(4, i / 2, j / 2); }, "stretched");
  ExpectArea(108, 10, 1, 8, [](int, int) { return kBackground; }, "right of the stretch");
  ExpectArea(120, 10, 2, 3, [](int i, int j) { return CellPixel(4, 2 + i, 1 + j); }, "part");
  ExpectArea(122, 10, 1, 4, [](int, int) { return kBackground; }, "part clipped at the right");
  ExpectArea(120, 13, 3, 1, [](int, int) { return kBackground; }, "part clipped at the bottom");
  EXPECT_EQ(Pixel(130, 10), kBackground) << "part clipped at the left keeps its place";
  ExpectArea(131, 10, 2, 4, [](int i, int j) { return CellPixel(1, i, j); }, "part from the left");
  // The mirrored row reads its columns from 3 down to 0.
  ExpectArea(140, 10, 4, 1, [](int i, int) { return CellPixel(2, 3 - i, 0); }, "mirrored");
}

TEST_F(SdlPictureTest, CellsMustLieInsideThePicture) {
  WriteBmp(Path("cells.bmp"), CellSheet(), k24BottomUp);  /* 12 x 8 */
  std::string path = Path("cells.bmp");
  // The value 77 shows whether a refused load wrote into out.
  ImageHandle out[8] = {77, 77, 77, 77, 77, 77, 77, 77};
  EXPECT_EQ(LoadImageCells(path.c_str(), 4, 4, 1, 4, 4, out, 0), -1) << "four columns";
  EXPECT_EQ(LoadImageCells(path.c_str(), 7, 3, 3, 4, 4, out, 0), -1) << "a third row";
  // Seven cells need more than the 3 * 2 = 6 places.
  EXPECT_EQ(LoadImageCells(path.c_str(), 7, 3, 2, 4, 4, out, 0), -1) << "more cells than places";
  EXPECT_EQ(LoadImageCells(path.c_str(), 0, 3, 2, 4, 4, out, 0), -1);
  EXPECT_EQ(LoadImageCells(path.c_str(), 2, 3, 2, 4, 4, nullptr, 0), -1);
  EXPECT_EQ(out[0], 77) << "a refused load writes no handle";
  /* Rows allowed but not filled need not exist, as for the glyph sheet. */
  EXPECT_EQ(LoadImageCells(path.c_str(), 6, 3, 7, 4, 4, out, 0), 0);
  // After five refused loads the first accepted one still starts at handle 1.
  EXPECT_EQ(out[0], 1) << "refused loads used up no handle";
}

TEST_F(SdlPictureTest, BadPicturesAreRefusedWithoutACrash) {
  WriteText(Path("empty.bmp"), "");
  WriteText(Path("text.bmp"), "this is not a picture\n");
  WriteBmp(Path("good.bmp"), kSample, k24BottomUp);
  FILE* in = fopen(Path("good.bmp").c_str(), "rb");
  // The whole file is 14 + 40 + 24 bytes; keeping 60 of them cuts most of the pixels.
  std::string head(60, '\0');
  ASSERT_EQ(fread(&head[0], 1, head.size(), in), head.size());
  fclose(in);
  WriteText(Path("cut.bmp"), head);  /* headers whole, pixels missing */
  // The fixture's folder stands for a path that is a directory.
  const std::string paths[] = {Path("missing.bmp"), Path("empty.bmp"), Path("text.bmp"),
                               Path("cut.bmp"), folder};
  ImageHandle cells[2];
  for (const std::string& p : paths) {
    EXPECT_EQ(LoadImageFile(p.c_str(), 0), -1) << p;
    EXPECT_EQ(LoadImageCells(p.c_str(), 2, 2, 1, 1, 1, cells, 0), -1) << p;
  }
  EXPECT_EQ(LoadImageFile(nullptr, 0), -1);
  // Nothing has loaded yet, so handle 1 is as unknown as 0, -1 and 999.
  for (ImageHandle h : {0, -1, 1, 999}) {
    EXPECT_EQ(BlitImage(0, 0, h, 1), -1) << h;
    EXPECT_EQ(BlitImageStretched(0, 0, 5, 5, h, 1), -1) << h;
    EXPECT_EQ(BlitImagePart(0, 0, 0, 0, 1, 1, h, 1, 0), -1) << h;
  }
  // After every refused load the first good picture still gets handle 1.
  EXPECT_EQ(LoadImageFile(Path("good.bmp").c_str(), 0), 1);
}

TEST_F(SdlPictureTest, TheFrameStaysInPlaceAcrossPresents) {
  WriteBmp(Path("sample.bmp"), kSample, k24BottomUp);
  ImageHandle h = LoadImageFile(Path("sample.bmp").c_str(), 0);
  BlitImage(300, 200, h, 1);
  // Two presents in a row must leave the drawn frame unchanged for the read-back below.
  ASSERT_EQ(PresentFrame(), 0);
  ASSERT_EQ(PresentFrame(), 0);
  ExpectArea(300, 200, 4, 2, [](int i, int j) {
    return kSample.At(i, j) ? kSample.At(i, j) : kBackground;
  }, "after two presents");
}

}  // namespace
