/* shell_screens_bench.cpp: CPU time of one frame of the title, a manual page and the settings.
 *
 * Run as puzzle_screens_bench.cpp says; the same executable holds all. */
#include "bench/frame_bench_support.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "shell/title.h"

namespace {

/* The title with its menu: the picture, the menu and its cursor. */
void BM_TitleMenuFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  SceneId = SCENE_TITLE;
  ReturnToTitle(0);
  for (auto _ : state) RunOneFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_TitleMenuFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* A manual page: one whole-screen picture. */
void BM_ManualPageFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  SceneId = SCENE_MANUAL;
  manualPage = 2;
  for (auto _ : state) RunOneFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_ManualPageFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* The settings: the rows, the volume gauges, the choices and the cursor. */
void BM_SettingsFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  SceneId = SCENE_SETTINGS;
  settingsRow = 1;
  for (auto _ : state) RunOneFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_SettingsFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
