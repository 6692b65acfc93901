/* sdl_frame.cpp: showing the drawn frame, one display refresh at a time. */
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

enum {
  kVsyncProbeFrames = 20,
  kFallbackRefreshHz = 60,
  kLateRestartNs = 50 * 1000 * 1000, /* later than this: start a new timeline */
};

const int64_t kNsPerSecond = 1000000000;

bool onWindow;         /* blits draw straight into the window's surface */
bool trustVsync;       /* presents really wait for the display */
int64_t framePeriodNs; /* own pacing when they do not */
int64_t nextFrameNs;   /* deadline of the next frame; 0 before the first */

int64_t NowNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * kNsPerSecond + t.tv_nsec;
}

/* The display's refresh rate, or 60 when SDL does not know it (Xvfb) or
 * reports something implausible. */
int RefreshRate() {
  SDL_DisplayMode mode;
  if (SDL_GetWindowDisplayMode(gameWindow, &mode) != 0) return kFallbackRefreshHz;
  if (mode.refresh_rate < 24 || mode.refresh_rate > 500) return kFallbackRefreshHz;
  return mode.refresh_rate;
}

void ShowTarget() {
  if (onWindow) {
    SDL_RenderPresent(gameRenderer);
    return;
  }
  SDL_SetRenderTarget(gameRenderer, nullptr);
  SDL_RenderCopy(gameRenderer, frameTarget, nullptr, nullptr);
  SDL_RenderPresent(gameRenderer);
  SDL_SetRenderTarget(gameRenderer, frameTarget);
}

/* The software renderer draws into the window's surface, which is plain
 * memory that keeps its pixels across presents: drawing there directly
 * spares copying the whole target into it every frame. Other renderers may
 * lose the back buffer at a present, so they keep the target. */
void ChooseWhereToDraw() {
  SDL_RendererInfo info;
  onWindow = false;
  if (SDL_GetRendererInfo(gameRenderer, &info) != 0 || strcmp(info.name, "software") != 0) return;
  SDL_Surface* window = SDL_GetWindowSurface(gameWindow);
  if (!window || window->w != kScreenWidth || window->h != kScreenHeight) return;
  if (SDL_SetRenderTarget(gameRenderer, nullptr) != 0) return;
  SDL_RenderCopy(gameRenderer, frameTarget, nullptr, nullptr);
  onWindow = true;
}

/* Sleeps to the next deadline on an absolute timeline, so that the error of
 * one frame does not add up over many. */
void PaceFrame() {
  int64_t now = NowNs();
  if (nextFrameNs == 0) nextFrameNs = now;
  nextFrameNs += framePeriodNs;
  if (now - nextFrameNs > kLateRestartNs) { /* after a dialog or a pause */
    nextFrameNs = now;
    return;
  }
  timespec until;
  until.tv_sec = static_cast<time_t>(nextFrameNs / kNsPerSecond);
  until.tv_nsec = static_cast<long>(nextFrameNs % kNsPerSecond);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace

/* Neither the renderer's PRESENTVSYNC flag nor the swap interval proves that
 * a present waits (SDL simulates vsync with 16 ms sleeps, and the offscreen
 * drivers report it without waiting), so only an OpenGL swap interval that
 * also makes presents take most of a refresh is trusted. */
void DecideFramePacing() {
  int refresh = RefreshRate();
  framePeriodNs = kNsPerSecond / refresh;
  nextFrameNs = 0;
  trustVsync = false;
  SDL_RendererInfo info;
  bool gl = SDL_GetRendererInfo(gameRenderer, &info) == 0 &&
            (strcmp(info.name, "opengl") == 0 || strcmp(info.name, "opengles2") == 0);
  if (gl && SDL_GL_GetSwapInterval() > 0) {
    int64_t intervals[kVsyncProbeFrames];
    int64_t last = NowNs();
    for (int i = 0; i < kVsyncProbeFrames; ++i) {
      ShowTarget();
      int64_t now = NowNs();
      intervals[i] = now - last;
      last = now;
    }
    /* median by insertion sort: twenty numbers */
    for (int i = 1; i < kVsyncProbeFrames; ++i)
      for (int j = i; j > 0 && intervals[j] < intervals[j - 1]; --j) {
        int64_t t = intervals[j];
        intervals[j] = intervals[j - 1];
        intervals[j - 1] = t;
      }
    trustVsync = intervals[kVsyncProbeFrames / 2] * 4 >= framePeriodNs * 3;
  }
  if (!trustVsync) SDL_RenderSetVSync(gameRenderer, 0); /* also ends SDL's simulation */
  ChooseWhereToDraw();
}

Uint32 FramePixelFormat() {
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  SDL_Surface* window = onWindow ? SDL_GetWindowSurface(gameWindow) : nullptr;
  if (window) format = window->format->format;
  return format;
}

void ResetFramePacing() {
  onWindow = false;
  trustVsync = false;
  nextFrameNs = 0;
}

int PresentFrame() {
  if (!gameRenderer) return -1;
  ShowTarget();
  if (!trustVsync) PaceFrame();
  return 0;
}
