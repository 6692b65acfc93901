/* interrupted_write_test.cpp: a save killed or failing in the middle keeps the old file's bytes.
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
 * for this: the child runs the real writers unchanged.
 *
 * The same tracing fails or kills a save written in place after it has
 * taken its room, and takes a pipe's reader away between a save's open
 * and its write. */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "game_writers.h"
#include "shell/file_replace.h"
#include "syscall_tracer.h"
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

bool IsRename(unsigned long long call) {
  return call == SYS_rename || call == SYS_renameat || call == SYS_renameat2;
}

/* Runs `writer` in a traced child and kills it at `moment`. */
KillReport RunAndKill(void (*writer)(), Moment moment) {
  KillReport report;
  bool halving = false;
  TraceEnd end = RunTraced(
      [writer] {
        writer();
        return 0; /* not reached when the kill lands */
      },
      [&](TracedCall& call) {
        if (call.entry && moment == Moment::kHalfWritten && call.number == SYS_write) {
          std::string path = PathOfDescriptor(call.pid, call.args[0]);
          if (!EndsWith(path, ".part")) return TraceStep::kGoOn;
          call.args[2] /= 2; /* the count: only the first half goes out */
          report.partPath = path;
          halving = true;
        } else if (call.entry && moment == Moment::kBeforeRename && IsRename(call.number)) {
          report.reached = true;
          return TraceStep::kKill;
        } else if (!call.entry && halving) {
          report.written = call.result;
          report.reached = true;
          return TraceStep::kKill;
        }
        return TraceStep::kGoOn;
      });
  report.killed = end.killed;
  return report;
}

/* Whether this system lets a test trace its own child at all. */
bool CanTrace() {
  return RunTraced([] { return 0; }, [](TracedCall&) { return TraceStep::kGoOn; }).traced;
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
  if (!CanTrace()) GTEST_SKIP() << "no tracing here (it needs ptrace on x86-64)";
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

/* A file written in place (here one with a second name) whose write fails,
 * or whose save is killed, after the room for the new bytes was taken: it
 * keeps its old bytes and its old length, whatever part of the new bytes
 * had gone out. */
struct InPlaceFault {
  const char* name;
  /* At the n-th write() into the file, counted from 1: what happens. */
  TraceStep (*atWrite)(int n, TracedCall& call);
};

const InPlaceFault kInPlaceFaults[] = {
    {"the write fails at once (EIO)",
     [](int n, TracedCall& call) {
       call.failWith = EIO;
       return n == 1 ? TraceStep::kFail : TraceStep::kGoOn;
     }},
    {"half the bytes go out, then the disk is full (ENOSPC)",
     [](int n, TracedCall& call) {
       if (n == 1) call.args[2] /= 2;
       call.failWith = ENOSPC;
       return n == 2 ? TraceStep::kFail : TraceStep::kGoOn;
     }},
    {"killed once the room is taken, before a byte is written",
     [](int n, TracedCall&) { return n == 1 ? TraceStep::kKill : TraceStep::kGoOn; }},
};

TEST_F(InterruptedWriteTest, AFailedOrKilledWriteInPlaceLeavesTheFileAsItWas) {
  if (!CanTrace()) GTEST_SKIP() << "no tracing here (it needs ptrace on x86-64)";
  ASSERT_EQ(mkdir("linked", 0755), 0);
  const std::string target = folder + "/linked/pack.vank";
  for (const InPlaceFault& fault : kInPlaceFaults) {
    for (size_t oldSize : {300, 500}) {
      SCOPED_TRACE(std::string(fault.name) + ", " + std::to_string(oldSize) + " old bytes");
      unlink("linked/pack.vank");
      unlink("linked/other-name");
      const std::vector<uint8_t> old(oldSize, 'o'), now(800 - oldSize, 'n');
      WriteFile("linked/pack.vank", old);
      ASSERT_EQ(link("linked/pack.vank", "linked/other-name"), 0);
      int writes = 0;
      TraceEnd end = RunTraced(
          [&] { return WriteFileReplacing("linked/pack.vank", now.data(), now.size()) ? 1 : 0; },
          [&](TracedCall& call) {
            if (!call.entry || call.number != SYS_write ||
                PathOfDescriptor(call.pid, call.args[0]) != target)
              return TraceStep::kGoOn;
            return fault.atWrite(++writes, call);
          });
      EXPECT_TRUE(end.killed || end.exitCode == 0) << "the save must fail: " << end.exitCode;
      std::vector<uint8_t> left = ReadFile("linked/pack.vank");
      EXPECT_EQ(left.size(), oldSize);
      EXPECT_TRUE(left == old) << "the old bytes were written over";
      EXPECT_EQ(TreeOf("linked"), (std::vector<std::string>{"other-name", "pack.vank"}));
    }
  }
}

/* A pipe whose reader leaves between the save's open and its write: the
 * write meets EPIPE (SIGPIPE is ignored, as the game's start-up ignores
 * it), the save says so, and nothing is left beside the pipe. */
TEST_F(InterruptedWriteTest, ASaveIntoAPipeWhoseReaderLeavesFails) {
  if (!CanTrace()) GTEST_SKIP() << "no tracing here (it needs ptrace on x86-64)";
  ASSERT_EQ(mkfifo("data/pipe.vank", 0644), 0);
  int reader = open("data/pipe.vank", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const std::vector<uint8_t> now(200, 'n');
  TraceEnd end = RunTraced(
      [&] {
        close(reader); /* the test's reader is the only one */
        signal(SIGPIPE, SIG_IGN);
        return WriteFileReplacing("data/pipe.vank", now.data(), now.size()) ? 1 : 0;
      },
      [&](TracedCall& call) {
        if (call.entry && call.number == SYS_write && reader >= 0 &&
            PathOfDescriptor(call.pid, call.args[0]) == folder + "/data/pipe.vank") {
          close(reader);
          reader = -1;
        }
        return TraceStep::kGoOn;
      });
  EXPECT_EQ(reader, -1) << "the save never wrote into the pipe";
  EXPECT_EQ(end.exitCode, 0) << "the save must report its failure";
  struct stat st;
  ASSERT_EQ(lstat("data/pipe.vank", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(TreeOf("data"), (std::vector<std::string>{"create/", "map/", "pipe.vank"}));
}

}  // namespace
