/* glyph_font.cpp: the 40-glyph picture font, texts and fixed-width numbers. */
#include "shell/glyph_font.h"

#include "shell/run_game.h"

ImageHandle GlyphFont[kGlyphCount];

/* Glyph k of "image/txt.bmp" shows character k of this set. */
static const char kGlyphSet[kGlyphCount + 1] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:./%";

void LoadGlyphFont() {
  /* Ten glyphs a row; the call allows up to seven rows, the 40 fill four. */
  if (LoadImageCells("image/txt.bmp", kGlyphCount, 10, 7, kGlyphWidth, kGlyphHeight, GlyphFont,
                     0) == -1)
    throw ERROR_LOAD;
}

/* The glyph of a character, or -1 for one outside the set (the zero included). */
static int GlyphOf(char c) {
  for (int k = 0; k < kGlyphCount; ++k)
    if (kGlyphSet[k] == c) return k;
  return -1;
}

/* Draws glyph k into the cell whose top-left corner is (x, y). */
static void DrawGlyph(int k, int32_t x, int32_t y, int32_t scale) {
  if (scale == 1)
    BlitImage(x, y, GlyphFont[k], 1);
  else
    BlitImageStretched(x, y, x + kGlyphWidth * scale, y + kGlyphHeight * scale, GlyphFont[k], 1);
}

void DrawGlyphText(int32_t x, int32_t y, const char* text, int32_t scale) {
  SetDrawBrightness(255, 255, 255);
  for (int32_t i = 0;; ++i) {
    char c = text[i];
    if (c == ' ') continue; /* an empty cell */
    int k = GlyphOf(c);
    if (k < 0) break;
    DrawGlyph(k, x + kGlyphWidth * scale * i, y, scale);
  }
  SetDrawBrightness(255, 255, 255);
}

void DrawNumber(int32_t digits, int32_t value, int32_t x, int32_t y, int32_t scale) {
  SetDrawBrightness(255, 255, 255);
  /* No number on screen is below zero; should one come, it shows as zeros
     rather than reaching for a glyph that does not exist. */
  if (value < 0) value = 0;
  for (int32_t i = 0; i < digits; ++i) {
    DrawGlyph(value % 10, x + kGlyphWidth * scale * (digits - 1 - i), y, scale);
    value /= 10;
  }
  SetDrawBrightness(255, 255, 255);
}
