/* canvas.h: an RGB picture in memory, the shapes the pictures are drawn with, BMP output. */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
  uint8_t r, g, b;
};

inline bool operator==(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
inline bool operator!=(Rgb a, Rgb b) { return !(a == b); }

/* Pure black: the game never draws it, so it is the only transparent colour. */
constexpr Rgb kClear = {0, 0, 0};

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels; /* row by row from the top */
};

Canvas MakeCanvas(int width, int height, Rgb fill);
Rgb GetPixel(const Canvas& canvas, int x, int y); /* kClear outside */
void PutPixel(Canvas& canvas, int x, int y, Rgb colour); /* clipped */
Rgb Mix(Rgb a, Rgb b, double t);                  /* t 0 gives a, 1 gives b */
Rgb Shade(Rgb colour, int amount);                /* adds amount to each channel, clamped */

void FillRect(Canvas& canvas, int x, int y, int w, int h, Rgb colour);
void FrameRect(Canvas& canvas, int x, int y, int w, int h, int thickness, Rgb colour);
void GradientRect(Canvas& canvas, int x, int y, int w, int h, Rgb top, Rgb bottom);
/* A rectangle with its corners cut round by radius r. */
void FillRoundRect(Canvas& canvas, int x, int y, int w, int h, int r, Rgb colour);
/* Filled ellipse inside the box whose pixel centres run from (x0, y0) to (x1, y1). */
void FillEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, Rgb colour);
void FillCircle(Canvas& canvas, double cx, double cy, double r, Rgb colour);
/* Filled polygon by pixel centres (even-odd rule). */
void FillPolygon(Canvas& canvas, const std::vector<double>& xy, Rgb colour);
void DrawLine(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb colour);

/* Raised box: light top and left edges, dark bottom and right, bevel px wide. */
void BevelRect(Canvas& canvas, int x, int y, int w, int h, int bevel, Rgb light, Rgb face,
               Rgb dark);

/* Copies src to (x, y), each source pixel k x k; keyed sources skip pure black. */
void Blit(Canvas& dst, const Canvas& src, int x, int y, bool keyed = true, int scale = 1);
Canvas Crop(const Canvas& src, int x, int y, int w, int h);

/* Paints an outline of the given colour around every non-clear pixel of a keyed picture,
 * into the clear pixels that touch it (8 neighbours). */
void OutlineKeyed(Canvas& canvas, Rgb colour);

/* A whole 24-bit BMP file: 14-byte file header, 40-byte info header, bottom-up rows. */
std::vector<uint8_t> EncodeBmp(const Canvas& canvas);
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);

/* A fixed hash of a position: texture that is the same on every build. */
uint32_t HashXY(int x, int y, uint32_t seed);
