/* sdl_frame.cpp: showing the drawn frame, one display refresh at a time. */
#include <cerrno>
#include <ctime>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

enum {
  kFallbackRefreshHz = 60,
  kLateRestartNs = 50 * 1000 * 1000, /* later than this: start a new timeline */
};

const int64_t kNsPerSecond = 1000000000;

bool onWindow;         /* blits draw straight into the window's surface */
int64_t framePeriodNs; /* one display refresh */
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

/* Frames are paced on our own timeline at the display's refresh rate: no
 * vsync is asked for, and none is trusted (SDL simulates it with 16 ms
 * sleeps, and the offscreen drivers report it without waiting). */
void DecideFramePacing() {
  framePeriodNs = kNsPerSecond / RefreshRate();
  nextFrameNs = 0;
  SDL_RenderSetVSync(gameRenderer, 0); /* should SDL_RENDER_VSYNC have asked for it */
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
  nextFrameNs = 0;
}

int PresentFrame() {
  if (!gameRenderer) return -1;
  ShowTarget();
  PaceFrame();
  return 0;
}
