/* file_replace.h: writing a game file so that the old one survives a failure. */
#pragma once

#include <cstddef>

/* Writes the bytes to a temporary file in the same folder and renames it
 * over `path` only once every byte is written and the file closed, so a
 * failed or interrupted write leaves the previous file whole. Returns true
 * when the new file is in place. */
bool WriteFileReplacing(const char* path, const void* bytes, size_t size);
