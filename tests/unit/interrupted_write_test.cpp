/* interrupted_write_test.cpp: every game file killed in the middle of its rewrite keeps its old bytes.
 *
 * How it works: each writer of the game (settings, best records of the
 * built-in set and of a pack, a created stage, a pack) first writes a file
 * for real. Then, with new contents in memory, the same writer runs in a
 * forked child that is traced with ptrace, and the child is killed with
 * SIGKILL at one of two moments:
 *   - half written: at the first write() into the temporary file
 *     (".tolvi-XXXXXXXX.part") the tracer halves the byte count, lets that half
 *     reach the file, and kills the child as the call returns;
 *   - written, not yet renamed: at the rename() that would put the new file
 *     in place.
 * The file must then hold its old bytes exactly, the game must read them
 * back, and the next ordinary write must replace it in full. The temporary
 * file that the killed one left stays as it is: the writer removes nothing
 * but its own temporary file of the moment. The game code has no hook
 * for this: the child runs the real writers unchanged. */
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

#include "game_writers.h"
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

/* The temporary files beside `path` (".tolvi-XXXXXXXX.part"), as paths
 * relative to the working folder. */
std::vector<std::string> Temporaries(const std::string& path) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "." : path.substr(0, slash);
  std::vector<std::string> found;
  for (const std::string& name : TreeOf(dir))
    if (name.size() == 20 && name.compare(0, 7, ".tolvi-") == 0 && EndsWith(name, ".part"))
      found.push_back(dir + "/" + name);
  return found;
}

class InterruptedWriteTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    MakeGameWriterFolders();
  }
};

TEST_F(InterruptedWriteTest, KilledWriterLeavesTheOldFileWholeAndReadable) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the half-written kill edits x86-64 registers";
#endif
  if (!CanTrace()) GTEST_SKIP() << "this system does not allow ptrace";
  for (const GameWriter& w : GameWriters()) {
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
      /* A kill leaves the temporary file behind: nothing can remove it then. */
      const std::vector<std::string> left = Temporaries(w.path);
      ASSERT_EQ(left.size(), 1u);
      const std::vector<uint8_t> part = ReadFile(left[0]);

      w.forget();
      w.expectOldReadBack();

      /* The next write goes through whole, whatever the killed one left. */
      w.setNew();
      w.write();
      const std::vector<uint8_t> now = ReadFile(w.path);
      EXPECT_NE(now, old);
      EXPECT_EQ(Temporaries(w.path), left) << "the next save leaves it alone";
      EXPECT_EQ(ReadFile(left[0]), part);
      if (moment == Moment::kHalfWritten) {
        EXPECT_EQ(report.partPath, folder + "/" + left[0]);
        ASSERT_EQ(report.written, static_cast<long long>(now.size() / 2));
        EXPECT_EQ(part, std::vector<uint8_t>(now.begin(), now.begin() + now.size() / 2));
      } else {
        EXPECT_EQ(part, now); /* complete, but never put in place */
      }
      unlink(left[0].c_str()); /* the next writer and moment start clean */
    }
  }
}

}  // namespace
