/* file_replace.cpp: every game file is written here, replaced whole where it can be. */
#include "shell/file_replace.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

enum {
  kPathMax = 4096,      /* the longest path the system resolves */
  kLinkHops = 40,       /* the system's own limit on links in a row */
  kNameTries = 100,     /* fresh temporary names tried before giving up */
  kRandomLetters = 8,
  kLockWaitMs = 2000,   /* the longest wait for another save of the same file */
  kMostCovered = 65536, /* old bytes kept to put back; a pack, the largest file, has 20016 */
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

/* Another copy of the game saving the same file in place holds its lock
 * for the moment its save takes, which is waited for. A lock held longer
 * is nobody's save, and a plain write would not wait for it either. */
void LockForWriting(int fd) {
  for (int waited = 0; waited < kLockWaitMs; ++waited) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return;
    if (errno != EWOULDBLOCK && errno != EINTR) return; /* a file system without locks */
    const timespec pause = {0, 1000000};
    nanosleep(&pause, nullptr);
  }
}

/* Takes the room for `size` bytes on the disk before any old byte is
 * written over, without changing the file's length: a full disk or a spent
 * quota then refuses the save here, with the file untouched. A file system
 * that cannot reserve room (some network ones) is written without. */
bool ReserveRoom(int fd, size_t size) {
  if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
    return true;
  return errno == EOPNOTSUPP || errno == ENOSYS;
}

/* The old bytes that a write in place covers, kept until it has succeeded. */
uint8_t coveredBytes[kMostCovered];

/* Reads the first `count` bytes of the file `st` into coveredBytes, through
 * a descriptor of their own: the file is open for writing only. False where
 * they cannot be kept (the file may not be read); a failed write then puts
 * back only the old length. */
bool KeepCoveredBytes(const char* target, const struct stat& st, size_t count) {
  if (count > sizeof coveredBytes) return false;
  int reader = open(target, O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (reader < 0) return false;
  struct stat same;
  bool kept = fstat(reader, &same) == 0 && same.st_dev == st.st_dev && same.st_ino == st.st_ino;
  for (size_t done = 0; kept && done < count;) {
    ssize_t got = pread(reader, coveredBytes + done, count - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    kept = got > 0;
    done += kept ? static_cast<size_t>(got) : 0;
  }
  close(reader);
  return kept;
}

/* After a failed write in place: the covered bytes, when they were kept,
 * and the old length, as they were. */
void PutBack(int fd, bool kept, size_t covered, off_t oldSize) {
  if (kept && lseek(fd, 0, SEEK_SET) == 0) WriteAll(fd, coveredBytes, covered);
  if (ftruncate(fd, oldSize) == 0) fsync(fd);
}

/* A file that this save created and could not fill goes again, unless
 * something else has taken its name meanwhile. */
void RemoveMade(const char* target, const struct stat& made) {
  struct stat now;
  if (lstat(target, &now) == 0 && now.st_dev == made.st_dev && now.st_ino == made.st_ino)
    unlink(target);
}

/* The plain "wb" write, for a file that is not replaced, made so that a
 * failure leaves the file as it was: under a lock, so that two saves at
 * once never mix; room taken first; the old bytes it covers kept, and put
 * back with the old length should the write fail. Only a crash or a kill
 * in the middle leaves the file part old, part new, as it would a plain
 * write. `fd` is the file open for writing, and `made` when this save has
 * just created it. Closes `fd`. */
bool WriteInPlace(const char* target, int fd, bool made, const void* bytes, size_t size) {
  struct stat st;
  bool written = fstat(fd, &st) == 0;
  if (written && !S_ISREG(st.st_mode)) {
    written = WriteAll(fd, bytes, size); /* a device or a pipe takes the bytes as they come */
  } else if (written) {
    LockForWriting(fd);
    written = fstat(fd, &st) == 0 && ReserveRoom(fd, size); /* the length the last save left */
    if (written) {
      size_t covered = std::min(size, static_cast<size_t>(st.st_size));
      bool kept = KeepCoveredBytes(target, st, covered);
      written = WriteAll(fd, bytes, size) && ftruncate(fd, static_cast<off_t>(size)) == 0 &&
                fsync(fd) == 0;
      if (!written) PutBack(fd, kept, covered, st.st_size);
    }
    if (!written && made) RemoveMade(target, st);
  }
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

/* A folder marked append-only (chattr +a) lets a file be made in it but
 * never renamed over or removed: a temporary file would stay there, a
 * whole copy at every save. */
bool IsAppendOnly(const char* folder) {
  struct statx st;
  return statx(AT_FDCWD, folder, 0, 0, &st) == 0 && (st.stx_attributes & STATX_ATTR_APPEND);
}

/* The rename is on disk only once the folder is. Some file systems cannot
 * sync a folder; the file is in place all the same. */
void SyncFolder(const char* folder) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

/* The bytes go to a temporary file beside `target`, reach the disk, and are
 * renamed over it: the file is the old one or the new one, whole. `old` is
 * the file there now, or null for a new one. False, with the temporary file
 * removed, where this cannot be done. */
bool Replace(const char* folder, const char* target, const struct stat* old, const void* bytes,
             size_t size) {
  /* Until the old mode is copied, a replacement is readable by its owner
     only; a new file is created as the plain open creates it. */
  char temporary[kPathMax + sizeof kTemporaryHead + kRandomLetters + sizeof kTemporaryTail];
  int fd = CreateTemporary(folder, temporary, sizeof temporary, old ? 0600 : 0666);
  if (fd < 0) return false;
  if (old) KeepOwnerAndMode(fd, *old);
  bool written = WriteAll(fd, bytes, size) && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (written && rename(temporary, target) == 0) {
    SyncFolder(folder);
    return true;
  }
  unlink(temporary);
  return false;
}

}  // namespace

bool WriteFileReplacing(const char* path, const void* bytes, size_t size) {
  char target[kPathMax];
  if (!ResolveLinks(path, target, sizeof target)) return false;

  /* An existing file is opened for writing first, as the plain open would
     be: a file this process may not write is refused here, untouched, and
     so is a pipe that nothing reads. */
  int fd = open(target, O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0 && errno != ENOENT) return false;
  struct stat old;
  if (fd >= 0 && fstat(fd, &old) != 0) {
    close(fd);
    return false;
  }

  /* A device or a pipe is written into, never replaced by a plain file; so
     is a file of several names (hard links), which all must show the new
     bytes, and any file of an append-only folder. */
  char folder[kPathMax];
  FolderOf(target, folder, sizeof folder);
  bool replaceable =
      (fd < 0 || (S_ISREG(old.st_mode) && old.st_nlink == 1)) && !IsAppendOnly(folder);
  if (replaceable && Replace(folder, target, fd >= 0 ? &old : nullptr, bytes, size)) {
    if (fd >= 0) close(fd);
    return true;
  }

  /* Where no file can be made or renamed beside it, for whatever reason (a
     folder the player may not write, a file that is a mount point of its
     own, a writable file in a read-only mount, no inode left, a disk too
     full for a second copy), the plain write still saves. */
  bool made = fd < 0;
  if (made)
    fd = open(target, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) return false;
  return WriteInPlace(target, fd, made, bytes, size);
}
