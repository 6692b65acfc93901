/* game_writers.h: every file the game writes, each through its real writer, for tests of saving. */
#pragma once

#include <string>
#include <vector>

/* One writer of the game: how to give it old and new contents, how to write,
 * the file it writes (relative to the working folder), and a check that the
 * game reads the old contents back (run after the contents in memory were
 * overwritten with something else). */
struct GameWriter {
  const char* name;
  std::string path;
  void (*setOld)();
  void (*setNew)();
  void (*write)();
  void (*forget)();
  void (*expectOldReadBack)();
};

/* Settings, the best records of the built-in set and of a pack, a created
 * stage and a pack. They write under data/, data/create/ and packs/ of the
 * working folder (MakeGameWriterFolders makes them); the pack's save dialog
 * answers its absolute path in the working folder at the time of setOld or
 * setNew. */
std::vector<GameWriter> GameWriters();
void MakeGameWriterFolders();
