/* sdl_save_target.cpp: a chosen file checked for writing before the save dialog hands it back. */
#include "platform/sdl/sdl_save_target.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum { kLinkHops = 40 }; /* the system's own limit on links in a row */

/* Where a plain open with O_CREAT would make the file: at the end of the
 * symbolic links that `path` starts, a relative link read from the folder
 * of the link; `path` itself when it is no link. */
std::string WhereMade(std::string path) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char link[PATH_MAX];
    ssize_t length = readlink(path.c_str(), link, sizeof link - 1);
    if (length <= 0) break;
    std::string next(link, static_cast<size_t>(length));
    size_t slash = path.rfind('/');
    path = (next[0] == '/' || slash == std::string::npos) ? next : path.substr(0, slash + 1) + next;
  }
  return path;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

SaveTargetCheck CheckSaveTarget(const std::string& path) {
  struct stat st;
  bool exists = stat(path.c_str(), &st) == 0;
  if (exists && S_ISDIR(st.st_mode)) return {kSaveTargetFolder, EISDIR, ""};
  /* Opening a socket by its name fails as a pipe without a reader does. */
  if (exists && S_ISSOCK(st.st_mode)) return {kSaveTargetSocket, ENXIO, ""};

  /* The writer's own first step, short of writing. */
  int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat opened;
    if (fstat(fd, &opened) == 0 && S_ISFIFO(opened.st_mode))
      return {kSaveTargetWritable, 0, "", fd};
    close(fd);
    return {kSaveTargetWritable, 0, ""};
  }
  int error = errno;
  if (error == ENXIO && exists && S_ISFIFO(st.st_mode))
    return {kSaveTargetPipeWithoutReader, ENXIO, ""};
  if (error != ENOENT) return {kSaveTargetLocked, error, ""};

  /* A new file: its folder must let this process (as it is, not as who
   * started it) add a name and pass through. */
  std::string folder = FolderOf(WhereMade(path));
  if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
    return {kSaveTargetNoNewFile, errno, folder};
  return {kSaveTargetWritable, 0, ""};
}
