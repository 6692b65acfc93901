/* sdl_testing.cpp: reading back and painting the frame for the backend's tests. */
#include "platform/sdl/sdl_testing.h"

#include "platform/sdl/sdl_internal.h"

// This reads the renderer's current target, which is the frame texture while the game draws, at
// kScreenWidth * 4 bytes per row.
int ReadFramePixelsForTesting(uint32_t* pixels) {
  if (!gameRenderer || !pixels) return -1;
  return SDL_RenderReadPixels(gameRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels,
                              kScreenWidth * 4) == 0 ? 0 : -1;
}

int FillFrameForTesting(uint32_t rgb) {
  if (!gameRenderer) return -1;
  // With blending off, the clear replaces every pixel, alpha included, instead of mixing with it.
  SDL_SetRenderDrawBlendMode(gameRenderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(gameRenderer, (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF, 255);
  return SDL_RenderClear(gameRenderer) == 0 ? 0 : -1;
}
