/* sdl_lifetime_test.cpp: start and end, the message pump, clock and folder calls. */
#include <SDL.h>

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
