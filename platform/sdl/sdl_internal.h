/* sdl_internal.h: state and helpers the SDL backend's files share among themselves. */
#pragma once

#include <SDL.h>

/* The game window, its renderer and the 640 x 480 picture every blit draws
 * into; all null while the platform is not started. */
extern SDL_Window* gameWindow;
extern SDL_Renderer* gameRenderer;
extern SDL_Texture* frameTarget;

enum { kScreenWidth = 640, kScreenHeight = 480 };

/* Frame pacing: takes the display's refresh rate once the renderer exists,
 * and forgets the timeline again at the end. */
void DecideFramePacing();
void ResetFramePacing();

/* The pixel format of what blits draw into (the target texture, or on the
 * software renderer the window's surface). */
Uint32 FramePixelFormat();

/* Pictures: a surface turned into ARGB8888 with pure black made fully
 * transparent and every other pixel opaque; null on failure. The input
 * surface is left to the caller. */
SDL_Surface* ConvertKeyedArgb(SDL_Surface* source);
void ReleasePictures();

/* Audio: opens a device (falling back to the dummy driver) and starts the
 * mixer; never fails the start. EndAudio closes it and frees every sound. */
void StartAudio();
void EndAudio();

/* Dropped files: PumpMessages hands each SDL_DROPFILE path here; the start
 * tells SDL whether drops are taken (off until the game asks for them). */
void ReceiveDroppedPath(const char* path);
void ApplyDropAccept();
void ResetDrops();

/* Keys: the keys already held down when the window first has the keyboard
 * focus are handed to SDL's key state then (ReadAllKeys asks at every read);
 * the end forgets that it was done. */
void TakeKeysHeldAtFirstFocus();
void ResetHeldKeys();

/* The save dialog: a pipe chosen to save into stays open from the dialog
 * until the game has written into it; the next message pump (and the end)
 * lets it go. */
void ReleaseHeldPipe();
