/* startup_phases.cpp: the game's start-up step by step: wall time, CPU time and page faults of each.
 *
 * Runs the same calls, in the same order, as RunGame before its first frame,
 * and then that first frame. Run in a game folder with a display, e.g.
 *   xvfb-run -a tolvi_startup_phases
 * The whole-program figure (exec to the first frame on screen, the shared
 * libraries included) is tolvi_startup_timer's; this one shows where it goes. */
#include <sys/resource.h>

#include <cstdio>
#include <ctime>

#include "platform/platform.h"
#include "puzzle/puzzle_pictures.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "shell/sound_bank.h"
#include "shell/title.h"

namespace {

struct Mark {
  double wallMs, cpuMs;
  long faults;
};

double ClockMs(clockid_t clock) {
  timespec t;
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Mark Now() {
  rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  return {ClockMs(CLOCK_MONOTONIC), ClockMs(CLOCK_THREAD_CPUTIME_ID), usage.ru_minflt};
}

Mark first, last;

void Step(const char* what, void (*step)()) {
  step();
  Mark now = Now();
  std::printf("%-36s %8.1f %8.1f %8ld\n", what, now.wallMs - last.wallMs, now.cpuMs - last.cpuMs,
              now.faults - last.faults);
  last = now;
}

void StartThePlatform() {
  SetWindowTitle("TOLVI");
  SetWindowIcon(101);
  ChangeWindowMode(1);
  SetPlatformLog(0);
  if (StartPlatform() != 0) throw ERROR_LOAD;
}

void EnterTheTitle() {
  SceneId = SCENE_TITLE;
  ReturnToTitle(1);
  ClearKeyCounters();
  UpdateKeyCounters();
}

void FirstFrame() {
  PumpMessages();
  UpdateKeyCounters();
  RunTitleScene();
  PresentFrame();
}

}  // namespace

int main() {
  std::printf("%-36s %8s %8s %8s\n", "step", "wall ms", "CPU ms", "faults");
  first = last = Now();
  try {
    Step("platform (video, window, audio)", StartThePlatform);
    Step("glyph font", LoadGlyphFont);
    Step("title and manual pictures", LoadTitleImages);
    Step("puzzle, select, create pictures", LoadPuzzleImages);
    Step("settings pictures", LoadSettingImages);
    Step("sounds", LoadSoundBank);
    Step("settings file", ReadConfig);
    Step("title scene, menu music", EnterTheTitle);
    Step("first frame, pacing included", FirstFrame);
  } catch (_error) {
    std::fprintf(stderr, "start-up failed: run in a game folder with a display\n");
    EndPlatform();
    return 1;
  }
  std::printf("%-36s %8.1f %8.1f %8ld\n", "total", last.wallMs - first.wallMs,
              last.cpuMs - first.cpuMs, last.faults - first.faults);
  EndPlatform();
  return 0;
}
