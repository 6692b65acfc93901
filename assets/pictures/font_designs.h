/* font_designs.h: the letter designs of the picture fonts, on a 5 x 9 grid. */
#pragma once

/* Rows 0 to 6 hold capitals and digits; lower case uses rows 2 to 6 for its body,
 * 0 and 1 for ascenders and 7 and 8 for descenders. '#' is ink. Missing rows are empty. */
struct GlyphDesign {
  char character;
  const char* rows[9];
};

extern const GlyphDesign kGlyphDesigns[];
extern const int kGlyphDesignCount;

/* The glyph sheet's own designs where the shared ones do not suit it. The stop and the colon
 * stand one column wide at the cell's left, because the game draws its counters half a cell
 * after "NO." and "STEP:", over the right of these cells; the zero is dotted, because a
 * slash blurs when the sheet halves the rows between the bars. */
extern const GlyphDesign kSheetDesigns[3];

/* Three by five digits for the smallest numbers (order tags). */
extern const char* const kTinyDigits[10][5];
/* Three by seven digits for the narrow numbers on the stage icons. */
extern const char* const kNarrowDigits[10][7];
