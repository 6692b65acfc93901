/* glyph_font.h: the 40-glyph picture font of every text on screen. */
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum { kGlyphCount = 40, kGlyphWidth = 12, kGlyphHeight = 16 };

/* Glyph k shows character k of "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:./%". */
extern ImageHandle GlyphFont[kGlyphCount];

/* Loads "image/txt.bmp" into GlyphFont; throws _error 0 when it fails. */
void LoadGlyphFont();

/* Draws text at scale k from (x, y); a space skips a cell, any character
 * outside the set ends the text. */
void DrawGlyphText(int32_t x, int32_t y, const char* text, int32_t scale);

/* Draws exactly `digits` digits of value (leading zeros, higher digits dropped). */
void DrawNumber(int32_t digits, int32_t value, int32_t x, int32_t y, int32_t scale);
