/* first_frame_probe.cpp: preloaded into the real game, reports when its first frame reaches the window.
 *
 * tolvi_startup_timer loads this library into `tolvi` with LD_PRELOAD and
 * passes a pipe in TOLVI_FIRST_FRAME_FD. The library stands in front of a
 * few SDL and vorbisfile calls, calls the real ones and adds up the time
 * spent in them; on the first present to a shown window it writes one
 * StartupReport to the pipe. Presents to the still hidden window are the
 * platform's vsync check; they are counted apart. Nothing else in the game
 * changes. */
#include <SDL.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cstdlib>
#include <ctime>

#include "bench/startup_report.h"

namespace {

StartupReport report;
bool reported;

int64_t ClockNs(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t NowNs() { return ClockNs(CLOCK_MONOTONIC); }

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

/* Adds the time from its making to its end to one kind of call. */
struct CallTimer {
  ProbedCall call;
  int64_t start;
  explicit CallTimer(ProbedCall c) : call(c), start(NowNs()) {}
  ~CallTimer() {
    if (reported) return;
    report.calls[call]++;
    report.callNs[call] += NowNs() - start;
  }
};

void SendReport() {
  report.processCpuNs = ClockNs(CLOCK_PROCESS_CPUTIME_ID);
  report.mainCpuNs = ClockNs(CLOCK_THREAD_CPUTIME_ID);
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  report.pageFaults = usage.ru_minflt;
  reported = true;
  const char* fd = getenv("TOLVI_FIRST_FRAME_FD");
  if (!fd) return;
  ssize_t written = write(atoi(fd), &report, sizeof report);
  (void)written; /* the timer sees a short read */
}

/* Runs once the dynamic linker has loaded and relocated every library the
 * game needs, just before the game's own start-up code. */
__attribute__((constructor)) void NoteLibrariesLoaded() { report.librariesLoadedNs = NowNs(); }

}  // namespace

extern "C" {

int SDL_Init(Uint32 flags) {
  static auto real = Real<int (*)(Uint32)>("SDL_Init");
  CallTimer timer(CALL_SDL_INIT);
  return real(flags);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
  static auto real =
      Real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
  CallTimer timer(CALL_CREATE_WINDOW);
  return real(title, x, y, w, h, flags);
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, int index, Uint32 flags) {
  static auto real = Real<SDL_Renderer* (*)(SDL_Window*, int, Uint32)>("SDL_CreateRenderer");
  CallTimer timer(CALL_CREATE_RENDERER);
  return real(window, index, flags);
}

int SDL_InitSubSystem(Uint32 flags) {
  static auto real = Real<int (*)(Uint32)>("SDL_InitSubSystem");
  CallTimer timer(CALL_AUDIO_START);
  return real(flags);
}

int SDL_AudioInit(const char* driver) {
  static auto real = Real<int (*)(const char*)>("SDL_AudioInit");
  CallTimer timer(CALL_AUDIO_START);
  return real(driver);
}

SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* want,
                                      SDL_AudioSpec* have, int changes) {
  static auto real = Real<SDL_AudioDeviceID (*)(const char*, int, const SDL_AudioSpec*,
                                                SDL_AudioSpec*, int)>("SDL_OpenAudioDevice");
  CallTimer timer(CALL_AUDIO_START);
  return real(device, capture, want, have, changes);
}

void SDL_ShowWindow(SDL_Window* window) {
  static auto real = Real<void (*)(SDL_Window*)>("SDL_ShowWindow");
  if (report.windowShownNs == 0) report.windowShownNs = NowNs();
  CallTimer timer(CALL_SHOW_WINDOW);
  real(window);
}

SDL_Surface* SDL_LoadBMP_RW(SDL_RWops* source, int close) {
  static auto real = Real<SDL_Surface* (*)(SDL_RWops*, int)>("SDL_LoadBMP_RW");
  CallTimer timer(CALL_LOAD_BMP);
  return real(source, close);
}

SDL_Texture* SDL_CreateTextureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  static auto real =
      Real<SDL_Texture* (*)(SDL_Renderer*, SDL_Surface*)>("SDL_CreateTextureFromSurface");
  CallTimer timer(CALL_CREATE_TEXTURE);
  return real(renderer, surface);
}

int ov_open_callbacks(void* source, OggVorbis_File* file, const char* initial, long bytes,
                      ov_callbacks callbacks) {
  static auto real = Real<int (*)(void*, OggVorbis_File*, const char*, long, ov_callbacks)>(
      "ov_open_callbacks");
  CallTimer timer(CALL_OPEN_SOUND);
  return real(source, file, initial, bytes, callbacks);
}

void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto real = Real<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  int64_t start = NowNs();
  {
    CallTimer timer(CALL_PRESENT);
    real(renderer);
  }
  if (reported) return;
  SDL_Window* window = SDL_RenderGetWindow(renderer);
  if (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN)) {
    report.hiddenPresents++;
    report.hiddenPresentNs += NowNs() - start;
    return;
  }
  report.firstPresentNs = NowNs();
  SendReport();
}

}  // extern "C"
