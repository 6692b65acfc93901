/* fuzz_support.h: hand a fuzzer's bytes to a reader the way the game meets them: as a file. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/* Writes the bytes to `name` inside a private folder that is the working
 * folder for the whole run, and returns the name. */
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);
