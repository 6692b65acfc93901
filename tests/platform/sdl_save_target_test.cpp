/* sdl_save_target_test.cpp: the save dialog's check that a chosen file can be written. */
#include "platform/sdl/sdl_save_target.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const uid_t kPlayer = 65534; /* the user without privileges that a root run checks as */

/* The answer by name, for failures that say what was found. */
std::string Answer(SaveTargetProblem problem) {
  switch (problem) {
    case kSaveTargetWritable:
      return "writable";
    case kSaveTargetFolder:
      return "a folder";
    case kSaveTargetPipeWithoutReader:
      return "a pipe without a reader";
    case kSaveTargetSocket:
      return "a socket";
    case kSaveTargetLocked:
      return "locked";
    case kSaveTargetNoNewFile:
      return "no new file";
  }
  return "answer " + std::to_string(problem);
}

/* A fresh folder that every user may pass through, for the checks made as
 * the player. */
class SaveTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tolvi-save-target-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  }
  void TearDown() override {
    std::string command = "chmod -R u+w '" + folder + "' && rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << folder;
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }
  void MakeFile(const std::string& name, mode_t mode) const {
    int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    ASSERT_GE(fd, 0) << name;
    close(fd);
    ASSERT_EQ(chmod(Path(name).c_str(), mode), 0);
  }
  /* A Unix socket's file, which stays after the socket is closed. */
  void MakeSocket(const std::string& name) const {
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(Path(name).size(), sizeof address.sun_path);
    memcpy(address.sun_path, Path(name).c_str(), Path(name).size() + 1);
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << strerror(errno);
    close(fd);
  }

  std::string folder;
};

/* The check as a user without privileges makes it: as root, 0444 or a
 * folder of root's would pass. Run in a child that gives up root. */
SaveTargetCheck CheckAsPlayer(const std::string& path) {
  int channel[2];
  if (pipe(channel) != 0) return {kSaveTargetWritable, -1, "(no pipe)"};
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setresgid(kPlayer, kPlayer, kPlayer) != 0 ||
         setresuid(kPlayer, kPlayer, kPlayer) != 0))
      _exit(2);
    SaveTargetCheck check = CheckSaveTarget(path);
    int answer[2] = {check.problem, check.error};
    _exit(write(channel[1], answer, sizeof answer) == sizeof answer ? 0 : 3);
  }
  close(channel[1]);
  int answer[2] = {-1, -1};
  ssize_t got = read(channel[0], answer, sizeof answer);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (got != sizeof answer) return {kSaveTargetWritable, -1, "(the child did not answer)"};
  return {static_cast<SaveTargetProblem>(answer[0]), answer[1], ""};
}

/* Each kind of file, and a symbolic link to each, answered as the game's
 * writer would fare: it opens an existing file for writing without waiting
 * (a pipe opens only while a program reads it; a socket never opens), and
 * makes a missing one in the folder where the links lead. */
TEST_F(SaveTargetTest, EachKindOfPathGetsItsAnswer) {
  MakeFile("own.vank", 0644);
  ASSERT_EQ(mkdir(Path("d2.vank").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(Path("pipe.vank").c_str(), 0666), 0);
  ASSERT_EQ(mkfifo(Path("read.vank").c_str(), 0666), 0);
  MakeSocket("s.vank");
  ASSERT_EQ(mkdir(Path("elsewhere").c_str(), 0755), 0);
  ASSERT_EQ(symlink("elsewhere/new.vank", Path("to-new.vank").c_str()), 0);
  ASSERT_EQ(symlink((folder + "/missing/new.vank").c_str(), Path("to-missing.vank").c_str()), 0);
  ASSERT_EQ(symlink("to-missing.vank", Path("to-link.vank").c_str()), 0);
  ASSERT_EQ(symlink("d2.vank", Path("to-folder.vank").c_str()), 0);
  ASSERT_EQ(symlink("pipe.vank", Path("to-pipe.vank").c_str()), 0);
  ASSERT_EQ(symlink("read.vank", Path("to-read.vank").c_str()), 0);
  ASSERT_EQ(symlink("s.vank", Path("to-socket.vank").c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", Path("to-device.vank").c_str()), 0);
  ASSERT_EQ(symlink("loop.vank", Path("loop.vank").c_str()), 0);
  int reader = open(Path("read.vank").c_str(), O_RDONLY | O_NONBLOCK); /* a program reading */
  ASSERT_GE(reader, 0);
  struct Row {
    const char* name;
    SaveTargetProblem problem;
    int error;
    const char* folder;    /* under the test folder, for kSaveTargetNoNewFile */
    bool openPipe = false; /* the check hands back the pipe "read.vank", open */
  } rows[] = {
      {"own.vank", kSaveTargetWritable, 0, nullptr},
      {"new.vank", kSaveTargetWritable, 0, nullptr},
      {"d2.vank", kSaveTargetFolder, EISDIR, nullptr},
      {"to-folder.vank", kSaveTargetFolder, EISDIR, nullptr},
      {"pipe.vank", kSaveTargetPipeWithoutReader, ENXIO, nullptr},
      {"to-pipe.vank", kSaveTargetPipeWithoutReader, ENXIO, nullptr},
      {"read.vank", kSaveTargetWritable, 0, nullptr, true}, /* written into */
      {"to-read.vank", kSaveTargetWritable, 0, nullptr, true},
      {"s.vank", kSaveTargetSocket, ENXIO, nullptr},
      {"to-socket.vank", kSaveTargetSocket, ENXIO, nullptr},
      {"/dev/null", kSaveTargetWritable, 0, nullptr}, /* a device: written into */
      {"to-device.vank", kSaveTargetWritable, 0, nullptr},
      {"loop.vank", kSaveTargetLocked, ELOOP, nullptr},
      {"own.vank/new.vank", kSaveTargetLocked, ENOTDIR, nullptr},
      {"to-new.vank", kSaveTargetWritable, 0, nullptr},
      {"missing/new.vank", kSaveTargetNoNewFile, ENOENT, "missing"},
      /* a link is made where it points, not beside the link */
      {"to-missing.vank", kSaveTargetNoNewFile, ENOENT, "missing"},
      {"to-link.vank", kSaveTargetNoNewFile, ENOENT, "missing"},
  };
  struct stat readPipe;
  ASSERT_EQ(stat(Path("read.vank").c_str(), &readPipe), 0);
  for (const Row& row : rows) {
    std::string path = row.name[0] == '/' ? row.name : Path(row.name);
    SaveTargetCheck check = CheckSaveTarget(path);
    EXPECT_EQ(Answer(check.problem), Answer(row.problem)) << row.name;
    EXPECT_EQ(check.error, row.error) << row.name << ": " << strerror(check.error);
    if (row.folder) {
      EXPECT_EQ(check.folder, Path(row.folder)) << row.name;
    }
    EXPECT_EQ(check.openPipe >= 0, row.openPipe) << row.name;
    struct stat held;
    if (check.openPipe >= 0 && fstat(check.openPipe, &held) == 0) {
      EXPECT_EQ(held.st_ino, readPipe.st_ino) << row.name;
      EXPECT_EQ(fcntl(check.openPipe, F_GETFL) & O_ACCMODE, O_WRONLY) << row.name;
    }
    if (check.openPipe >= 0) close(check.openPipe);
  }
  close(reader);
}

/* The state letter of process `pid` (R, S, ...) from /proc; '?' if none. */
char ProcessState(pid_t pid) {
  std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  FILE* file = fopen(stat.c_str(), "r");
  if (!file) return '?';
  char line[512] = "";
  bool read = fgets(line, sizeof line, file) != nullptr;
  fclose(file);
  const char* end = read ? strrchr(line, ')') : nullptr; /* the name may hold spaces */
  return end && end[1] == ' ' ? end[2] : '?';
}

/* A reader such as cat waits in its open for a writer and stops at the end
 * of that writer's stream. The check finds it by opening the pipe; the
 * game's writer opens it again only after the question about it, and what
 * it writes must reach the reader, followed by the end. */
TEST_F(SaveTargetTest, APipesReaderGetsTheSaveThatFollowsTheCheck) {
  if (ProcessState(getpid()) == '?') GTEST_SKIP() << "no /proc here to see the reader wait";
  std::string pipePath = Path("read.vank");
  ASSERT_EQ(mkfifo(pipePath.c_str(), 0666), 0);
  int channel[2];
  ASSERT_EQ(pipe(channel), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) { /* cat, sending on to the test what it read */
    close(channel[0]);
    int fd = open(pipePath.c_str(), O_RDONLY);
    char buffer[64];
    ssize_t got;
    while (fd >= 0 && (got = read(fd, buffer, sizeof buffer)) > 0)
      if (write(channel[1], buffer, static_cast<size_t>(got)) != got) _exit(3);
    _exit(fd >= 0 ? 0 : 2);
  }
  close(channel[1]);
  /* Until the child waits in its open (asleep), the pipe has no reader. */
  for (int wait = 0; wait < 500 && ProcessState(child) != 'S'; ++wait) usleep(10000);
  if (ProcessState(child) != 'S') {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    FAIL() << "the reader never waited in its open";
  }

  SaveTargetCheck check = CheckSaveTarget(pipePath);
  EXPECT_EQ(Answer(check.problem), Answer(kSaveTargetWritable));
  usleep(200000); /* the question, answered */
  int writer = open(pipePath.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  EXPECT_GE(writer, 0) << "the writer found " << strerror(errno);
  if (writer >= 0) {
    EXPECT_EQ(write(writer, "pack", 4), 4);
    close(writer);
  }
  if (check.openPipe >= 0) close(check.openPipe);
  /* Should the reader still wait in its open (nothing opened the pipe for
   * writing), this wakes it, to an empty stream, so that the test ends. */
  int waking = open(pipePath.c_str(), O_RDWR | O_NONBLOCK);
  if (waking >= 0) close(waking);

  std::string received;
  char buffer[64];
  ssize_t got;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0)
    received.append(buffer, static_cast<size_t>(got));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(received, "pack");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader ended with " << status;
}

/* What the player may not write, their own file at 0444 among it. */
TEST_F(SaveTargetTest, WhatThePlayerMayNotWriteIsRefused) {
  bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(folder.c_str(), kPlayer, kPlayer), 0);
  }
  MakeFile("ro.vank", 0444);
  MakeFile("theirs.vank", 0644); /* another user's only in a root run */
  if (root) {
    ASSERT_EQ(chown(Path("ro.vank").c_str(), kPlayer, kPlayer), 0);
  }
  ASSERT_EQ(mkdir(Path("locked").c_str(), 0755), 0);
  MakeFile("locked/old.vank", 0666);
  ASSERT_EQ(chmod(Path("locked").c_str(), 0555), 0);
  ASSERT_EQ(symlink("locked/new.vank", Path("to-locked.vank").c_str()), 0);
  struct Row {
    const char* name;
    SaveTargetProblem problem;
  } rows[] = {
      {"ro.vank", kSaveTargetLocked},
      {"theirs.vank", root ? kSaveTargetLocked : kSaveTargetWritable},
      {"locked/new.vank", kSaveTargetNoNewFile},
      {"to-locked.vank", kSaveTargetNoNewFile},
      {"locked/old.vank", kSaveTargetWritable}, /* written in place, as the writer does */
      {"new.vank", kSaveTargetWritable},        /* the folder is the player's */
  };
  for (const Row& row : rows) {
    SaveTargetCheck check = CheckAsPlayer(Path(row.name));
    EXPECT_EQ(Answer(check.problem), Answer(row.problem)) << row.name << " " << check.folder;
    EXPECT_EQ(check.error, row.problem == kSaveTargetWritable ? 0 : EACCES) << row.name;
  }
}

}  // namespace
