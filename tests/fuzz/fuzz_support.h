/* fuzz_support.h: hand a fuzzer's bytes to the game the way it meets them: as files and keys. */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

/* Writes the bytes to `name` inside a private folder that is the working
 * folder for the whole run (made on first use, with its "data" folders), and
 * returns the name. */
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);

/* Puts the game's input and play state back to how a fresh scene finds it,
 * so every input runs alone whatever the one before it did. */
void BeginFuzzInput();

/* Runs frames of `scene` as the main loop does (counters, scene, present),
 * with keys taken from `script`: each byte holds one of Left, Up, Right, Down,
 * Z, X, Enter, Backspace (bits 0-2) for 1 to 16 frames (bits 3-6), then lets
 * go for a frame unless bit 7 is set. Stops after 64 frames (or as many as
 * TOLVI_FUZZ_FRAMES says), or when the scene number changes. */
void RunKeyScript(const uint8_t* script, size_t size, void (*scene)());
