/* canvas.cpp: pixel drawing and the BMP encoder of the picture generator. */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

Canvas MakeCanvas(int width, int height, Rgb fill) {
  Canvas canvas;
  canvas.width = width;
  canvas.height = height;
  canvas.pixels.assign(static_cast<size_t>(width) * height, fill);
  return canvas;
}

Rgb GetPixel(const Canvas& canvas, int x, int y) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return kClear;
  return canvas.pixels[static_cast<size_t>(y) * canvas.width + x];
}

// Writes outside the canvas are dropped. This lets every shape below be drawn partly off the edge
// without clipping of its own.
void PutPixel(Canvas& canvas, int x, int y, Rgb colour) {
  if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  canvas.pixels[static_cast<size_t>(y) * canvas.width + x] = colour;
}

// Rounds to the nearest integer, halves away from zero, before clamping. So Mix(black, white, 0.5)
// gives 128 on each channel (127.5 rounded up).
static uint8_t Clamp255(double v) {
  return static_cast<uint8_t>(std::min(255.0, std::max(0.0, std::round(v))));
}

// A t outside 0 to 1 extrapolates past a or b, and each channel is then clamped to 0..255 on its
// own.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {Clamp255(a.r + (b.r - a.r) * t), Clamp255(a.g + (b.g - a.g) * t),
          Clamp255(a.b + (b.b - a.b) * t)};
}

// A negative amount darkens: a channel of 20 shaded by -40 clamps at 0.
Rgb Shade(Rgb c, int amount) {
  return {Clamp255(c.r + amount), Clamp255(c.g + amount), Clamp255(c.b + amount)};
}

// A w or h of zero or less draws nothing, because the loops never run.
void FillRect(Canvas& canvas, int x, int y, int w, int h, Rgb colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) PutPixel(canvas, i, j, colour);
}

// The top and bottom bands span the full width and the side bands the full height, so each corner
// is painted twice. A t over half of w or h makes the bands overlap into a filled box.
void FrameRect(Canvas& canvas, int x, int y, int w, int h, int t, Rgb colour) {
  FillRect(canvas, x, y, w, t, colour);
  FillRect(canvas, x, y + h - t, w, t, colour);
  FillRect(canvas, x, y, t, h, colour);
  FillRect(canvas, x + w - t, y, t, h, colour);
}

// Each row j blends from top at row 0 to bottom at row h - 1. With h equal to 1 the single row
// gets top.
void GradientRect(Canvas& canvas, int x, int y, int w, int h, Rgb top, Rgb bottom) {
  for (int j = 0; j < h; ++j)
    FillRect(canvas, x, y + j, w, 1, Mix(top, bottom, h > 1 ? double(j) / (h - 1) : 0.0));
}

void FillRoundRect(Canvas& canvas, int x, int y, int w, int h, int r, Rgb colour) {
  for (int j = 0; j < h; ++j) {
    int inset = 0;
    // dy is how deep row j lies in the top or bottom r rows: r on the outermost row, down to 1 on
    // the last rounded row. Middle rows get 0 and no inset.
    int dy = j < r ? r - j : (j >= h - r ? j - (h - r - 1) : 0);
    if (dy > 0) {
      // The inset is where a circle of radius r crosses the row, sampled at the row's centre (dy -
      // 0.5). With r = 4, the outer row (dy 4) gives 4 - sqrt(3.75), about 2.06, so an inset of 2;
      // dy 1 gives about 0.03, so an inset of 0.
      double dx = r - std::sqrt(std::max(0.0, double(r) * r - (dy - 0.5) * (dy - 0.5)));
      inset = static_cast<int>(std::round(dx));
    }
    FillRect(canvas, x + inset, y + j, w - 2 * inset, 1, colour);
  }
}

void FillEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, Rgb colour) {
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx));
         ++x) {
      // A pixel is filled when its centre (x + 0.5, y + 0.5) lies inside the normalised ellipse.
      // The loops reach one pixel past the box on each side, and PutPixel clips anything off the
      // canvas.
      double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) PutPixel(canvas, x, y, colour);
    }
}

void FillCircle(Canvas& canvas, double cx, double cy, double r, Rgb colour) {
  FillEllipse(canvas, cx, cy, r, r, colour);
}

// xy holds x, y pairs. An odd trailing value is ignored, and fewer than three points draw nothing.
void FillPolygon(Canvas& canvas, const std::vector<double>& xy, Rgb colour) {
  size_t n = xy.size() / 2;
  if (n < 3) return;
  double minY = xy[1], maxY = xy[1];
  for (size_t i = 0; i < n; ++i) {
    minY = std::min(minY, xy[2 * i + 1]);
    maxY = std::max(maxY, xy[2 * i + 1]);
  }
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y) {
    double py = y + 0.5;
    std::vector<double> crossings;
    for (size_t i = 0; i < n; ++i) {
      double x0 = xy[2 * i], y0 = xy[2 * i + 1];
      double x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
      // The half-open test counts a vertex shared by two edges only once and skips horizontal
      // edges, so the division never has y1 equal to y0.
      if ((y0 <= py && y1 > py) || (y1 <= py && y0 > py))
        crossings.push_back(x0 + (py - y0) * (x1 - x0) / (y1 - y0));
    }
    // The sorted crossings pair up as in-and-out spans (even-odd rule). A lone last crossing is
    // dropped by the k + 1 < size test.
    std::sort(crossings.begin(), crossings.end());
    // Fills the pixels whose centre x + 0.5 lies between the pair. For crossings 2.3 and 5.5 the
    // span starts at ceil(1.8) = 2 and ends at 5, whose centre 5.5 is included.
    for (size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5));
           x + 0.5 <= crossings[k + 1]; ++x)
        PutPixel(canvas, x, y, colour);
  }
}

void DrawLine(Canvas& canvas, int x0, int y0, int x1, int y1, Rgb colour) {
  // This is Bresenham's error form. dy is kept negative so that err = dx + dy balances the steps
  // on both axes; both endpoints are drawn, in any direction.
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
  for (;;) {
    PutPixel(canvas, x0, y0, colour);
    if (x0 == x1 && y0 == y1) break;
    // Comparing e2 with both limits lets one pass step x and y together on a diagonal move.
    int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += sx; }
    if (e2 <= dx) { err += dx; y0 += sy; }
  }
}

void BevelRect(Canvas& canvas, int x, int y, int w, int h, int bevel, Rgb light, Rgb face,
               Rgb dark) {
  // The face goes down first, then the edges one ring at a time inward. Dark edges are drawn after
  // light ones, so they win at the top-right and bottom-left; those two corner pixels then get the
  // half-way mix.
  FillRect(canvas, x, y, w, h, face);
  for (int k = 0; k < bevel; ++k) {
    FillRect(canvas, x + k, y + k, w - 2 * k, 1, light);          /* top */
    FillRect(canvas, x + k, y + k, 1, h - 2 * k, light);          /* left */
    FillRect(canvas, x + k, y + h - 1 - k, w - 2 * k, 1, dark);   /* bottom */
    FillRect(canvas, x + w - 1 - k, y + k, 1, h - 2 * k, dark);   /* right */
    PutPixel(canvas, x + w - 1 - k, y + k, Mix(light, dark, 0.5)); /* mitred corners */
    PutPixel(canvas, x + k, y + h - 1 - k, Mix(light, dark, 0.5));
  }
}

// Destination pixel (i, j) reads source pixel (i / scale, j / scale), so scale 2 turns each source
// pixel into a 2 x 2 block. Unkeyed blits copy black pixels too.
void Blit(Canvas& dst, const Canvas& src, int x, int y, bool keyed, int scale) {
  for (int j = 0; j < src.height * scale; ++j)
    for (int i = 0; i < src.width * scale; ++i) {
      Rgb c = GetPixel(src, i / scale, j / scale);
      if (keyed && c == kClear) continue;
      PutPixel(dst, x + i, y + j, c);
    }
}

// Any part of the rectangle outside src comes out kClear, because GetPixel returns kClear there.
Canvas Crop(const Canvas& src, int x, int y, int w, int h) {
  Canvas out = MakeCanvas(w, h, kClear);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) PutPixel(out, i, j, GetPixel(src, x + i, y + j));
  return out;
}

void OutlineKeyed(Canvas& canvas, Rgb colour) {
  // Neighbours are read from this unchanged copy, so outline pixels painted in this pass never
  // count as ink and the outline stays one pixel thick.
  Canvas before = canvas;
  for (int y = 0; y < canvas.height; ++y)
    for (int x = 0; x < canvas.width; ++x) {
      if (GetPixel(before, x, y) != kClear) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (GetPixel(before, x + dx, y + dy) != kClear) touches = true;
      if (touches) PutPixel(canvas, x, y, colour);
    }
}

// Writes the lowest byte first (little-endian), as BMP headers need. With bytes equal to 2, only
// the low 16 bits are written.
static void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

std::vector<uint8_t> EncodeBmp(const Canvas& canvas) {
  // Each row is padded to a multiple of 4 bytes. A width of 5 needs 15 bytes, and (15 + 3) & ~3
  // gives 16, so one zero byte of padding.
  uint32_t rowBytes = (static_cast<uint32_t>(canvas.width) * 3 + 3) & ~3u;
  uint32_t imageBytes = rowBytes * canvas.height;
  std::vector<uint8_t> out;
  out.reserve(54 + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutLe(out, 54 + imageBytes, 4); /* file size */
  PutLe(out, 0, 4);               /* reserved */
  PutLe(out, 54, 4);              /* offset of the pixels */
  PutLe(out, 40, 4);              /* info header size */
  PutLe(out, canvas.width, 4);
  PutLe(out, canvas.height, 4);   /* positive: rows stored bottom-up */
  PutLe(out, 1, 2);               /* planes */
  PutLe(out, 24, 2);              /* bits a pixel */
  PutLe(out, 0, 4);               /* no compression */
  PutLe(out, imageBytes, 4);
  PutLe(out, 2835, 4);            /* 72 dpi */
  PutLe(out, 2835, 4);
  // The colours-used and important-colours counts, both 0 for a 24-bit image.
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  // Rows go from the bottom of the canvas up, to match the positive height. Each pixel's channels
  // are written in blue, green, red order.
  for (int y = canvas.height - 1; y >= 0; --y) {
    for (int x = 0; x < canvas.width; ++x) {
      Rgb c = GetPixel(canvas, x, y);
      out.push_back(c.b);
      out.push_back(c.g);
      out.push_back(c.r);
    }
    for (uint32_t pad = canvas.width * 3; pad < rowBytes; ++pad) out.push_back(0);
  }
  return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // fclose comes before && ok, so the file is closed even after a short write. Either failure
  // makes the result false.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

uint32_t HashXY(int x, int y, uint32_t seed) {
  // Seed, x and y are each multiplied by a constant and combined by xor. The xor-shift and
  // multiply rounds then spread the bits, and unsigned wraparound makes the result depend only on
  // the three inputs.
  uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(x) * 0x85EBCA6Bu ^
               static_cast<uint32_t>(y) * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}
