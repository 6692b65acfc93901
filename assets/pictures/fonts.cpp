/* fonts.cpp: letter masks smoothed by pixel-art scaling, then coloured, outlined and shadowed. */
#include "fonts.h"

#include <cstring>
#include <string>
#include <vector>

#include "font_designs.h"
#include "palette.h"
#include "picture_layout.h"

// A character's index here is the k that GlyphCell takes and that DrawSheetText looks up. The 40
// characters plus the terminator fill all 41 places.
const char kGlyphSheetChars[41] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ:./%";

namespace {

constexpr int kDesignWidth = 5;
constexpr int kDesignRows = 9;
// DrawText shades its gradient over these rows times the scale, so rows below them take the bottom
// colour.
constexpr int kCapitalRows = 7;

// A one-bit picture stored row by row from the top, one byte a pixel.
struct Mask {
  int width = 0, height = 0;
  std::vector<uint8_t> on;
  // Positions outside the mask read as off, so the scalers and Dilate treat everything past the
  // edges as empty.
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && on[y * width + x];
  }
};

Mask MakeMask(int w, int h) {
  Mask m;
  m.width = w;
  m.height = h;
  m.on.assign(static_cast<size_t>(w) * h, 0);
  return m;
}

// A linear search of the shared designs. A character without a design yields nullptr.
const GlyphDesign* FindDesign(char c) {
  for (int i = 0; i < kGlyphDesignCount; ++i)
    if (kGlyphDesigns[i].character == c) return &kGlyphDesigns[i];
  return nullptr;
}

// A null design gives an all-off mask, so characters without a design, the space among them, draw
// as blank cells.
Mask DesignMaskOf(const GlyphDesign* d) {
  Mask m = MakeMask(kDesignWidth, kDesignRows);
  if (!d) return m;
  // Stops at the first null row pointer, and within a row at a string shorter than five, leaving
  // the rest off.
  for (int y = 0; y < kDesignRows && d->rows[y]; ++y)
    for (int x = 0; x < kDesignWidth && d->rows[y][x]; ++x)
      m.on[y * kDesignWidth + x] = d->rows[y][x] == '#';
  return m;
}

Mask DesignMask(char c) { return DesignMaskOf(FindDesign(c)); }

/* Scale2x: doubles a mask and rounds its diagonal steps instead of repeating them. */
Mask Scale2x(const Mask& s) {
  Mask d = MakeMask(s.width * 2, s.height * 2);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      // p is the pixel, a above, b right, c left and e below. Each of the four output pixels
      // copies an edge neighbour only where the two neighbours on its side agree and the two
      // opposite ones differ; otherwise it copies p.
      bool p = s.At(x, y), a = s.At(x, y - 1), b = s.At(x + 1, y), c = s.At(x - 1, y),
           e = s.At(x, y + 1);
      // For the top-left quarter: when left and above are ink and below and right are empty, the
      // corner is filled, rounding the diagonal step. In the reverse case the corner is cut.
      bool e0 = (c == a && c != e && a != b) ? a : p;
      bool e1 = (a == b && a != c && b != e) ? b : p;
      bool e2 = (e == c && e != b && c != a) ? c : p;
      bool e3 = (b == e && b != a && e != c) ? e : p;
      d.on[(2 * y) * d.width + 2 * x] = e0;
      d.on[(2 * y) * d.width + 2 * x + 1] = e1;
      d.on[(2 * y + 1) * d.width + 2 * x] = e2;
      d.on[(2 * y + 1) * d.width + 2 * x + 1] = e3;
    }
  return d;
}

/* Plain doubling: square strokes, for digits too narrow to round. */
Mask Doubled(const Mask& s) {
  // Each source pixel becomes a 2 x 2 block with no smoothing.
  Mask d = MakeMask(s.width * 2, s.height * 2);
  for (int y = 0; y < d.height; ++y)
    for (int x = 0; x < d.width; ++x) d.on[y * d.width + x] = s.At(x / 2, y / 2);
  return d;
}

/* Scale3x: the same idea at three times, strokes three pixels wide. */
Mask Scale3x(const Mask& s) {
  Mask d = MakeMask(s.width * 3, s.height * 3);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      bool A = s.At(x - 1, y - 1), B = s.At(x, y - 1), C = s.At(x + 1, y - 1);
      bool D = s.At(x - 1, y), E = s.At(x, y), F = s.At(x + 1, y);
      bool G = s.At(x - 1, y + 1), H = s.At(x, y + 1), I = s.At(x + 1, y + 1);
      bool out[9];
      out[0] = (D == B && D != H && B != F) ? D : E;
      out[1] = ((D == B && D != H && B != F && E != C) || (B == F && B != D && F != H && E != A))
                   ? B : E;
      out[2] = (B == F && B != D && F != H) ? F : E;
      out[3] = ((D == B && D != H && B != F && E != G) || (D == H && D != B && H != F && E != A))
                   ? D : E;
      // The centre of each block always keeps the source pixel.
      out[4] = E;
      out[5] = ((B == F && B != D && F != H && E != I) || (H == F && H != B && F != D && E != C))
                   ? F : E;
      out[6] = (D == H && D != B && H != F) ? D : E;
      out[7] = ((D == H && D != B && H != F && E != I) || (H == F && H != B && F != D && E != G))
                   ? H : E;
      out[8] = (H == F && H != B && F != D) ? F : E;
      for (int k = 0; k < 9; ++k) d.on[(3 * y + k / 3) * d.width + 3 * x + k % 3] = out[k];
    }
  return d;
}

// Small text uses the design unscaled. Every glyph is 5 * size wide and 9 * size tall, which
// TextWidth and DrawText rely on.
Mask SizedGlyph(char c, TextSize size) {
  Mask m = DesignMask(c);
  if (size == kTextBody) return Scale2x(m);
  if (size == kTextLarge) return Scale3x(m);
  return m;
}

/* Grows a mask by r pixels in every direction (a square pen). */
Mask Dilate(const Mask& s, int r) {
  // The result keeps the source size, so ink within r of an edge cannot grow past it. Callers
  // leave a margin (DrawText) or add one (Bordered).
  Mask d = MakeMask(s.width, s.height);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      bool hit = false;
      // A square pen: r of 1 checks the 3 x 3 block around each pixel, and the scan stops at the
      // first ink found.
      for (int dy = -r; dy <= r && !hit; ++dy)
        for (int dx = -r; dx <= r && !hit; ++dx) hit = s.At(x + dx, y + dy);
      d.on[y * d.width + x] = hit;
    }
  return d;
}

/* Paints body, outline and shadow masks that share one origin at (ox, oy). */
void PaintLayers(Canvas& canvas, int ox, int oy, const Mask& body, const TextStyle& style,
                 int capitalHeight) {
  // The masks already hold the margin around the letters, so it is subtracted: mask pixel (margin,
  // margin) lands at (ox, oy).
  const int margin = style.outline + style.shadow;
  // Without an outline, the shadow takes the shape of the body itself.
  Mask outline = style.outline ? Dilate(body, style.outline) : body;
  // The layers go shadow, then outline, then body, each covering the one before, so the body is
  // never covered.
  if (style.shadow) {
    for (int y = 0; y < outline.height; ++y)
      for (int x = 0; x < outline.width; ++x)
        if (outline.At(x, y))
          PutPixel(canvas, ox + x + style.shadow - margin, oy + y + style.shadow - margin,
                   style.shadowColour);
  }
  if (style.outline) {
    for (int y = 0; y < outline.height; ++y)
      for (int x = 0; x < outline.width; ++x)
        if (outline.At(x, y)) PutPixel(canvas, ox + x - margin, oy + y - margin, style.outlineColour);
  }
  for (int y = 0; y < body.height; ++y) {
    int row = y - margin;
    // The colour depends on how far the row lies below the capital's top. With capitalHeight 14,
    // row 0 gives top and row 13 gives bottom; the clamps hold rows below the capital at bottom
    // and rows above it at top.
    double t = capitalHeight > 1 ? double(row) / (capitalHeight - 1) : 0.0;
    if (t > 1.0) t = 1.0;
    if (t < 0.0) t = 0.0;
    Rgb colour = Mix(style.top, style.bottom, t);
    for (int x = 0; x < body.width; ++x)
      if (body.At(x, y)) PutPixel(canvas, ox + x - margin, oy + y - margin, colour);
  }
}

/* The sheet's letter body: the design doubled, then the rows between its three bars (top,
 * middle, foot) kept once, so a capital is 10 x 10 and its cell keeps empty rows above and
 * below it. */
Mask SheetBody(char c) {
  // The rows of the doubled design that are kept, in order. The other rows of the 18 are dropped.
  static const int kKeptRows[kGlyphBodyRows] = {0, 1, 3, 5, 6, 7, 8, 10, 12, 13};
  const GlyphDesign* design = FindDesign(c);
  // A sheet design for the same character takes the place of the shared one.
  for (const GlyphDesign& own : kSheetDesigns)
    if (own.character == c) design = &own;
  Mask doubled = Scale2x(DesignMaskOf(design));
  Mask body = MakeMask(doubled.width, kGlyphBodyRows);
  for (int y = 0; y < kGlyphBodyRows; ++y)
    for (int x = 0; x < body.width; ++x) body.on[y * body.width + x] = doubled.At(x, kKeptRows[y]);
  return body;
}

/* A mask with a one-pixel border around the body, for PaintLayers with a one-pixel outline. */
Mask Bordered(const Mask& body) {
  // One empty pixel on each side gives a radius-1 Dilate room to draw the outline all round.
  Mask out = MakeMask(body.width + 2, body.height + 2);
  for (int y = 0; y < body.height; ++y)
    for (int x = 0; x < body.width; ++x) out.on[(y + 1) * out.width + x + 1] = body.At(x, y);
  return out;
}

}  // namespace

TextStyle BodyText(Rgb colour) {
  // The foot colour is the letter colour moved 35% toward kMuted. There is no outline and a
  // 2-pixel shadow.
  return {kTextBody, colour, Mix(colour, kMuted, 0.35), 0, kInk, 2, kPanelDeep};
}

TextStyle MenuText() { return {kTextBody, kWhite, kTextLow, 1, kInk, 2, kInk}; }

TextStyle LabelText(Rgb top, Rgb bottom) { return {kTextLarge, top, bottom, 1, kInk, 2, kInk}; }

// Each cell leaves a gap after its glyph: 5 + 1 for small, 10 + 2 for body and 15 + 2 for large.
// The final return covers values outside the enum.
int TextAdvance(const TextStyle& style) {
  switch (style.size) {
    case kTextSmall: return 6;
    case kTextBody: return 12;
    case kTextLarge: return 17;
  }
  return 6;
}

// The glyph's nine rows times the scale, plus spacing: 9 + 2, 18 + 4 and 27 + 3.
int LineHeight(const TextStyle& style) {
  switch (style.size) {
    case kTextSmall: return 11;
    case kTextBody: return 22;
    case kTextLarge: return 30;
  }
  return 11;
}

// For example, "AB" at body size is 1 * 12 + 5 * 2 = 22 pixels wide.
int TextWidth(const char* text, const TextStyle& style) {
  int n = static_cast<int>(std::strlen(text));
  if (n == 0) return 0;
  /* The last letter ends at its glyph's right edge, not at the next cell. */
  return (n - 1) * TextAdvance(style) + kDesignWidth * static_cast<int>(style.size);
}

int DrawText(Canvas& canvas, int x, int y, const char* text, const TextStyle& style) {
  const int scale = static_cast<int>(style.size);
  const int margin = style.outline + style.shadow;
  const int n = static_cast<int>(std::strlen(text));
  const int glyphHeight = kDesignRows * scale;
  /* One mask for the whole line, so outlines of neighbouring letters never cover letters. */
  Mask line = MakeMask(n * TextAdvance(style) + 2 * margin + 8, glyphHeight + 2 * margin);
  for (int i = 0; i < n; ++i) {
    Mask g = SizedGlyph(text[i], style.size);
    // Each glyph starts one advance further right, after the left margin, and sits one margin
    // below the mask's top.
    int gx = margin + i * TextAdvance(style);
    for (int gy = 0; gy < g.height; ++gy)
      for (int gxx = 0; gxx < g.width; ++gxx)
        if (g.At(gxx, gy)) line.on[(margin + gy) * line.width + gx + gxx] = 1;
  }
  PaintLayers(canvas, x, y, line, style, kCapitalRows * scale);
  // Returns the start of the next cell, n advances on. TextWidth instead ends at the last glyph's
  // right edge.
  return x + n * TextAdvance(style);
}

void DrawTextCentred(Canvas& canvas, int centreX, int y, const char* text,
                     const TextStyle& style) {
  // The width is halved with integer division, so an odd width starts half a pixel left of the
  // true centre.
  DrawText(canvas, centreX - TextWidth(text, style) / 2, y, text, style);
}

int DrawParagraph(Canvas& canvas, int x, int y, int maxWidth, const char* text,
                  const TextStyle& style) {
  // The number of characters that fit on one line: 570 pixels of body text give 570 / 12 = 47.
  const int perLine = maxWidth / TextAdvance(style);
  std::string rest = text;
  while (!rest.empty()) {
    size_t newline = rest.find('\n');
    std::string para = rest.substr(0, newline);
    // A trailing newline leaves rest empty and ends the loop. An empty paragraph between two
    // newlines adds half a line of space.
    rest = newline == std::string::npos ? "" : rest.substr(newline + 1);
    if (para.empty()) {
      y += LineHeight(style) / 2;
      continue;
    }
    while (!para.empty()) {
      size_t cut = para.size();
      if (static_cast<int>(cut) > perLine) {
        // Breaks at the last space at or before index perLine, so a space exactly at perLine still
        // allows a full line. With no usable space, the word is cut hard after perLine characters.
        cut = para.rfind(' ', perLine);
        if (cut == std::string::npos || cut == 0) cut = perLine;
      }
      DrawText(canvas, x, y, para.substr(0, cut).c_str(), style);
      y += LineHeight(style);
      // The space at the break is dropped, so the next line does not start with it.
      para = cut < para.size() ? para.substr(cut + (para[cut] == ' ' ? 1 : 0)) : "";
    }
  }
  return y;
}

Canvas GlyphCell(int k) {
  Canvas cell = MakeCanvas(12, 16, kClear);
  // Body size, white shading to a pale foot, a one-pixel ink outline and no shadow. The body is
  // given a border and drawn at column 1, less the one-pixel margin.
  TextStyle sheet = {kTextBody, kWhite, {206, 214, 240}, 1, kInk, 0, kInk};
  /* The body at column 1: its outline fills the cell from edge to edge across. */
  PaintLayers(cell, 1, kGlyphBodyTop, Bordered(SheetBody(kGlyphSheetChars[k])), sheet,
              kGlyphBodyRows);
  return cell;
}

void DrawSheetText(Canvas& canvas, int x, int y, const char* text, int scale) {
  // i counts every character, spaces included, so a space leaves a blank cell 12 * scale pixels
  // wide.
  for (int i = 0; text[i]; ++i) {
    if (text[i] == ' ') continue;
    const char* found = std::strchr(kGlyphSheetChars, text[i]);
    // A character that is not on the sheet ends the drawing, and the rest of the text is not
    // drawn.
    if (!found) return;
    Blit(canvas, GlyphCell(static_cast<int>(found - kGlyphSheetChars)), x + 12 * scale * i, y,
         true, scale);
  }
}

Canvas IconDigit(int digit) {
  /* Narrow digits, so that an order tag beside the units digit never covers it. */
  Mask design = MakeMask(3, 7);
  // The 3 x 7 design doubles to 6 x 14, and its border makes 8 x 16. Drawn at (1, 1) less the
  // margin, it fills the cell's top-left 8 x 16, and capitalHeight 14 spreads the gradient over
  // the whole digit.
  for (int r = 0; r < 7; ++r)
    for (int c = 0; c < 3; ++c) design.on[r * 3 + c] = kNarrowDigits[digit][r][c] == '#';
  Canvas cell = MakeCanvas(12, 20, kClear);
  TextStyle style = {kTextBody, kWhite, {214, 222, 246}, 1, kInk, 0, kInk};
  PaintLayers(cell, 1, 1, Bordered(Doubled(design)), style, 14);
  return cell;
}

void DrawTinyDigit(Canvas& canvas, int x, int y, int digit, Rgb colour) {
  Mask m = MakeMask(3, 5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 3; ++c) m.on[r * 3 + c] = kTinyDigits[digit][r][c] == '#';
  // The 3 x 5 design doubles and smooths to 6 x 10, painted in the one colour with no outline or
  // shadow.
  Mask big = Scale2x(m);
  for (int r = 0; r < big.height; ++r)
    for (int c = 0; c < big.width; ++c)
      if (big.At(c, r)) PutPixel(canvas, x + c, y + r, colour);
}
