/* puzzle_screens_bench.cpp: CPU time of one frame of the stage select and of the play screen.
 *
 * Run in the generated game folder (image/, data/map/) on SDL's software
 * renderer, e.g.
 *   cd build/game && SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software \
 *     ../bench/tolvi_puzzle_screens_bench
 * A frame is one pass of the main loop: messages, keys, the scene, the
 * present. The present's wait for the next refresh is a sleep, so CPU time
 * is the work of the frame; "frame%" is that time as a share of a 60 Hz
 * frame of 16.7 ms (the counter format prints an "s" after the percentage). */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "puzzle/board_phases.h"
#include "puzzle/movement.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"

namespace {

const double kFrameSeconds = 1.0 / 60.0;

bool ready;

/* Starts the platform and loads what the two screens draw, once. */
bool Prepare() {
  if (ready) return true;
  SetWindowTitle("TOLVI");
  ChangeWindowMode(1);
  SetPlatformLog(0);
  if (StartPlatform() != 0) return false;
  try {
    LoadGlyphFont();
    LoadPuzzleImages();
  } catch (_error) {
    std::fprintf(stderr, "pictures missing: run in the game folder\n");
    return false;
  }
  LoadStageSet("data/map", false);
  ClearKeyCounters();
  ready = true;
  return true;
}

/* The first valid stage, or -1. */
int FirstValidStage() {
  for (int i = 0; i < kMaxStages; ++i)
    if (stageSet.records[i].state == STAGE_VALID) return i;
  return -1;
}

void ReportFrameShare(benchmark::State& state) {
  /* value * iterations / CPU seconds, inverted: CPU seconds a frame / value */
  state.counters["frame%"] = benchmark::Counter(
      kFrameSeconds / 100.0,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/* Argument 0: a whole pass of the main loop. Argument 1: the scene alone,
 * without messages, keys and the present (the renderer draws each blit as it
 * is made, so this is the screen's own drawing). */
void OneFrame(benchmark::State& state, void (*scene)()) {
  bool whole = state.range(0) == 0;
  if (whole) {
    PumpMessages();
    UpdateKeyCounters();
  }
  scene();
  if (whole) PresentFrame();
}

/* The select screen at its heaviest: a full page of 25 icons, the mini map,
 * a cleared stage's best and par, and the gauge. */
void BM_StageSelectFrame(benchmark::State& state) {
  if (!Prepare()) return state.SkipWithError("the platform or the pictures failed");
  int stage = FirstValidStage();
  if (stage < 0) return state.SkipWithError("no valid stage in data/map");
  SceneId = SCENE_PUZZLE;
  PuzzleScreen = PUZZLE_SELECT;
  stageSet.currentIndex = static_cast<uint8_t>(stage);
  stageSet.records[stage].best = stageSet.records[stage].par; /* shows STEP: best/par */
  CountProgress(kKeepSetSize);
  for (auto _ : state) OneFrame(state, RunPuzzleScene);
  stageSet.records[stage].best = 0;
  ReportFrameShare(state);
}
BENCHMARK(BM_StageSelectFrame)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

/* The play screen in the middle of a push: the board, the player, the tile
 * beneath and the sliding tile, the counters. */
void BM_PlayFrameMidPush(benchmark::State& state) {
  if (!Prepare()) return state.SkipWithError("the platform or the pictures failed");
  int stage = FirstValidStage();
  if (stage < 0) return state.SkipWithError("no valid stage in data/map");
  SceneId = SCENE_PUZZLE;
  stageSet.currentIndex = static_cast<uint8_t>(stage);
  if (!StartStage(SOURCE_SET)) return state.SkipWithError("the stage did not start");
  PuzzleScreen = PUZZLE_PLAY;
  /* A push aimed at the cell right of the player, whatever the stage holds
   * there: only the drawing is measured, and the push never completes. */
  playState.stepState = STEP_PUSH;
  playState.pushX = static_cast<uint8_t>(playState.playerX < 13 ? playState.playerX + 1 : 12);
  playState.pushY = playState.playerY;
  playState.pushFacing = DIR_RIGHT;
  for (auto _ : state) {
    playState.pushFrame = 4;
    OneFrame(state, RunPuzzleScene);
  }
  ReportFrameShare(state);
}
BENCHMARK(BM_PlayFrameMidPush)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
