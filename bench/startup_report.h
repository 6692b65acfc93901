/* startup_report.h: what the first-frame probe inside the game sends back to the start-up timer. */
#pragma once

#include <cstdint>

/* The library calls the probe times on the way to the first frame. */
enum ProbedCall {
  CALL_SDL_INIT,          /* SDL_Init: the video driver */
  CALL_CREATE_WINDOW,     /* SDL_CreateWindow */
  CALL_CREATE_RENDERER,   /* SDL_CreateRenderer: the drawing context */
  CALL_AUDIO_START,       /* SDL_InitSubSystem, SDL_AudioInit, SDL_OpenAudioDevice */
  CALL_SHOW_WINDOW,       /* SDL_ShowWindow */
  CALL_LOAD_BMP,          /* SDL_LoadBMP_RW: reading a picture file */
  CALL_CREATE_TEXTURE,    /* SDL_CreateTextureFromSurface: a picture to the renderer */
  CALL_OPEN_SOUND,        /* ov_open_callbacks: a sound's decoder */
  CALL_PRESENT,           /* SDL_RenderPresent */
  PROBED_CALLS,
};

/* Times are CLOCK_MONOTONIC nanoseconds, shared by every process. */
struct StartupReport {
  int64_t librariesLoadedNs; /* the game's shared libraries are loaded and linked */
  int64_t windowShownNs;   /* SDL_ShowWindow called: the platform is up */
  int64_t firstPresentNs;  /* the first present to the shown window returned */
  int32_t hiddenPresents;  /* presents before the window showed (the vsync check) */
  int64_t hiddenPresentNs; /* time spent in them */
  int64_t processCpuNs;    /* CPU time of every thread of the game up to the first frame */
  int64_t mainCpuNs;       /* CPU time of the game's own thread up to the first frame */
  int64_t pageFaults;      /* minor page faults up to the first frame */
  int32_t calls[PROBED_CALLS];
  int64_t callNs[PROBED_CALLS]; /* wall time inside each kind of call */
};
