/* save_as_player_test.cpp: every writer of the game against the ways a player's files are set up.
 *
 * Each writer (settings, best records of the built-in set and of a pack, a
 * created stage, a pack) saves through its real function into a folder set
 * up one way: a link to a file kept elsewhere, a read-only file, a folder
 * the player may not write, leftovers beside the file, and so on. The save
 * runs as a player without privileges: a test run by root (as on CI, where
 * no permission would be checked) saves in a forked child that has dropped
 * to user and group 65534 in a folder that user owns. Each case checks the
 * bytes and the mode of the file written, and that nothing else in the
 * folder changed: no temporary file is ever left behind. */
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_writers.h"
#include "shell/file_replace.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Tree = std::vector<std::string>;

const uid_t kPlayer = 65534; /* "nobody"; any id without privileges would do */

bool IsRoot() { return geteuid() == 0; }

int FailedParts() {
  const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
  int failed = 0;
  for (int i = 0; i < result->total_part_count(); ++i) failed += result->GetTestPartResult(i).failed();
  return failed;
}

/* In a forked child: becomes the player, with the umask 002 so that the
 * mode of a new file shows it (0664). A root test drops to the player's
 * user and group, with no other groups; any other user already is a player.
 * Never returns on failure. */
void BecomePlayer() {
  if (IsRoot() && (setgroups(0, nullptr) != 0 || setresgid(kPlayer, kPlayer, kPlayer) != 0 ||
                   setresuid(kPlayer, kPlayer, kPlayer) != 0))
    _exit(90);
  if (geteuid() == 0) _exit(91);
  umask(002);
}

bool EndedCleanly(pid_t pid) {
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

/* Runs `write` in a forked child as the player. True when the child ended
 * without a test failure. */
bool WriteAsPlayer(void (*write)()) {
  pid_t pid = fork();
  if (pid == 0) {
    BecomePlayer();
    const int failures = FailedParts();
    write();
    _exit(FailedParts() == failures ? 0 : 1);
  }
  return EndedCleanly(pid);
}

/* Gives a folder and everything in it to the player (links themselves, not
 * what they name); a test that is not root owns it already. */
void GiveToPlayer(const std::string& root) {
  if (!IsRoot()) return;
  ASSERT_EQ(lchown(root.c_str(), kPlayer, kPlayer), 0);
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    ASSERT_EQ(lchown(e.path().c_str(), kPlayer, kPlayer), 0) << e.path();
}

int Mode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

std::string LinkText(const std::string& path) {
  std::error_code error;
  fs::path text = fs::read_symlink(path, error);
  return error ? std::string("(not a link)") : text.string();
}

Tree With(Tree tree, const std::string& path) {
  tree.push_back(path);
  std::sort(tree.begin(), tree.end());
  return tree;
}

/* One case: where the writer's file is, the bytes it held and the bytes the
 * save gives, and the case folder's tree before and after the save. */
struct Case {
  std::string target; /* the writer's file, relative: "data/config.dat" */
  std::string folder; /* its folder: "data" */
  std::string away;   /* a folder elsewhere, absolute: ".../dotfiles" */
  Bytes old, now;
  Tree before, after;
};

void WriteBytes(const std::string& path, const Bytes& bytes, int mode) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  close(fd);
  ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
}

std::vector<uint8_t> Read(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(file);
  return bytes;
}

int pipeReader = -1; /* the reading end of the named-pipe set-up */

/* A way the player's files are laid out before a save: `arrange` builds it (as the
 * test's user; everything then goes to the player), `afterGiving` takes some
 * of it back for root, and `check` says what the save must have done. */
struct Layout {
  const char* name;
  bool needsRoot; /* another user's file: only root can make one */
  void (*arrange)(const Case&);
  void (*afterGiving)(const Case&);
  void (*check)(const Case&);
};

void Nothing(const Case&) {}

/* The save went through in place of the old file, which keeps its mode; nothing else changed. */
void ExpectSaved(const Case& c, int mode) {
  EXPECT_EQ(Read(c.target), c.now);
  EXPECT_EQ(Mode(c.target), mode);
  EXPECT_EQ(c.after, c.before);
}

const Layout kLayouts[] = {
    {"a file of the player's own, mode 0640", false,
     [](const Case& c) { WriteBytes(c.target, c.old, 0640); }, Nothing,
     [](const Case& c) { ExpectSaved(c, 0640); }},
    {"no file yet", false, Nothing, Nothing,
     [](const Case& c) {
       EXPECT_EQ(Read(c.target), c.now);
       EXPECT_EQ(Mode(c.target), 0664); /* as a plain open makes it: 0666 less the umask */
       EXPECT_EQ(c.after, With(c.before, c.target));
     }},
    {"a link to a link to a file kept elsewhere", false,
     [](const Case& c) {
       ASSERT_EQ(mkdir(c.away.c_str(), 0755), 0);
       WriteBytes(c.away + "/real", c.old, 0640);
       ASSERT_EQ(symlink("real", (c.away + "/link").c_str()), 0);
       ASSERT_EQ(symlink((c.away + "/link").c_str(), c.target.c_str()), 0);
     },
     Nothing,
     [](const Case& c) {
       EXPECT_EQ(LinkText(c.target), c.away + "/link");
       EXPECT_EQ(LinkText(c.away + "/link"), "real");
       EXPECT_EQ(Read(c.away + "/real"), c.now);
       EXPECT_EQ(Mode(c.away + "/real"), 0640);
       EXPECT_EQ(c.after, c.before);
     }},
    {"a link to a file not made yet", false,
     [](const Case& c) {
       ASSERT_EQ(mkdir(c.away.c_str(), 0755), 0);
       ASSERT_EQ(symlink((c.away + "/real").c_str(), c.target.c_str()), 0);
     },
     Nothing,
     [](const Case& c) {
       EXPECT_EQ(LinkText(c.target), c.away + "/real");
       EXPECT_EQ(Read(c.away + "/real"), c.now);
       EXPECT_EQ(Mode(c.away + "/real"), 0664);
       EXPECT_EQ(c.after, With(c.before, "dotfiles/real"));
     }},
    {"a file with a second name elsewhere (a hard link)", false,
     [](const Case& c) {
       ASSERT_EQ(mkdir(c.away.c_str(), 0755), 0);
       WriteBytes(c.away + "/real", c.old, 0640);
       ASSERT_EQ(link((c.away + "/real").c_str(), c.target.c_str()), 0);
     },
     Nothing,
     [](const Case& c) {
       ExpectSaved(c, 0640);
       EXPECT_EQ(Read(c.away + "/real"), c.now) << "both names are the one file";
     }},
    {"a read-only file (0444)", false, [](const Case& c) { WriteBytes(c.target, c.old, 0444); },
     Nothing,
     [](const Case& c) {
       EXPECT_EQ(Read(c.target), c.old); /* refused, as opening it for writing is */
       EXPECT_EQ(Mode(c.target), 0444);
       EXPECT_EQ(c.after, c.before);
     }},
    {"a folder the player may not write, the file writable", false,
     [](const Case& c) {
       WriteBytes(c.target, c.old, 0644);
       ASSERT_EQ(chmod(c.folder.c_str(), 0555), 0);
     },
     Nothing, [](const Case& c) { ExpectSaved(c, 0644); }},
    {"a folder named like an old temporary file beside it", false,
     [](const Case& c) {
       WriteBytes(c.target, c.old, 0644);
       ASSERT_EQ(mkdir((c.target + ".part").c_str(), 0755), 0);
       WriteBytes(c.target + ".part/inside", c.old, 0644);
     },
     Nothing, [](const Case& c) { ExpectSaved(c, 0644); }},
    {"a read-only file named like an old temporary file beside it", false,
     [](const Case& c) {
       WriteBytes(c.target, c.old, 0644);
       WriteBytes(c.target + ".part", {'m', 'i', 'n', 'e'}, 0444);
     },
     Nothing,
     [](const Case& c) {
       ExpectSaved(c, 0644);
       EXPECT_EQ(Read(c.target + ".part"), (Bytes{'m', 'i', 'n', 'e'})); /* not the game's to touch */
     }},
    {"files named like temporary files: a person's own, and one left by a killed save", false,
     [](const Case& c) {
       WriteBytes(c.target, c.old, 0644);
       WriteBytes(c.target + ".backup.part", {'m', 'i', 'n', 'e'}, 0644);
       WriteBytes(c.target + ".Kd93xQ.part", {'m', 'i', 'n', 'e'}, 0644);
       WriteBytes(c.folder + "/.tolvi-Kd93xQ7p.part", {1, 2}, 0600);
     },
     Nothing,
     [](const Case& c) {
       ExpectSaved(c, 0644); /* the tree is unchanged: nothing else was removed */
       EXPECT_EQ(Read(c.target + ".backup.part"), (Bytes{'m', 'i', 'n', 'e'}));
     }},
    {"a named pipe, read by another program", false,
     [](const Case& c) {
       ASSERT_EQ(mkfifo(c.target.c_str(), 0666), 0);
       pipeReader = open(c.target.c_str(), O_RDONLY | O_NONBLOCK);
       ASSERT_GE(pipeReader, 0);
     },
     Nothing,
     [](const Case& c) {
       struct stat st;
       ASSERT_EQ(lstat(c.target.c_str(), &st), 0);
       EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "written into, never replaced";
       Bytes got(c.now.size() + 1);
       ssize_t n = read(pipeReader, got.data(), got.size());
       got.resize(n > 0 ? static_cast<size_t>(n) : 0);
       EXPECT_EQ(got, c.now);
       close(pipeReader);
       EXPECT_EQ(c.after, c.before);
     }},
    {"another user's writable file in a sticky folder", true,
     [](const Case& c) { WriteBytes(c.target, c.old, 0666); },
     [](const Case& c) {
       /* The player may write the file but not replace it there. */
       ASSERT_EQ(chown(c.target.c_str(), 0, 0), 0);
       ASSERT_EQ(chown(c.folder.c_str(), 0, 0), 0);
       ASSERT_EQ(chmod(c.folder.c_str(), 01777), 0);
     },
     [](const Case& c) {
       ExpectSaved(c, 0666);
       struct stat st;
       ASSERT_EQ(stat(c.target.c_str(), &st), 0);
       EXPECT_EQ(st.st_uid, 0u);
     }},
};

class SaveAsPlayerTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    /* The test's folder is open to the player, who must reach the cases. */
    if (IsRoot()) {
      ASSERT_EQ(chown(folder.c_str(), kPlayer, kPlayer), 0);
    }
  }

  /* The writer's old and new bytes, from plain saves in a folder of their own. */
  void Reference(const GameWriter& w, Bytes* old, Bytes* now) {
    ASSERT_EQ(chdir(folder.c_str()), 0);
    ASSERT_EQ(mkdir("reference", 0755), 0);
    ASSERT_EQ(chdir("reference"), 0);
    MakeGameWriterFolders();
    w.setOld();
    w.write();
    *old = Read(w.path);
    w.setNew();
    w.write();
    *now = Read(w.path);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    fs::remove_all("reference");
    ASSERT_FALSE(old->empty());
    ASSERT_NE(*old, *now);
  }
};

TEST_F(SaveAsPlayerTest, EveryWriterInEverySetUpSavesAsAPlainOpenWouldAndLeavesNothingBehind) {
  int number = 0;
  for (const GameWriter& w : GameWriters()) {
    Case c;
    Reference(w, &c.old, &c.now);
    c.target = w.path;
    c.folder = w.path.substr(0, w.path.rfind('/'));
    for (const Layout& s : kLayouts) {
      SCOPED_TRACE(std::string(w.name) + ", " + s.name);
      if (s.needsRoot && !IsRoot()) {
        std::printf("[   NOTE   ] not run without root: %s, %s\n", w.name, s.name);
        continue;
      }
      const std::string place = folder + "/case" + std::to_string(number++);
      ASSERT_EQ(mkdir(place.c_str(), 0755), 0);
      ASSERT_EQ(chdir(place.c_str()), 0);
      c.away = place + "/dotfiles";
      MakeGameWriterFolders();
      s.arrange(c);
      GiveToPlayer(place);
      s.afterGiving(c);
      c.before = TreeOf(".");

      w.setNew();
      EXPECT_TRUE(WriteAsPlayer(w.write)) << "the game must go on";
      c.after = TreeOf(".");
      s.check(c);
      /* Open again for the folder's removal. */
      for (const std::string& path : c.after)
        if (path.back() == '/') chmod(path.c_str(), 0755);
      ASSERT_EQ(chdir(folder.c_str()), 0);
    }
  }
}

/* Where the process may give the replacement the old file's owner and
 * group (root may, always), it keeps them; its mode too. */
TEST_F(SaveAsPlayerTest, AReplacementKeepsTheOldOwnerAndMode) {
  MakeGameWriterFolders();
  for (const GameWriter& w : GameWriters()) {
    SCOPED_TRACE(w.name);
    w.setOld();
    w.write();
    ASSERT_EQ(chmod(w.path.c_str(), 0604), 0);
    if (IsRoot()) {
      ASSERT_EQ(chown(w.path.c_str(), kPlayer, kPlayer), 0);
    }
    struct stat old, now;
    ASSERT_EQ(stat(w.path.c_str(), &old), 0);
    w.setNew();
    w.write();
    ASSERT_EQ(stat(w.path.c_str(), &now), 0);
    EXPECT_NE(now.st_ino, old.st_ino) << "replaced, not written over";
    EXPECT_EQ(now.st_uid, old.st_uid);
    EXPECT_EQ(now.st_gid, old.st_gid);
    EXPECT_EQ(now.st_mode & 07777, 0604u);
  }
  EXPECT_EQ(TreeOf("."), (Tree{"data/", "data/config.dat", "data/create/", "data/create/03.qob",
                               "data/map.hjel", "data/map/", "packs/", "packs/mine.hjel",
                               "packs/mine.vank"}));
}

/* The writer's own cases below save fixed bytes straight through it, as
 * every game writer does. */
const char* savePath;
Bytes saveBytes;

void SaveExpectingSuccess() {
  EXPECT_TRUE(WriteFileReplacing(savePath, saveBytes.data(), saveBytes.size()));
}
void SaveExpectingRefusal() {
  EXPECT_FALSE(WriteFileReplacing(savePath, saveBytes.data(), saveBytes.size()));
}

ino_t Inode(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

/* A temporary name that grew with the file's name could not be made for a
 * long one, and the file was then written in place, not replaced whole. */
TEST_F(SaveAsPlayerTest, AFileOfAnyNameLengthIsReplacedWhole) {
  for (size_t length : {5, 200, 243, 244, 250, 255}) {
    const std::string name = "data/" + std::string(length - 5, 'n') + ".vank";
    SCOPED_TRACE(std::to_string(length) + "-byte name");
    fs::remove_all("data");
    ASSERT_EQ(mkdir("data", 0755), 0);
    WriteBytes(name, Bytes(300, 'o'), 0640);
    GiveToPlayer("data");
    const ino_t old = Inode(name);
    savePath = name.c_str();
    saveBytes = Bytes(500, 'n');
    EXPECT_TRUE(WriteAsPlayer(SaveExpectingSuccess));
    EXPECT_EQ(Read(name), saveBytes);
    EXPECT_NE(Inode(name), old) << "written in place, not replaced";
    EXPECT_EQ(Mode(name), 0640);
    EXPECT_EQ(TreeOf("data"), Tree{name.substr(5)});
  }
}

/* Forks two savers, `save`(0) and `save`(1), held behind a gate until both
 * exist, so that they run at the same moment. True when both ended well. */
bool SaveTwoAtOnce(const std::function<bool(int saver)>& save) {
  int gate[2];
  if (pipe(gate) != 0) return false;
  pid_t savers[2];
  for (int k = 0; k < 2; ++k) {
    savers[k] = fork();
    if (savers[k] != 0) continue;
    close(gate[1]);
    char go;
    if (read(gate[0], &go, 1) != 0) _exit(92); /* both start when the gate closes */
    _exit(save(k) ? 0 : 1);
  }
  close(gate[0]);
  close(gate[1]);
  bool first = EndedCleanly(savers[0]);
  return EndedCleanly(savers[1]) && first;
}

/* Two copies of the game saving one file at the same moment: each save
 * must go through, and the file must always hold one save whole. A save
 * that removed temporary files other than its own took the other's from
 * under it. */
TEST_F(SaveAsPlayerTest, TwoProcessesSavingOneFileAtOnceBothSucceed) {
  const int kSaves = 200;
  ASSERT_EQ(mkdir("data", 0755), 0);
  WriteBytes("data/map.hjel", Bytes(200, 'o'), 0644);
  GiveToPlayer(folder);
  EXPECT_TRUE(SaveTwoAtOnce([](int k) {
    BecomePlayer();
    const Bytes mine(200, k == 0 ? 'A' : 'B');
    int failed = 0, torn = 0;
    for (int i = 0; i < kSaves; ++i) {
      if (!WriteFileReplacing("data/map.hjel", mine.data(), mine.size())) ++failed;
      const Bytes now = Read("data/map.hjel");
      if (now != Bytes(200, 'A') && now != Bytes(200, 'B')) ++torn;
    }
    if (failed || torn)
      std::fprintf(stderr, "saver %d: %d of %d saves failed, %d torn reads\n", k, failed, kSaves,
                   torn);
    return !failed && !torn;
  }));
  const Bytes last = Read("data/map.hjel");
  EXPECT_TRUE(last == Bytes(200, 'A') || last == Bytes(200, 'B'));
  EXPECT_EQ(TreeOf("data"), Tree{"map.hjel"}) << "no temporary file left behind";
}

/* Two copies of the game saving one file in place (it has a second name)
 * at the same moment, one 100 bytes and the other 20016: each save goes
 * through, and the file is one of them, whole, never the short one run on
 * into the other's length. */
TEST_F(SaveAsPlayerTest, TwoInPlaceSavesAtOnceLeaveOneWholeSave) {
  const int kRounds = 300;
  const Bytes saves[2] = {Bytes(100, 'A'), Bytes(20016, 'B')};
  ASSERT_EQ(mkdir("data", 0755), 0);
  int mixed = 0, failed = 0;
  for (int round = 0; round < kRounds; ++round) {
    WriteBytes("data/pack.vank", Bytes(5000, 'o'), 0644);
    ASSERT_EQ(link("data/pack.vank", "data/second-name"), 0);
    failed += SaveTwoAtOnce([&](int k) {
      return WriteFileReplacing("data/pack.vank", saves[k].data(), saves[k].size());
    }) ? 0 : 1;
    const Bytes now = Read("data/pack.vank");
    if (now != saves[0] && now != saves[1]) ++mixed;
    ASSERT_EQ(unlink("data/pack.vank"), 0);
    ASSERT_EQ(unlink("data/second-name"), 0);
  }
  EXPECT_EQ(mixed, 0) << "rounds out of " << kRounds << " that left neither save whole";
  EXPECT_EQ(failed, 0) << "rounds out of " << kRounds << " in which a save failed";
}

/* Saves onto files set up with mounts, in a child with a mount namespace
 * of its own: a tmpfs is mounted on "mnt" and dies with the child. The
 * player's folder is "mnt/case", and the file "mnt/case/pack.vank". */
struct MountedCase {
  const char* name;
  const char* options;     /* of the tmpfs */
  void (*arrange)();       /* as root, before the player is given the folder */
  void (*afterGiving)();   /* as root, after */
  bool saved;              /* both saves go through; else both fail and change nothing */
};

const char kMountedTarget[] = "mnt/case/pack.vank";
const Bytes kMountedOld(1000, 'o');

enum { kNoTmpfs = 77, kNoAppendOnly = 78 };

void OldPack() { WriteBytes(kMountedTarget, kMountedOld, 0644); }

/* Fills the file system of `folder` until it refuses another byte. */
void FillUp(const std::string& folder) {
  int fd = open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(fd, 0);
  const Bytes block(4096, 'f');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  EXPECT_EQ(errno, ENOSPC);
  while (write(fd, block.data(), 1) > 0) {
  }
  close(fd);
}

/* Makes empty files until the file system has no inode left. */
void UseUpInodes() {
  ASSERT_EQ(mkdir("mnt/filler", 0755), 0);
  for (int n = 0;; ++n) {
    int fd = open(("mnt/filler/" + std::to_string(n)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
      ASSERT_EQ(errno, ENOSPC);
      return;
    }
    close(fd);
  }
}

void BindOntoItself(const char* path) {
  ASSERT_EQ(mount(path, path, nullptr, MS_BIND, nullptr), 0) << strerror(errno);
}

/* chattr +a: files may be made in the folder, never renamed or removed. */
void MarkAppendOnly(const char* folder) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  long flags = 0;
  if (ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0 ||
      (flags |= FS_APPEND_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0))
    _exit(kNoAppendOnly);
  close(fd);
}

void Nothing() {}

const MountedCase kFullDiskCases[] = {
    {"a folder the player may not write (written in place)", "size=64k,mode=0755", OldPack,
     [] {
       ASSERT_EQ(chmod("mnt/case", 0555), 0);
       FillUp("mnt");
     },
     false},
    {"a file with a second name (written in place)", "size=64k,mode=0755",
     [] {
       OldPack();
       ASSERT_EQ(link(kMountedTarget, "mnt/case/other-name"), 0);
     },
     [] { FillUp("mnt"); }, false},
    {"a folder the player may write (replaced)", "size=64k,mode=0755", OldPack,
     [] { FillUp("mnt"); }, false},
};

const MountedCase kUnreplaceableCases[] = {
    {"a file that is a mount point of its own (bound onto itself)", "mode=0755", OldPack,
     [] { BindOntoItself(kMountedTarget); }, true},
    {"a writable file in a read-only mount", "mode=0755", OldPack,
     [] {
       BindOntoItself(kMountedTarget);
       ASSERT_EQ(mount(nullptr, "mnt", nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr), 0)
           << strerror(errno);
     },
     true},
    {"a file system with room but no inode left", "size=1m,nr_inodes=32,mode=0755", OldPack,
     UseUpInodes, true},
    {"a new file on a file system with no inode left", "size=1m,nr_inodes=32,mode=0755", Nothing,
     UseUpInodes, false},
    {"an append-only folder (chattr +a)", "mode=0755", OldPack,
     [] { MarkAppendOnly("mnt/case"); }, true},
    {"a new file in an append-only folder", "mode=0755", Nothing,
     [] { MarkAppendOnly("mnt/case"); }, true},
};

/* Runs one case in a child of its own: the exit code is 0 when it passed,
 * or says what this machine could not set up. */
int RunMounted(const MountedCase& c) {
  pid_t pid = fork();
  if (pid == 0) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tolvi-test", "mnt", "tmpfs", 0, c.options) != 0)
      _exit(kNoTmpfs);
    const int failures = FailedParts();
    [&] {
      ASSERT_EQ(mkdir("mnt/case", 0755), 0);
      c.arrange();
      GiveToPlayer("mnt/case");
      c.afterGiving();
      const Bytes old = Read(kMountedTarget);
      const Tree before = TreeOf("mnt");
      savePath = kMountedTarget;
      saveBytes = Bytes(20016, 'n'); /* a pack of 100 stages */
      for (int save = 1; save <= 2; ++save) {
        SCOPED_TRACE("save " + std::to_string(save));
        EXPECT_TRUE(WriteAsPlayer(c.saved ? SaveExpectingSuccess : SaveExpectingRefusal));
        const Bytes now = Read(kMountedTarget);
        EXPECT_TRUE(now == (c.saved ? saveBytes : old))
            << now.size() << " bytes, the first '" << (now.empty() ? '-' : char(now[0])) << "'";
        if (c.saved && old.empty()) {
          EXPECT_EQ(TreeOf("mnt"), With(before, "case/pack.vank")) << "only the file was added";
        } else {
          EXPECT_EQ(TreeOf("mnt"), before) << "nothing was added or taken away";
        }
      }
    }();
    _exit(FailedParts() == failures ? 0 : 1);
  }
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/* Runs every case; a case this machine cannot set up is said and skips the test. */
void RunMountedCases(const MountedCase* cases, size_t count) {
  if (!IsRoot()) GTEST_SKIP() << "mounting a tmpfs needs root";
  ASSERT_EQ(mkdir("mnt", 0755), 0);
  std::string notSetUp;
  for (size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(cases[i].name);
    int result = RunMounted(cases[i]);
    if (result == kNoTmpfs) {
      notSetUp += std::string("\n  no tmpfs can be mounted: ") + cases[i].name;
    } else if (result == kNoAppendOnly) {
      notSetUp += std::string("\n  no folder can be made append-only: ") + cases[i].name;
    } else {
      EXPECT_EQ(result, 0);
    }
  }
  if (!notSetUp.empty()) GTEST_SKIP() << "not set up here:" << notSetUp;
}

/* A full disk, as a small tmpfs filled to the last page. Only real space
 * shows the fault: a file-size limit refuses writes within the old length
 * too, where a disk would not. */
TEST_F(SaveAsPlayerTest, OnAFullDiskASaveFailsAndTheOldFileStaysWhole) {
  RunMountedCases(kFullDiskCases, sizeof kFullDiskCases / sizeof *kFullDiskCases);
}

/* Where no temporary file can be made or renamed beside the file, but the
 * file itself can be written, a plain write would save it: so does the game,
 * in place, and leaves nothing behind. A new file that cannot be made still
 * fails. */
TEST_F(SaveAsPlayerTest, WhereTheFileCannotBeReplacedAPlainWriteSavesItInPlace) {
  RunMountedCases(kUnreplaceableCases, sizeof kUnreplaceableCases / sizeof *kUnreplaceableCases);
}

}  // namespace
