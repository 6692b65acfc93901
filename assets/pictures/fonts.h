/* fonts.h: the pixel fonts of the pictures: glyph designs, smoothing, outlined text. */
#pragma once

#include "canvas.h"

/* The 40 characters of the game's glyph sheet, in sheet order. */
extern const char kGlyphSheetChars[41];

/* Special characters of the text font: arrow keys drawn as arrows. */
enum : char { kArrowLeft = 1, kArrowUp = 2, kArrowRight = 3, kArrowDown = 4 };

/* Text sizes. Small: 5 x 9 pixels a letter. Body: smoothed to twice that, for reading.
 * Large: smoothed to three times, for labels and banners. */
enum TextSize { kTextSmall = 1, kTextBody = 2, kTextLarge = 3 };

struct TextStyle {
  TextSize size;
  Rgb top, bottom;   /* letter colour, shaded from the top of a capital to its foot */
  int outline;       /* 0 none, else outline width in pixels */
  Rgb outlineColour;
  int shadow;        /* 0 none, else the drop shadow's offset down and right */
  Rgb shadowColour;
};

TextStyle BodyText(Rgb colour);      /* body size, soft shadow: reading text on panels */
TextStyle MenuText();                /* body size, white, ink outline and shadow: menu words */
TextStyle LabelText(Rgb top, Rgb bottom); /* large, coloured, outlined and shadowed */

int TextWidth(const char* text, const TextStyle& style);
int TextAdvance(const TextStyle& style); /* width of one character cell */
int LineHeight(const TextStyle& style);  /* capital height plus descenders and spacing */
/* Draws one line; (x, y) is the top-left corner of the first capital. Returns the end x. */
int DrawText(Canvas& canvas, int x, int y, const char* text, const TextStyle& style);
void DrawTextCentred(Canvas& canvas, int centreX, int y, const char* text,
                     const TextStyle& style);
/* Draws text wrapped at maxWidth, breaking at spaces and at '\n'; returns the y below it. */
int DrawParagraph(Canvas& canvas, int x, int y, int maxWidth, const char* text,
                  const TextStyle& style);

/* The glyph sheet cell of sheet character k (12 x 16, transparent background). */
Canvas GlyphCell(int k);
/* Text drawn exactly as the game draws it from the glyph sheet, at a whole scale. */
void DrawSheetText(Canvas& canvas, int x, int y, const char* text, int scale);

/* Digit pictures: 12 x 20 for the stage icons, 8 x 16 halves for the order tags. */
Canvas IconDigit(int digit);
/* Small digit body (6 x 10, smoothed 3 x 5 design) as a mask drawn in one colour. */
void DrawTinyDigit(Canvas& canvas, int x, int y, int digit, Rgb colour);
