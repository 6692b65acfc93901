/* sdl_save_target.h: whether the file that a save dialog hands back can be written. */
#pragma once

#include <string>

/* What a save to a path would meet. The game writes the file that a plain
 * "wb" open of the path writes, and says nothing when that open fails; so
 * the dialog asks first, and keeps the player choosing. */
enum SaveTargetProblem {
  kSaveTargetWritable, /* an existing file this process may write, or a new one it may make */
  kSaveTargetFolder,   /* the path names a folder */
  kSaveTargetLocked,   /* an existing file this process may not open for writing */
  kSaveTargetNoNewFile /* no file yet, and none can be made where it would be */
};

struct SaveTargetCheck {
  SaveTargetProblem problem;
  int error;          /* the errno of the refusal; 0 when writable */
  std::string folder; /* kSaveTargetNoNewFile: the folder where the file would be made */
};

/* Asks without writing: an existing file is opened for writing, without
 * being made or emptied, and closed at once; for a new one (or the missing
 * file a symbolic link names) its folder must let this process add files.
 * A pipe with no reader yet counts as writable. */
SaveTargetCheck CheckSaveTarget(const std::string& path);
