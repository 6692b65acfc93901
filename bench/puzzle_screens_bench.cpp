/* puzzle_screens_bench.cpp: CPU time of one frame of the stage select and of the play screen.
 *
 * Run in the generated game folder (image/) on SDL's software renderer, e.g.
 *   cd build/game && SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software \
 *     ../bench/tolvi_screens_bench
 * A frame is one pass of the main loop: messages, keys, the scene, the
 * present. The present's wait for the next refresh is a sleep, so CPU time
 * is the work of the frame; "frame%" is that time as a share of a 60 Hz
 * frame of 16.7 ms. The stages are made in memory (frame_bench_support). */
#include "bench/frame_bench_support.h"
#include "puzzle/board_phases.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"

namespace {

/* The select screen at its heaviest: a full page of 25 icons, the mini map,
 * a cleared stage's best and par with its star, and the gauge. */
void BM_StageSelectFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  FillClearedStageSet(kMaxStages);
  SceneId = SCENE_PUZZLE;
  PuzzleScreen = PUZZLE_SELECT;
  stageSet.currentIndex = 12; /* mid-page: a page arrow on either side */
  for (auto _ : state) RunOneFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_StageSelectFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* Starts the busy stage and aims a push at the cell right of the player,
 * whatever it holds there: only the drawing is measured, and the push never
 * completes. */
bool StartMidPush(benchmark::State& state) {
  FillClearedStageSet(kMaxStages);
  SceneId = SCENE_PUZZLE;
  stageSet.currentIndex = 0;
  if (!StartStage(SOURCE_SET)) {
    state.SkipWithError("the stage did not start");
    return false;
  }
  PuzzleScreen = PUZZLE_PLAY;
  playState.stepState = STEP_PUSH;
  playState.pushX = static_cast<uint8_t>(playState.playerX < 13 ? playState.playerX + 1 : 12);
  playState.pushY = playState.playerY;
  playState.pushFacing = DIR_RIGHT;
  return true;
}

/* The play screen in the middle of a push: the board, the player, the tile
 * beneath and the sliding tile, the counters. */
void BM_PlayFrameMidPush(benchmark::State& state) {
  if (!GameReady(state) || !StartMidPush(state)) return;
  for (auto _ : state) {
    playState.pushFrame = 4;
    RunOneFrame();
  }
  ReportFrameShare(state);
}
BENCHMARK(BM_PlayFrameMidPush)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* The same push halted under the open pause menu. */
void BM_PlayFramePauseMenu(benchmark::State& state) {
  if (!GameReady(state) || !StartMidPush(state)) return;
  playState.pushFrame = 4;
  playState.boardPhase = PHASE_PAUSE;
  playState.pauseCursor = 1;
  for (auto _ : state) RunOneFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_PlayFramePauseMenu)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
