/* file_replace.h: writing a game file so that the old one survives a failure. */
#pragma once

#include <cstddef>

/* Writes every file of the game. It writes to the same file that a plain
 * "wb" open of `path` would write, and refuses where that open would fail:
 *   - a symbolic link (or a chain of them) is followed, and the file it
 *     names is written; the links stay as they are;
 *   - an existing file that this process may not write is left as it is;
 *   - the new bytes go to a temporary file beside it (".tolvi-XXXXXXXX.part",
 *     of a fresh name), reach the disk, and are renamed over it, so a failed
 *     or interrupted write leaves the previous file whole; the replacement
 *     keeps the old file's mode, and its owner where the process may keep
 *     it; a new file gets the mode a plain open gives (0666 less the umask);
 *     a save killed before its rename leaves its temporary file behind, and
 *     nothing but the save's own temporary file is ever removed;
 *   - where no file can be made or renamed beside it (a folder the process
 *     may not write), the file is written in place instead; so are a file
 *     with more than one name (hard links), a device and a pipe. The room
 *     for the new bytes is taken on the disk first, so a full disk or a
 *     spent quota refuses the save with the old file whole; but a crash or
 *     a kill while the bytes go out in place leaves the file part old, part
 *     new, which no in-place write can prevent.
 * Returns true when the new bytes are in the file. */
bool WriteFileReplacing(const char* path, const void* bytes, size_t size);
