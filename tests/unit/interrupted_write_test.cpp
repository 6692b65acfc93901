/* interrupted_write_test.cpp: every game file killed in the middle of its rewrite keeps its old bytes.
 *
 * How it works: each writer of the game (settings, best records of the
 * built-in set and of a pack, a created stage, a pack) first writes a file
 * for real. Then, with new contents in memory, the same writer runs in a
 * forked child that is traced with ptrace, and the child is killed with
 * SIGKILL at one of two moments:
 *   - half written: at the first write() into the temporary ".part" file the
 *     tracer halves the byte count, lets that half reach the file, and kills
 *     the child as the call returns;
 *   - written, not yet renamed: at the rename() that would put the new file
 *     in place.
 * The file must then hold its old bytes exactly, the game must read them
 * back, and the next ordinary write must replace it in full. The game code
 * has no hook for this: the child runs the real writers unchanged. */
#include <fcntl.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "ascii_stage.h"
#include "editor/created_plays.h"
#include "editor/stage_editor.h"
#include "editor/unite.h"
#include "platform/platform.h"
#include "puzzle/pack.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "test_support.h"

namespace {

enum class Moment { kHalfWritten, kBeforeRename };

const char* MomentName(Moment m) {
  return m == Moment::kHalfWritten ? "half written" : "written, not yet renamed";
}

struct KillReport {
  bool reached = false;  /* the child got to the chosen moment */
  bool killed = false;   /* and died of SIGKILL there */
  std::string partPath;  /* the temporary file it was writing (half written) */
  long long written = -1; /* bytes that reached it (half written) */
};

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string PathOfDescriptor(pid_t pid, unsigned long long fd) {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/%d/fd/%llu", static_cast<int>(pid), fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

bool IsRename(unsigned long long call) {
  return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
}

/* Runs `writer` in a traced child and kills it at `moment`. Child exit code
 * 77 means the system refused the tracing. */
KillReport RunAndKill(void (*writer)(), Moment moment) {
  KillReport report;
  pid_t pid = fork();
  if (pid == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(77);
    raise(SIGSTOP);
    writer();
    _exit(0); /* not reached when the kill lands */
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return report;
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

  bool halving = false;
  int signal = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0) break;
    signal = 0;
    if (waitpid(pid, &status, 0) != pid || WIFEXITED(status) || WIFSIGNALED(status)) return report;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) { /* an ordinary signal: pass it on */
      signal = WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info;
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0) break;
    if (info.op == PTRACE_SYSCALL_INFO_ENTRY) {
      unsigned long long call = info.entry.nr;
      if (moment == Moment::kHalfWritten && call == SYS_write) {
        std::string path = PathOfDescriptor(pid, info.entry.args[0]);
        if (!EndsWith(path, ".part")) continue;
        user_regs_struct regs;
        if (ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0) break;
        regs.rdx /= 2; /* the count: only the first half goes out */
        if (ptrace(PTRACE_SETREGS, pid, nullptr, &regs) != 0) break;
        report.partPath = path;
        halving = true;
      } else if (moment == Moment::kBeforeRename && IsRename(call)) {
        report.reached = true;
        break;
      }
    } else if (info.op == PTRACE_SYSCALL_INFO_EXIT && halving) {
      report.written = info.exit.rval;
      report.reached = true;
      break;
    }
  }
  kill(pid, SIGKILL);
  if (waitpid(pid, &status, 0) == pid)
    report.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return report;
}

/* Whether this system lets a test trace its own child at all. */
bool CanTrace() {
  pid_t pid = fork();
  if (pid == 0) _exit(ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) == 0 ? 0 : 77);
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using ascii_stage::Stage;

const StageRecord kStageA = Stage({"@.g", "a.#", ",,G"}, 4);
const StageRecord kStageB = Stage({"&b,,G", "....g"}, 9);
const StageRecord kStageC = Stage({"@g"}, 1);

/* One writer of the game: how to give it old and new contents, how to write,
 * the file it writes, and a check that the game reads the old contents back
 * (run after the contents in memory were overwritten with something else). */
struct Writer {
  const char* name;
  std::string path;
  void (*setOld)();
  void (*setNew)();
  void (*write)();
  void (*forget)();
  void (*expectOldReadBack)();
};

void SetSettings(uint8_t effect, uint8_t music, uint8_t menu, uint8_t play) {
  settings = {effect, music, menu, play};
}

void SetBests(std::initializer_list<int16_t> bests) {
  for (StageRecord& r : stageSet.records) r.best = 0;
  int n = 0;
  for (int16_t best : bests) stageSet.records[n++].best = best;
}

void ExpectBests(std::initializer_list<int16_t> bests) {
  std::vector<int16_t> want(bests);
  want.resize(kMaxStages, 0);
  for (int n = 0; n < kMaxStages; ++n) EXPECT_EQ(stageSet.records[n].best, want[n]) << "stage " << n;
}

void ExpectSameStage(const StageRecord& got, const StageRecord& want) {
  EXPECT_EQ(0, std::memcmp(got.cells, want.cells, sizeof got.cells));
  EXPECT_EQ(got.startX, want.startX);
  EXPECT_EQ(got.startY, want.startY);
  EXPECT_EQ(got.par, want.par);
  EXPECT_EQ(got.state, STAGE_VALID);
}

std::string packPath; /* absolute, as the save dialog answers */

/* The player's stages A, B, C in slots 0 to 2, the given slots chosen in
 * order, and the dialog ready to answer the pack's path. */
void ChooseForPack(std::initializer_list<uint8_t> slots) {
  stageSet.records[0] = kStageA;
  stageSet.records[1] = kStageB;
  stageSet.records[2] = kStageC;
  ClearUniteList();
  for (uint8_t slot : slots) uniteList.uniteSlots[uniteList.uniteCount++] = slot;
  ScriptSetDialogAnswer(1, packPath);
}

std::vector<Writer> Writers() {
  return {
      {"settings", "data/config.dat", [] { SetSettings(3, 4, 0, 1); },
       [] { SetSettings(7, 8, 1, 0); }, WriteConfig, [] { SetSettings(0, 0, 0, 0); },
       [] {
         ReadConfig();
         EXPECT_EQ(settings.effectVolume, 3);
         EXPECT_EQ(settings.musicVolume, 4);
         EXPECT_EQ(settings.menuMusicChoice, 0);
         EXPECT_EQ(settings.playMusicChoice, 1);
       }},
      {"best records of the built-in set", "data/map.hjel",
       [] {
         std::strcpy(stageSet.folderPath, "data/map");
         SetBests({12, 0, 300, -1});
       },
       [] { SetBests({9, 30, 280, 5, 77}); }, WriteProgressFile, [] { SetBests({1, 1, 1, 1, 1}); },
       [] {
         ReadProgressFile();
         ExpectBests({12, 0, 300, -1});
       }},
      {"best records of a pack", "packs/mine.hjel",
       [] {
         std::strcpy(stageSet.folderPath, "packs/mine");
         SetBests({0, 6});
       },
       [] { SetBests({4, 5}); }, WriteProgressFile, [] { SetBests({1, 1}); },
       [] {
         ReadProgressFile();
         ExpectBests({0, 6});
       }},
      {"created stage", "data/create/03.qob",
       [] {
         std::strcpy(stageSet.folderPath, "data/create");
         stageSet.currentIndex = 3;
         stageSet.createCount = 5;
         EditorBuffer = kStageA;
       },
       [] { EditorBuffer = kStageB; }, [] { ASSERT_EQ(SaveEditedStage(), 1); },
       [] { ResetStageRecord(&EditorBuffer); },
       [] {
         StageRecord read;
         ASSERT_EQ(ReadStageFile("data/create/03.qob", &read), 1);
         ExpectSameStage(read, kStageA);
       }},
      {"pack", "packs/mine.vank",
       [] { ChooseForPack({2, 0}); }, [] { ChooseForPack({1}); },
       WritePack, [] { for (StageRecord& r : stageSet.records) ResetStageRecord(&r); },
       [] {
         std::remove("packs/mine.hjel"); /* left by the best-record writer */
         char dropped[kPathBufferSize];
         std::snprintf(dropped, sizeof dropped, "%s", packPath.c_str());
         SceneId = SCENE_TITLE;
         LoadDroppedPack(dropped);
         ASSERT_EQ(SceneId, SCENE_EXTRA);
         EXPECT_EQ(stageSet.setSize, 2);
         ExpectSameStage(stageSet.records[0], kStageC);
         ExpectSameStage(stageSet.records[1], kStageA);
       }},
  };
}

class InterruptedWriteTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_EQ(mkdir("data", 0755), 0);
    ASSERT_EQ(mkdir("data/map", 0755), 0);
    ASSERT_EQ(mkdir("data/create", 0755), 0);
    ASSERT_EQ(mkdir("packs", 0755), 0);
    packPath = folder + "/packs/mine.vank";
  }
};

TEST_F(InterruptedWriteTest, KilledWriterLeavesTheOldFileWholeAndReadable) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the half-written kill edits x86-64 registers";
#endif
  if (!CanTrace()) GTEST_SKIP() << "this system does not allow ptrace";
  for (const Writer& w : Writers()) {
    for (Moment moment : {Moment::kHalfWritten, Moment::kBeforeRename}) {
      SCOPED_TRACE(std::string(w.name) + ", killed " + MomentName(moment));
      w.setOld();
      w.write();
      const std::vector<uint8_t> old = ReadFile(w.path);
      ASSERT_FALSE(old.empty());

      /* What the new write produces when left alone, found afterwards; the
         killed one must not have touched the file. */
      w.setNew();
      KillReport report = RunAndKill(w.write, moment);
      ASSERT_TRUE(report.reached) << "the writer never got to that moment";
      EXPECT_TRUE(report.killed);
      EXPECT_EQ(ReadFile(w.path), old);
      const std::vector<uint8_t> part = ReadFile(w.path + ".part");

      w.forget();
      w.expectOldReadBack();

      /* The next write goes through whole, whatever the killed one left. */
      w.setNew();
      w.write();
      const std::vector<uint8_t> now = ReadFile(w.path);
      EXPECT_NE(now, old);
      EXPECT_FALSE(FileExists(w.path + ".part"));
      if (moment == Moment::kHalfWritten) {
        EXPECT_TRUE(EndsWith(report.partPath, w.path + ".part")) << report.partPath;
        ASSERT_EQ(report.written, static_cast<long long>(now.size() / 2));
        EXPECT_EQ(part, std::vector<uint8_t>(now.begin(), now.begin() + now.size() / 2));
      } else {
        EXPECT_EQ(part, now); /* complete, but never put in place */
      }
    }
  }
}

}  // namespace
