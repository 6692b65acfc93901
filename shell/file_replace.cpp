/* file_replace.cpp: write to a temporary file beside the target, then rename. */
#include "shell/file_replace.h"

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

bool WriteFileReplacing(const char* path, const void* bytes, size_t size) {
  char temporary[kPathBufferSize + 8];
  int length = std::snprintf(temporary, sizeof temporary, "%s.part", path);
  if (length < 0 || static_cast<size_t>(length) >= sizeof temporary) return false;

  FILE* file = std::fopen(temporary, "wb");
  if (!file) return false;
  bool written = std::fwrite(bytes, 1, size, file) == size;
  written = (std::fclose(file) == 0) && written;
  /* rename() replaces the old file in one step: a reader sees the old bytes
     or the new ones, never a short file. */
  if (!written || std::rename(temporary, path) != 0) {
    std::remove(temporary);
    return false;
  }
  return true;
}
