/* Placeholder until this module is built; replaced whole by its implementation. */
#include "shell/glyph_font.h"

ImageHandle GlyphFont[kGlyphCount];
void LoadGlyphFont() {}
void DrawGlyphText(int32_t, int32_t, const char*, int32_t) {}
void DrawNumber(int32_t, int32_t, int32_t, int32_t, int32_t) {}
