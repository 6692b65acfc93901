/* Placeholder until the icon is generated: no icon. */
#include <cstdint>

extern const unsigned char kWindowIconBmp[] = {0};
extern const uint32_t kWindowIconBmpSize = 0;
