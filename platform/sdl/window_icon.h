/* window_icon.h: the window icon built into the program, as the bytes of a BMP file. */
#pragma once

#include <cstdint>

/* Defined by the picture generator's output; a size of 0 means no icon. */
extern const unsigned char kWindowIconBmp[];
extern const uint32_t kWindowIconBmpSize;
