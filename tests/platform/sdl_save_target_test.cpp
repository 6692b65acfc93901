/* sdl_save_target_test.cpp: the save dialog's check that a chosen file can be written. */
#include "platform/sdl/sdl_save_target.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const uid_t kPlayer = 65534; /* the user without privileges that a root run checks as */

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

TEST_F(SaveTargetTest, EachKindOfPathGetsItsAnswer) {
  MakeFile("own.vank", 0644);
  ASSERT_EQ(mkdir(Path("d2.vank").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(Path("pipe.vank").c_str(), 0666), 0);
  ASSERT_EQ(mkdir(Path("elsewhere").c_str(), 0755), 0);
  ASSERT_EQ(symlink("elsewhere/new.vank", Path("to-new.vank").c_str()), 0);
  ASSERT_EQ(symlink((folder + "/missing/new.vank").c_str(), Path("to-missing.vank").c_str()), 0);
  ASSERT_EQ(symlink("to-missing.vank", Path("to-link.vank").c_str()), 0);
  ASSERT_EQ(symlink("d2.vank", Path("to-folder.vank").c_str()), 0);
  struct Row {
    const char* name;
    SaveTargetProblem problem;
    int error;
    const char* folder; /* under the test folder, for kSaveTargetNoNewFile */
  } rows[] = {
      {"own.vank", kSaveTargetWritable, 0, nullptr},
      {"new.vank", kSaveTargetWritable, 0, nullptr},
      {"d2.vank", kSaveTargetFolder, EISDIR, nullptr},
      {"to-folder.vank", kSaveTargetFolder, EISDIR, nullptr},
      {"pipe.vank", kSaveTargetWritable, 0, nullptr}, /* no reader yet */
      {"to-new.vank", kSaveTargetWritable, 0, nullptr},
      {"missing/new.vank", kSaveTargetNoNewFile, ENOENT, "missing"},
      /* a link is made where it points, not beside the link */
      {"to-missing.vank", kSaveTargetNoNewFile, ENOENT, "missing"},
      {"to-link.vank", kSaveTargetNoNewFile, ENOENT, "missing"},
  };
  for (const Row& row : rows) {
    SaveTargetCheck check = CheckSaveTarget(Path(row.name));
    EXPECT_EQ(check.problem, row.problem) << row.name;
    EXPECT_EQ(check.error, row.error) << row.name << ": " << strerror(check.error);
    if (row.folder) {
      EXPECT_EQ(check.folder, Path(row.folder)) << row.name;
    }
  }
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
    EXPECT_EQ(check.problem, row.problem) << row.name << " " << check.folder;
    EXPECT_EQ(check.error, row.problem == kSaveTargetWritable ? 0 : EACCES) << row.name;
  }
}

}  // namespace
