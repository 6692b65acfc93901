/* sdl_save_target.h: whether the file that a save dialog hands back can be written. */
#pragma once

#include <string>

/* What a save to a path would meet. The game's writer follows symbolic
 * links and opens a file that exists for writing, without making it and
 * without waiting; when that open fails, or a new file cannot be made, it
 * saves nothing and says nothing. So the dialog asks first, and keeps the
 * player choosing. */
enum SaveTargetProblem {
  kSaveTargetWritable,          /* a file this process may write, or a new one it may make */
  kSaveTargetFolder,            /* the path names a folder */
  kSaveTargetPipeWithoutReader, /* a pipe (FIFO) that no program has open for reading */
  kSaveTargetSocket,            /* a socket, which no open reaches */
  kSaveTargetLocked,            /* an existing file this process may not open for writing */
  kSaveTargetNoNewFile          /* no file yet, and none can be made where it would be */
};

struct SaveTargetCheck {
  SaveTargetProblem problem;
  int error;          /* the errno of the refusal; 0 when writable */
  std::string folder; /* kSaveTargetNoNewFile: the folder where the file would be made */
  int openPipe = -1;  /* a writable pipe: the check's own descriptor of it, still open (see
                         CheckSaveTarget), for the caller to close; -1 for anything else */
};

/* Asks without writing: an existing file is opened for writing, without
 * being made or emptied, as the writer opens it; for a new one (or the
 * missing file a symbolic link names) its folder must let this process add
 * files. A pipe opens only while a program reads it. A reader such as cat
 * stops at the end of the first writer's stream, so the pipe that the
 * check opened is left open in `openPipe`: the caller closes it only once
 * the game has opened the pipe to save, or the reader would be gone. */
SaveTargetCheck CheckSaveTarget(const std::string& path);

/* The folder part of `path`: "." for a bare name, "/" for a name at the root. */
std::string FolderOf(const std::string& path);
