/* file_replace.cpp: every game file is written here, whole or not at all. */
#include "shell/file_replace.h"

#include <dirent.h>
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
  kRandomLetters = 6,
};

const char kTemporaryTail[] = ".part"; /* NAME.XXXXXX.part */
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
 * unlikely to exist, since the file is created exclusively. */
uint64_t NextRandom() {
  static uint64_t state = 0;
  if (state == 0) {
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

/* Creates "TARGET.XXXXXX.part" beside the target under a name that no file
 * or folder holds yet; a leftover of any kind never blocks it. Returns the
 * descriptor, or -1 with errno set. */
int CreateTemporary(const char* target, char* temporary, size_t capacity, mode_t mode) {
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    char letters[kRandomLetters + 1];
    uint64_t bits = NextRandom();
    for (int i = 0; i < kRandomLetters; ++i, bits /= sizeof kLetters - 1)
      letters[i] = kLetters[bits % (sizeof kLetters - 1)];
    letters[kRandomLetters] = 0;
    int length = std::snprintf(temporary, capacity, "%s.%s%s", target, letters, kTemporaryTail);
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

/* The plain "wb" write, for a file that cannot be replaced: over the old
 * bytes from the start, then cut to the new length, so the file is never
 * empty on the way. `fd` is the target open for writing, or -1 to open
 * (or create) it here. */
bool WriteInPlace(const char* target, int fd, const void* bytes, size_t size) {
  if (fd < 0) fd = open(target, O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return false;
  struct stat st;
  bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  bool written = WriteAll(fd, bytes, size);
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
 * user's file, a name too long to extend. */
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

/* Whether `name` is "BASE.XXXXXX.part", a temporary file of BASE. */
bool IsTemporaryOf(const char* name, const char* base) {
  size_t baseLength = std::strlen(base);
  size_t tailLength = sizeof kTemporaryTail - 1;
  if (std::strlen(name) != baseLength + 1 + kRandomLetters + tailLength) return false;
  if (std::strncmp(name, base, baseLength) != 0 || name[baseLength] != '.') return false;
  for (int i = 0; i < kRandomLetters; ++i)
    if (!std::strchr(kLetters, name[baseLength + 1 + i])) return false;
  return std::strcmp(name + baseLength + 1 + kRandomLetters, kTemporaryTail) == 0;
}

/* Removes temporary files of `target` left by a write that was killed
 * before its rename, so that none stays behind for good. Only plain files
 * of exactly that pattern go; a folder of such a name is left alone. */
void RemoveLeftovers(const char* folder, const char* target) {
  const char* slash = std::strrchr(target, '/');
  const char* base = slash ? slash + 1 : target;
  DIR* dir = opendir(folder);
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    if (!IsTemporaryOf(entry->d_name, base)) continue;
    struct stat st;
    if (fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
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
  char temporary[kPathMax + 16];
  int fd = CreateTemporary(target, temporary, sizeof temporary, existing >= 0 ? 0600 : 0666);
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
    char folder[kPathMax];
    FolderOf(target, folder, sizeof folder);
    SyncFolder(folder);
    RemoveLeftovers(folder, target);
    return true;
  }
  int renameError = errno;
  unlink(temporary);
  if (written && CanWriteInPlaceAfter(renameError)) return WriteInPlace(target, existing, bytes, size);
  if (existing >= 0) close(existing);
  return false;
}
