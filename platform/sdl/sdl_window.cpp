/* sdl_window.cpp: the game window's lifetime and its message pump. */
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/window_icon.h"

SDL_Window* gameWindow = nullptr;
SDL_Renderer* gameRenderer = nullptr;
SDL_Texture* frameTarget = nullptr;

namespace {

enum { kIconResourceId = 101 };

std::string windowTitle;
bool iconWanted;
bool started;
bool closed;   /* sticky once the window has been closed */
bool hadFocus; /* the window has held the keyboard focus at least once */
bool headless; /* offscreen or dummy driver: never wait for focus */

/* True when the comma-separated list in SDL_VIDEODRIVER names the driver. */
bool EnvironmentAsksForDriver(const char* driver) {
  const char* list = getenv("SDL_VIDEODRIVER");
  if (!list) return false;
  std::string names = list;
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find(',', start);
    if (end == std::string::npos) end = names.size();
    if (SDL_strcasecmp(names.substr(start, end - start).c_str(), driver) == 0) return true;
    start = end + 1;
  }
  return false;
}

void SetIconFromBuiltInBmp() {
  if (!iconWanted || kWindowIconBmpSize == 0) return;
  SDL_RWops* rw = SDL_RWFromConstMem(kWindowIconBmp, static_cast<int>(kWindowIconBmpSize));
  SDL_Surface* bmp = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  if (!bmp) return;
  SDL_Surface* keyed = ConvertKeyedArgb(bmp);
  SDL_FreeSurface(bmp);
  if (!keyed) return;
  SDL_SetWindowIcon(gameWindow, keyed);
  SDL_FreeSurface(keyed);
}

/* A 640 x 480 ARGB texture that keeps the drawn frame between presents. */
bool CreateFrameTarget() {
  frameTarget = SDL_CreateTexture(gameRenderer, SDL_PIXELFORMAT_ARGB8888,
                                  SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
  if (!frameTarget) return false;
  SDL_SetTextureBlendMode(frameTarget, SDL_BLENDMODE_NONE);
  if (SDL_SetRenderTarget(gameRenderer, frameTarget) != 0) return false;
  SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(gameRenderer, 0, 0, 0, 255);
  SDL_RenderClear(gameRenderer);
  return true;
}

void Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) hadFocus = true;
      break;
    case SDL_DROPFILE:
      ReceiveDroppedPath(e.drop.file);
      SDL_free(e.drop.file);
      break;
    case SDL_DROPTEXT:
      SDL_free(e.drop.file);
      break;
    default:
      break;
  }
}

/* Minimized or hidden, or it had the focus and lost it. A window that never
 * had the focus counts as active: headless drivers never report focus. */
bool Inactive() {
  if (headless) return false;
  Uint32 flags = SDL_GetWindowFlags(gameWindow);
  if (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) return true;
  return hadFocus && !(flags & SDL_WINDOW_INPUT_FOCUS);
}

void Fail(const char* what) { fprintf(stderr, "TOLVI: %s: %s\n", what, SDL_GetError()); }

/* The game opens files that the player names: a pack saved into a pipe
 * whose reader has gone, a terminal written or read from the background,
 * a file grown past the size limit. Each would stop or end the game with a
 * signal; ignored, the read or write fails instead, and the game goes on. */
void IgnoreFileSignals() {
  for (int signal : {SIGPIPE, SIGXFSZ, SIGTTOU, SIGTTIN}) std::signal(signal, SIG_IGN);
}

}  // namespace

int SetWindowTitle(const char* title) {
  windowTitle = title ? title : "";
  if (gameWindow) SDL_SetWindowTitle(gameWindow, windowTitle.c_str());
  return 0;
}

int SetWindowIcon(int resourceId) {
  if (resourceId != kIconResourceId) return -1;
  iconWanted = true;
  if (gameWindow) SetIconFromBuiltInBmp();
  return 0;
}

/* Always a 640 x 480 window; full screen is not offered. */
int ChangeWindowMode(int windowed) { return windowed ? 0 : -1; }

/* The layer writes no log file in any case. */
int SetPlatformLog(int) { return 0; }

int StartPlatform() {
  if (started) return 0;
  IgnoreFileSignals();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  /* A 640 x 480 picture game needs no GPU: the window's pixels go straight
   * to the display, not through an OpenGL texture, so no GL driver loads
   * (on a machine without a GPU that alone costs 0.5 s and 60 MB). SDL reads
   * this when video starts; a value in the environment wins over it. */
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    Fail("cannot start video");
    return -1;
  }
  /* With no display SDL quietly falls back to drivers that show nothing;
   * the game would then run invisible. Only a test asks for them. */
  const char* driver = SDL_GetCurrentVideoDriver();
  headless = driver && (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0);
  if (headless && !EnvironmentAsksForDriver(driver)) {
    fprintf(stderr, "TOLVI: no display to open a window on\n");
    SDL_Quit();
    return -1;
  }
  /* Shown only once everything below is ready: a player (or a test) that
   * sees the window can use it. */
  gameWindow = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, kScreenWidth, kScreenHeight,
                                SDL_WINDOW_HIDDEN);
  if (!gameWindow) {
    Fail("cannot open the window");
    SDL_Quit();
    return -1;
  }
  SetIconFromBuiltInBmp();
  SDL_StopTextInput(); /* else an input method may swallow letter keys */

  /* The software renderer draws every picture pixel-exact; SDL_RENDER_DRIVER
   * in the environment still picks another. */
  gameRenderer =
      SDL_CreateRenderer(gameWindow, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  if (!gameRenderer || !CreateFrameTarget()) {
    Fail("cannot draw into the window");
    if (frameTarget) SDL_DestroyTexture(frameTarget);
    if (gameRenderer) SDL_DestroyRenderer(gameRenderer);
    SDL_DestroyWindow(gameWindow);
    frameTarget = nullptr;
    gameRenderer = nullptr;
    gameWindow = nullptr;
    SDL_Quit();
    return -1;
  }
  DecideFramePacing();

  /* Text drops never come in, else the window stays a drop target for
   * anything, even while file drops are refused. */
  SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
  ApplyDropAccept();

  StartAudio();
  SDL_ShowWindow(gameWindow);
  started = true;
  closed = false;
  hadFocus = (SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
  return 0;
}

int PumpMessages() {
  if (!started) return -1;
  ReleaseHeldPipe();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  /* Hold the game while the window is put away; keep watching for a close. */
  while (!closed && Inactive())
    if (SDL_WaitEventTimeout(&e, 100)) Handle(e);
  return closed ? -1 : 0;
}

int EndPlatform() {
  if (!started) return 0;
  ReleaseHeldPipe();
  EndAudio();
  ReleasePictures();
  ResetDrops();
  ResetHeldKeys();
  ResetFramePacing();
  SDL_DestroyTexture(frameTarget);
  SDL_DestroyRenderer(gameRenderer);
  SDL_DestroyWindow(gameWindow);
  frameTarget = nullptr;
  gameRenderer = nullptr;
  gameWindow = nullptr;
  SDL_Quit();
  started = false;
  closed = false;
  hadFocus = false;
  headless = false;
  return 0;
}

void* GetMainWindow() { return gameWindow; }
