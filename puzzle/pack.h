/* pack.h: pack files of several stages, and EXTRA MODE's loader. */
#pragma once

#include <cstdint>

#include "puzzle/stage_record.h"

enum { kPackHeaderSize = 16 };

struct PackHeader {
  char magic[4];     /* "vank", no terminator */
  uint8_t count;     /* stages that follow, 1..100 */
  uint8_t reserved[11]; /* zero */
};
static_assert(sizeof(PackHeader) == kPackHeaderSize, "a pack header is 16 bytes");

/* Loads a dropped ".vank" pack, or the pack beside a dropped ".hjel" file,
 * as the stage set and enters EXTRA MODE; anything else changes nothing.
 * The path may be rewritten in place. */
void LoadDroppedPack(char* path);
