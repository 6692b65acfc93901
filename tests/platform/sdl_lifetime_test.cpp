/* sdl_lifetime_test.cpp: start and end, the message pump, clock and folder calls. */
#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/platform/sdl_fixture.h"

namespace {

/* Sets an environment variable for one test and puts it back after. */
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_) setenv(name_, old_.c_str(), 1); else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  std::string old_;
};

TEST(SdlLifetime, WindowIsTitled640By480AndEndingTwiceIsSafe) {
  EXPECT_EQ(PumpMessages(), -1) << "no window yet";
  EXPECT_EQ(PresentFrame(), -1);
  EXPECT_EQ(LoadImageFile("/nonexistent.bmp", 0), -1);
  SetWindowTitle("TOLVI");
  SetWindowIcon(101);
  ChangeWindowMode(1);
  SetPlatformLog(0);
  ASSERT_EQ(StartPlatform(), 0);
  SDL_Window* window = static_cast<SDL_Window*>(GetMainWindow());
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "TOLVI");
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  EXPECT_FALSE(SDL_IsTextInputActive()) << "an input method could swallow letter keys";
  EXPECT_EQ(PumpMessages(), 0) << "returns although the window never had the focus";
  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(EndPlatform(), 0);
  EXPECT_EQ(GetMainWindow(), nullptr);
  ASSERT_EQ(StartPlatform(), 0) << "a second start after an end";
  EXPECT_EQ(EndPlatform(), 0);
}

TEST(SdlLifetime, NoDisplayMeansNoStart) {
  /* SDL would quietly pick its offscreen driver and run without a window. */
  ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  EXPECT_EQ(StartPlatform(), -1);
  EXPECT_EQ(GetMainWindow(), nullptr);
  EXPECT_EQ(PumpMessages(), -1);
}

TEST(SdlLifetime, NoSoundCardStillStartsOnTheDummyDriver) {
  ScopedEnv audio("SDL_AUDIODRIVER", "no-such-driver");
  ASSERT_EQ(StartPlatform(), 0);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EndPlatform();
}

/* Calls on a file that the player may have named, which raise a signal
 * unless the game ignores it. Each gives the errno of its call, 0 when it
 * succeeded; `terminal` is a terminal of the caller's session, on which the
 * caller's process group is in the background. */
struct SignalCase {
  const char* name;
  int expected;
  int (*call)(int terminal);
};

int Errno(ssize_t result) { return result < 0 ? errno : 0; }

const SignalCase kSignalCases[] = {
    {"a write into a pipe that nothing reads any more (SIGPIPE)", EPIPE,
     [](int) {
       int ends[2];
       if (pipe(ends) != 0) return -1;
       close(ends[0]);
       return Errno(write(ends[1], "vank", 4));
     }},
    {"a write past the file-size limit (SIGXFSZ)", EFBIG,
     [](int) {
       FILE* file = tmpfile();
       rlimit limit = {4096, 4096};
       if (!file || setrlimit(RLIMIT_FSIZE, &limit) != 0) return -1;
       return Errno(pwrite(fileno(file), "vank", 4, 4096));
     }},
    {"a write to the terminal from the background, with tostop (SIGTTOU)", 0,
     [](int terminal) { return Errno(write(terminal, "vank\n", 5)); }},
    {"a read from the terminal from the background (SIGTTIN)", EIO,
     [](int terminal) {
       char c;
       return Errno(read(terminal, &c, 1));
     }},
};

/* How a child ended, in words. */
std::string Ending(int status) {
  if (WIFEXITED(status)) return "exited " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("killed by ") + strsignal(WTERMSIG(status));
  if (WIFSTOPPED(status)) return std::string("stopped by ") + strsignal(WSTOPSIG(status));
  return "?";
}

/* Runs `c` in a process that has started the platform and stands in the
 * background of a terminal of its own session, as a game started with "&"
 * from a shell does. Returns how it ended, and its errno in `error`. */
std::string RunAfterStart(const SignalCase& c, int* error) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  pid_t leader = fork();
  if (leader == 0) {
    /* A session with a terminal (its leader, this process, in front) ... */
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (setsid() < 0 || master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) _exit(77);
    int terminal = open(ptsname(master), O_RDWR);
    termios modes;
    if (terminal < 0 || tcgetattr(terminal, &modes) != 0) _exit(77);
    modes.c_lflag |= TOSTOP;
    if (tcsetattr(terminal, TCSANOW, &modes) != 0) _exit(77);
    /* ... and the game in a process group behind it. */
    pid_t game = fork();
    if (game == 0) {
      if (setpgid(0, 0) != 0 || StartPlatform() != 0) _exit(78);
      int got = c.call(terminal);
      _exit(write(channel[1], &got, sizeof got) == sizeof got ? 0 : 79);
    }
    int status = 0;
    if (waitpid(game, &status, WUNTRACED) != game) _exit(80);
    if (WIFSTOPPED(status)) kill(game, SIGKILL);
    std::string ending = Ending(status);
    _exit(ending == "exited 0" ? 0 : (write(channel[1], ending.c_str(), ending.size()), 1));
  }
  close(channel[1]);
  int status = 0;
  waitpid(leader, &status, 0);
  char said[128] = {};
  ssize_t got = read(channel[0], said, sizeof said - 1);
  close(channel[0]);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return "no terminal";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return got > 0 ? said : Ending(status);
  if (got != sizeof *error) return "no answer";
  std::memcpy(error, said, sizeof *error);
  return "lived";
}

/* A file the player names can raise a signal when it is written or read;
 * once the platform has started, the call fails (or goes through) instead,
 * and the game goes on. */
TEST(SdlLifetime, AFileThatWouldRaiseASignalFailsItsCallInsteadOfEndingTheGame) {
  for (const SignalCase& c : kSignalCases) {
    SCOPED_TRACE(c.name);
    int error = -1;
    std::string ending = RunAfterStart(c, &error);
    if (ending == "no terminal") GTEST_SKIP() << "no pseudo-terminal can be opened here";
    EXPECT_EQ(ending, "lived");
    if (ending == "lived") EXPECT_EQ(error, c.expected) << strerror(error);
  }
}

using SdlPumpTest = SdlPlatformTest;

TEST_F(SdlPumpTest, ClosingTheWindowIsFinal) {
  EXPECT_EQ(PumpMessages(), 0);
  SDL_Event quit;
  SDL_zero(quit);
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_EQ(PumpMessages(), -1);
  EXPECT_EQ(PumpMessages(), -1);
  EXPECT_EQ(PresentFrame(), 0) << "the game may still draw its last frame";
}

TEST(SdlClock, MillisecondsAreA31BitCountThatMoves) {
  int first = GetMilliseconds(0);
  SDL_Delay(20);
  int second = GetMilliseconds(0);
  EXPECT_GE(first, 0);
  EXPECT_GE(second - first, 20);
}

TEST(SdlFolders, CurrentDirectoryIsTheWorkingFolder) {
  char expected[kPathBufferSize], buffer[kPathBufferSize];
  ASSERT_NE(getcwd(expected, sizeof expected), nullptr);
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, buffer), strlen(expected));
  EXPECT_STREQ(buffer, expected);
  EXPECT_EQ(GetCurrentDirectoryA(2, buffer), 0u) << "too small";
  EXPECT_EQ(GetCurrentDirectoryA(sizeof buffer, nullptr), 0u);
}

TEST(SdlFolders, SaveDialogWithoutADisplayIsACancel) {
  ScopedEnv display("DISPLAY", nullptr);
  ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
  char file[260] = "offered.vank";
  OPENFILENAMEA request;
  memset(&request, 0, sizeof request);
  request.lStructSize = 88;
  request.lpstrFilter = "Tolvidata(*.vank)\0*.vank\0";
  request.nFilterIndex = 1;
  request.lpstrFile = file;
  request.nMaxFile = sizeof file;
  request.lpstrTitle = "Save Contents File";
  request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  request.lpstrDefExt = "vank";
  EXPECT_EQ(GetSaveFileNameA(&request), 0);
  EXPECT_STREQ(file, "offered.vank");
  EXPECT_EQ(GetSaveFileNameA(nullptr), 0);
}

}  // namespace
