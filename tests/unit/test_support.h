/* test_support.h: a fresh game folder and a frame driver for game-logic tests. */
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/script/script_platform.h"

/* Every test of the game logic runs in its own empty working folder on a
 * fresh script backend; the folder is removed afterwards. */
class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /* Writes bytes to a file of the working folder, making its folders. */
  void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
  std::vector<uint8_t> ReadFile(const std::string& path); /* empty when missing */
  bool FileExists(const std::string& path);

  /* One frame as the main loop runs it: counters, the function, present. */
  void Frame(void (*scene)());
  void Frames(int count, void (*scene)());

  /* Holds a key for the frames that follow, or releases it. */
  void Hold(int scanCode) { ScriptSetKey(scanCode, true); }
  void Release(int scanCode) { ScriptSetKey(scanCode, false); }
  /* Holds a key for exactly one frame of scene, then releases it. */
  void Tap(int scanCode, void (*scene)());

  std::string folder;  /* the working folder, absolute */
  std::string oldCwd;
};

/* While one lives, every write into a file fails as on a full disk (a file
 * size limit of 0, its signal ignored), for root as for anyone else. */
class FileWritesFail {
 public:
  FileWritesFail();
  ~FileWritesFail();

 private:
  rlimit oldLimit_;
  void (*oldHandler_)(int);
};

/* Every path under `root` (not itself), relative to it, sorted; a folder
 * ends in "/", a symbolic link in "@" (never followed). */
std::vector<std::string> TreeOf(const std::string& root);

/* Blits of a frame that show a given picture file (and cell, when >= 0). */
std::vector<ScriptBlit> BlitsOf(const std::vector<ScriptBlit>& frame, const std::string& file,
                                int cell = -1);
bool HasBlit(const std::vector<ScriptBlit>& frame, const std::string& file, int cell, int x,
             int y);
/* The PLAY calls of effects among the recorded sound calls, by handle. */
int CountPlays(int handle);
