/* picture_files.h: the generated picture files read back, pixel by pixel, for the asset tests. */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline const std::string kImageDir = std::string(TOLVI_GAME_DIR) + "/image/";

/* Clear is pure black, which the pictures treat as transparent; Luma weights red, green and blue
   30, 59 and 11 percent, so white gives 255. */
struct Pixel {
  uint8_t r, g, b;
  bool Clear() const { return r == 0 && g == 0 && b == 0; }
  int Luma() const { return (r * 30 + g * 59 + b * 11) / 100; }
};

struct Bmp {
  int width = 0, height = 0, bits = 0;
  std::vector<Pixel> pixels; /* top row first */
  /* Row-major index; x and y must lie inside the picture, as vector indexing does no range check. */
  Pixel At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  /* A missing or unreadable file gives an empty vector, which ReadBmp turns into width 0. */
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

/* Reads n bytes at `at` as a little-endian number: bytes 0x36 0x00 give 54. */
inline uint32_t Le(const std::vector<uint8_t>& b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = v << 8 | b[at + i];
  return v;
}

/* Reads the 24-bit bottom-up files the generator writes; anything else leaves width 0. */
inline Bmp ReadBmp(const std::vector<uint8_t>& bytes) {
  Bmp bmp;
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return bmp;
  /* The height is read as signed, so a top-down file's negative height fails the h <= 0 test
     below. */
  int w = static_cast<int32_t>(Le(bytes, 18, 4)), h = static_cast<int32_t>(Le(bytes, 22, 4));
  bmp.bits = static_cast<int>(Le(bytes, 28, 2));
  uint32_t offset = Le(bytes, 10, 4);
  /* Each stored row is padded to a multiple of 4 bytes: width 10 gives 30 bytes, padded to 32. */
  size_t row = (static_cast<size_t>(w) * 3 + 3) & ~size_t{3};
  /* Rejects anything not 24-bit and files too short to hold every padded row after the pixel
     offset. */
  if (bmp.bits != 24 || w <= 0 || h <= 0 || offset + row * h > bytes.size()) return bmp;
  bmp.width = w;
  bmp.height = h;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      /* Rows are stored bottom-up, so picture row y is stored row h-1-y. */
      size_t at = offset + row * (h - 1 - y) + 3 * x;
      /* Each pixel is stored blue, green, red. */
      bmp.pixels.push_back({bytes[at + 2], bytes[at + 1], bytes[at]});
    }
  return bmp;
}

inline Bmp LoadPicture(const std::string& name) { return ReadBmp(ReadBytes(kImageDir + name)); }
