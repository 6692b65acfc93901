/* file_replace.h: writing a game file so that the old one survives a failure. */
#pragma once

#include <cstddef>

/* Writes every file of the game. It writes to the same file that a plain
 * "wb" open of `path` would write, refuses where that open would fail, and
 * never leaves a file worse than that plain write would:
 *   - a symbolic link (or a chain of them) is followed, and the file it
 *     names is written; the links stay as they are;
 *   - an existing file that this process may not write is left as it is,
 *     and so is a pipe that nothing reads;
 *   - the new bytes go to a temporary file beside it (".tolvi-XXXXXXXX.part",
 *     of a fresh name), reach the disk, and are renamed over it, so a failed
 *     or interrupted write leaves the previous file whole; the replacement
 *     keeps the old file's mode, and its owner where the process may keep
 *     it; a new file gets the mode a plain open gives (0666 less the umask);
 *     a save killed before its rename leaves its temporary file behind, and
 *     nothing but the save's own temporary file is ever removed;
 *   - a file that cannot be replaced so is written in place: one with more
 *     than one name (hard links), any file of an append-only folder, and
 *     one where no temporary file could be made, written or renamed for any
 *     reason (a folder the process may not write, a file that is a mount
 *     point of its own or lies in a read-only mount, no inode left, ...);
 *     a new file is then made as the plain open makes it. In place, the
 *     save holds a lock on the file, so that two saves at once take turns;
 *     it takes the room for the new bytes on the disk first and keeps the
 *     old bytes it covers, so a save that fails (a full disk, a spent
 *     quota, a failing disk) leaves the file's old bytes and length. Only a
 *     crash or a kill while the bytes go out leaves it part old, part new,
 *     as it would a plain write. A device or a pipe is written into.
 * Returns true when the new bytes are in the file. */
bool WriteFileReplacing(const char* path, const void* bytes, size_t size);
