/* file_replace.cpp: every game file is written here, replaced whole where it can be. */
#include "shell/file_replace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

enum {
  kPathMax = 4096,   /* the longest path the system resolves */
  kLinkHops = 40,    /* the system's own limit on links in a row */
  kNameTries = 100,  /* fresh temporary names tried before giving up */
  kRandomLetters = 8,
};

/* A temporary file is ".tolvi-XXXXXXXX.part" beside the file it will
 * replace: hidden, plainly the game's, and as short for a name of 255 bytes
 * as for one of 5, so that every name the system allows can be replaced. */
const char kTemporaryHead[] = ".tolvi-";
const char kTemporaryTail[] = ".part";
const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

/* Follows `path` while it names a symbolic link and leaves in `target` the
 * file that a plain open would write; a relative link is read from the
 * folder of the link. A target that does not exist is fine: it is created. */
bool ResolveLinks(const char* path, char* target, size_t capacity) {
  if (static_cast<size_t>(std::snprintf(target, capacity, "%s", path)) >= capacity) return false;
  for (int hop = 0; hop <= kLinkHops; ++hop) {
    struct stat st;
    if (lstat(target, &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char link[kPathMax];
    ssize_t length = readlink(target, link, sizeof link - 1);
    if (length <= 0) return false;
    link[length] = 0;
    const char* slash = std::strrchr(target, '/');
    size_t folder = (link[0] != '/' && slash) ? static_cast<size_t>(slash - target) + 1 : 0;
    if (folder + static_cast<size_t>(length) >= capacity) return false;
    std::memcpy(target + folder, link, static_cast<size_t>(length) + 1);
  }
  return false; /* a loop of links, as the open would find */
}

/* splitmix64 over the clock and the process id: the name only has to be
 * unlikely to exist, since the file is created exclusively. A forked
 * process seeds afresh, so that two saving at once do not try the same
 * names in step. */
uint64_t NextRandom() {
  static uint64_t state = 0;
  static pid_t seededFor = 0;
  if (seededFor != getpid()) {
    seededFor = getpid();
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    state = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(now.tv_sec) << 30) ^
            (static_cast<uint64_t>(getpid()) << 12);
  }
  uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

/* Creates a temporary file in `folder` under a name that no file or
 * folder holds yet; a leftover of any kind never blocks it. Returns the
 * descriptor, or -1 with errno set. */
int CreateTemporary(const char* folder, char* temporary, size_t capacity, mode_t mode) {
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    char letters[kRandomLetters + 1];
    uint64_t bits = NextRandom();
    for (int i = 0; i < kRandomLetters; ++i, bits /= sizeof kLetters - 1)
      letters[i] = kLetters[bits % (sizeof kLetters - 1)];
    letters[kRandomLetters] = 0;
    int length = std::snprintf(temporary, capacity, "%s/%s%s%s", folder, kTemporaryHead, letters,
                               kTemporaryTail);
    if (length < 0 || static_cast<size_t>(length) >= capacity) {
      errno = ENAMETOOLONG;
      return -1;
    }
    int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, const void* bytes, size_t size) {
  const uint8_t* next = static_cast<const uint8_t*>(bytes);
  while (size > 0) {
    ssize_t written = write(fd, next, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

/* Makes room on the disk for `size` bytes of the file before any old byte
 * is written over: a full disk or a spent quota then refuses the save here,
 * with the old file still whole. A file system that cannot reserve room
 * (some network ones) is written as before, without. A file made longer
 * for the room is cut back should the room not be there. */
bool ReserveRoom(int fd, off_t oldSize, size_t size) {
  if (size == 0 || fallocate(fd, 0, 0, static_cast<off_t>(size)) == 0) return true;
  if (errno == EOPNOTSUPP || errno == ENOSYS) return true;
  int error = errno;
  struct stat now;
  if (fstat(fd, &now) == 0 && now.st_size != oldSize && ftruncate(fd, oldSize) != 0) {
    /* the old bytes are all there; only zeros past them stay */
  }
  errno = error;
  return false;
}

/* The plain "wb" write, for a file that cannot be replaced: room first,
 * then over the old bytes from the start, then cut to the new length, so
 * the file is never empty on the way. `fd` is the target open for writing,
 * or -1 to open (or create) it here. */
bool WriteInPlace(const char* target, int fd, const void* bytes, size_t size) {
  if (fd < 0) fd = open(target, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat st;
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool written = (!regular || ReserveRoom(fd, st.st_size, size)) && WriteAll(fd, bytes, size);
  if (written && regular)
    written = ftruncate(fd, static_cast<off_t>(size)) == 0 && fsync(fd) == 0;
  return close(fd) == 0 && written;
}

/* The replacement takes the old file's owner and group where this process
 * may give them (the owner first: a change of owner clears the set-id bits
 * of the mode), else the old group alone, else neither; then its mode. */
void KeepOwnerAndMode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    /* another user's file, written by this one: the replacement is this user's */
  }
  if (fchmod(fd, old.st_mode & 07777) != 0) {
    /* cannot fail on a file this process just made; were it to, 0600 stays */
  }
}

/* Where a temporary file may not be made or renamed, writing in place still
 * saves: a folder the player may not write, a sticky folder holding another
 * user's file, a folder whose path leaves no room for the temporary name. */
bool CanWriteInPlaceAfter(int error) {
  return error == EACCES || error == EPERM || error == ENAMETOOLONG;
}

/* The folder part of `path` ("." for a bare name) into `folder`. */
void FolderOf(const char* path, char* folder, size_t capacity) {
  const char* slash = std::strrchr(path, '/');
  if (!slash) {
    std::snprintf(folder, capacity, ".");
  } else {
    int length = slash == path ? 1 : static_cast<int>(slash - path);
    std::snprintf(folder, capacity, "%.*s", length, path);
  }
}

/* The rename is on disk only once the folder is. Some file systems cannot
 * sync a folder; the file is in place all the same. */
void SyncFolder(const char* folder) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool WriteFileReplacing(const char* path, const void* bytes, size_t size) {
  char target[kPathMax];
  if (!ResolveLinks(path, target, sizeof target)) return false;

  /* An existing file is opened for writing first, as the plain open would
     be: a file this process may not write is refused here, untouched. */
  int existing = open(target, O_WRONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat old;
  if (existing < 0 && errno != ENOENT) return false;
  if (existing >= 0 && fstat(existing, &old) != 0) {
    close(existing);
    return false;
  }
  /* A device or a pipe is written to, never replaced by a plain file; so is
     a file of several names (hard links), which all must show the new bytes. */
  if (existing >= 0 && (!S_ISREG(old.st_mode) || old.st_nlink > 1))
    return WriteInPlace(target, existing, bytes, size);

  /* Until the old mode is copied, a replacement is readable by its owner
     only; a new file is created as the plain open creates it. */
  char folder[kPathMax];
  FolderOf(target, folder, sizeof folder);
  char temporary[kPathMax + sizeof kTemporaryHead + kRandomLetters + sizeof kTemporaryTail];
  int fd = CreateTemporary(folder, temporary, sizeof temporary, existing >= 0 ? 0600 : 0666);
  if (fd < 0) {
    if (CanWriteInPlaceAfter(errno)) return WriteInPlace(target, existing, bytes, size);
    if (existing >= 0) close(existing);
    return false;
  }
  if (existing >= 0) KeepOwnerAndMode(fd, old);
  bool written = WriteAll(fd, bytes, size) && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (written && rename(temporary, target) == 0) {
    if (existing >= 0) close(existing);
    SyncFolder(folder);
    return true;
  }
  int renameError = errno;
  unlink(temporary);
  if (written && CanWriteInPlaceAfter(renameError)) return WriteInPlace(target, existing, bytes, size);
  if (existing >= 0) close(existing);
  return false;
}
