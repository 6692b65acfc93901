/* frame_parts_bench.cpp: where a frame's CPU time goes: the present alone, and a whole-screen picture blended or copied.
 *
 * Run as puzzle_screens_bench.cpp says; the same executable holds all. These
 * split the screen figures: every screen draws one 640 x 480 picture with
 * transparency on, then presents. */
#include "bench/frame_bench_support.h"
#include "platform/platform.h"
#include "shell/title.h"

namespace {

/* PresentFrame alone: the copy of the frame to the window and the present. */
void BM_PresentOnly(benchmark::State& state) {
  if (!GameReady(state)) return;
  for (auto _ : state) PresentFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_PresentOnly)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* One whole-screen picture drawn with transparency on (as every screen
 * draws its background), then the present. */
void BM_WholeScreenBlended(benchmark::State& state) {
  if (!GameReady(state)) return;
  for (auto _ : state) {
    BlitImage(0, 0, titlePictures.manualPages[2], 1);
    PresentFrame();
  }
  ReportFrameShare(state);
}
BENCHMARK(BM_WholeScreenBlended)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* The same picture copied, transparency off, then the present. */
void BM_WholeScreenCopied(benchmark::State& state) {
  if (!GameReady(state)) return;
  for (auto _ : state) {
    BlitImage(0, 0, titlePictures.manualPages[2], 0);
    PresentFrame();
  }
  ReportFrameShare(state);
}
BENCHMARK(BM_WholeScreenCopied)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
