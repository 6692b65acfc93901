/* glyph_font_test.cpp: where texts and numbers put their glyphs. */
#include "shell/glyph_font.h"

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// SetUp loads the font after the base setup, so every test starts with the glyph sheet loaded.
class GlyphFontTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadGlyphFont();
  }
  /* The drawn glyphs of the frame so far as "cell@x" items. */
  static std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    // Only the cell and x of each blit are kept, so y, scale and brightness are not part of these
    // comparisons.
    for (const ScriptBlit& b : ScriptBlits()) out.push_back(std::to_string(b.cell) + "@" + std::to_string(b.x));
    return out;
  }
  using Glyphs = std::vector<std::string>;
};

TEST_F(GlyphFontTest, FontIsFortyCellsOfTheGlyphSheet) {
  // Loading the font loads exactly one image, the glyph sheet, and every glyph gets a cell above
  // 0.
  EXPECT_EQ(ScriptLoadedImages(), std::vector<std::string>{"image/txt.bmp"});
  for (int k = 0; k < kGlyphCount; ++k) EXPECT_GT(GlyphFont[k], 0) << "glyph " << k;
}

TEST_F(GlyphFontTest, TextSkipsCellsForSpacesAndEndsAtACharacterOutsideTheSet) {
  struct Case { const char* text; Glyphs glyphs; };
  // At scale 2 each character moves 24 px right from x 100 (100, 124, 148); a space moves on
  // without a blit, so "  NO." starts at 148, and empty text draws nothing.
  const Case cases[] = {
      {"", {}},
      {"  NO.", {"23@148", "24@172", "37@196"}}, /* N, O, full stop from two cells in */
      {"STEP:", {"28@100", "29@124", "14@148", "25@172", "36@196"}},
      {"AB-CD", {"10@100", "11@124"}}, /* the hyphen ends it */
      {"Ab", {"10@100"}},               /* so does a lower-case letter */
      {"9/0%", {"9@100", "38@124", "0@148", "39@172"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Starting a new frame empties the blit list, so Drawn shows only this case's glyphs.
    PresentFrame();
    DrawGlyphText(100, 40, c.text, 2);
    EXPECT_EQ(Drawn(), c.glyphs);
  }
}

TEST_F(GlyphFontTest, ScaleSetsTheGlyphRectangleAndScaleOneBlitsPlainly) {
  DrawGlyphText(10, 20, "A", 3);
  DrawGlyphText(10, 20, "A", 1);
  const std::vector<ScriptBlit>& blits = ScriptBlits();
  ASSERT_EQ(blits.size(), 2u);
  EXPECT_EQ(blits[0].kind, ScriptBlit::STRETCHED);
  // A glyph is 12 by 16 at scale 1, so at scale 3 the rectangle is 36 by 48; the same 12 gives the
  // 24 px step at scale 2.
  EXPECT_EQ(blits[0].x2, 10 + 36);
  EXPECT_EQ(blits[0].y2, 20 + 48);
  EXPECT_EQ(blits[0].trans, 1);
  EXPECT_EQ(blits[1].kind, ScriptBlit::PLAIN);
  EXPECT_EQ(blits[1].y, 20);
  EXPECT_EQ(blits[1].trans, 1);
}

TEST_F(GlyphFontTest, GlyphsAlwaysShowAtFullBrightness) {
  ImageHandle other = LoadImageFile("image/other.bmp", 0);
  SetDrawBrightness(40, 40, 40);
  DrawNumber(1, 5, 0, 0, 2);
  BlitImage(0, 0, other, 1);
  SetDrawBrightness(40, 40, 40);
  DrawGlyphText(0, 0, "A", 2);
  BlitImage(0, 0, other, 1);
  const std::vector<ScriptBlit>& blits = ScriptBlits();
  ASSERT_EQ(blits.size(), 4u);
  // All four blits are at 255: the glyphs ignore the brightness of 40, and the plain blits after
  // them also come out at full brightness.
  for (const ScriptBlit& b : blits) EXPECT_EQ(b.r + b.g + b.b, 3 * 255) << b.file;
}

TEST_F(GlyphFontTest, NumberDrawsExactlyItsDigitsWithLeadingZeros) {
  struct Case { int digits, value; Glyphs glyphs; };
  const Case cases[] = {
      {3, 7, {"7@148", "0@124", "0@100"}},
      {3, 1234, {"4@148", "3@124", "2@100"}}, /* digits above the third dropped */
      {2, 10, {"0@124", "1@100"}},
      {2, 0, {"0@124", "0@100"}},
      {0, 5, {}},
      {3, -5, {"0@148", "0@124", "0@100"}}, /* below zero shows as zeros */
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.digits << " digits of " << c.value);
    PresentFrame();
    DrawNumber(c.digits, c.value, 100, 40, 2);
    EXPECT_EQ(Drawn(), c.glyphs);
  }
}

}  // namespace
