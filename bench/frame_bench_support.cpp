/* frame_bench_support.cpp: the started game, a full stage set and one main-loop frame, for the screen benchmarks. */
#include "bench/frame_bench_support.h"

#include <cstdio>

#include "platform/platform.h"
#include "editor/create_scene.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "shell/title.h"

namespace {

// A 60 Hz frame in seconds; ReportFrameShare divides it by 100 so that the counter reads as a
// percentage.
const double kFrameSeconds = 1.0 / 60.0;

// PrepareGame runs its start-up at most once per process: later calls return the first outcome, so
// a failed start is never retried.
bool tried, ready;

// The border is wall; columns up to 6 are one floor colour and the rest the other. For example,
// (6,6) is the switch and (7,5) is CELL_FLOOR1.
uint8_t BusyCell(int x, int y) {
  if (x == 0 || y == 0 || x == kGridSize - 1 || y == kGridSize - 1) return CELL_WALL;
  if ((x == 3 && y == 3) || (x == 4 && y == 8)) return CELL_TILE1;
  if ((x == 9 && y == 4) || (x == 10 && y == 9)) return CELL_TILE0;
  if (x == 6 && y == 6) return CELL_SWITCH;
  if (x == 6 && y == 12) return CELL_GOAL0;
  if (x == 12 && y == 12) return CELL_GOAL1;
  return x <= 6 ? CELL_FLOOR0 : CELL_FLOOR1;
}

}  // namespace

bool PrepareGame() {
  if (tried) return ready;
  tried = true;
  SetWindowTitle("TOLVI");
  ChangeWindowMode(1);
  SetPlatformLog(0);
  // `tried` is already set here, so a platform that fails to start leaves `ready` false for every
  // later call.
  if (StartPlatform() != 0) return false;
  try {
    LoadGlyphFont();
    LoadTitleImages();
    LoadPuzzleImages();
    LoadSettingImages();
  } catch (_error) {
    std::fprintf(stderr, "pictures missing: run in the game folder\n");
    return false;
  }
  ReadConfig();
  ClearKeyCounters();
  ready = true;
  return true;
}

bool GameReady(benchmark::State& state) {
  if (PrepareGame()) return true;
  state.SkipWithError("the platform or the pictures failed");
  return false;
}

StageRecord BusyStage() {
  StageRecord stage;
  ResetStageRecord(&stage);
  // Every cell is written, so nothing left by ResetStageRecord survives except the fields set
  // below.
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) stage.cells[CellIndex(x, y)] = BusyCell(x, y);
  stage.startX = 1;
  stage.startY = 1;
  stage.par = 5;
  stage.state = JudgeStage(&stage);
  return stage;
}

void FillClearedStageSet(int count) {
  StageRecord stage = BusyStage();
  stage.best = static_cast<int16_t>(stage.par - 1); /* under par: the star shows */
  for (int i = 0; i < kMaxStages; ++i) {
    if (i < count) {
      stageSet.records[i] = stage;
    } else {
      ResetStageRecord(&stageSet.records[i]);
    }
  }
  stageSet.setSize = static_cast<uint8_t>(count);
  CountProgress(static_cast<uint8_t>(count));
}

void RunOneFrame() {
  PumpMessages();
  UpdateKeyCounters();
  /* The scene table of RunGame, by the scene number. */
  switch (SceneId) {
    case SCENE_TITLE: RunTitleScene(); break;
    case SCENE_PUZZLE:
    case SCENE_EXTRA: RunPuzzleScene(); break;
    case SCENE_CREATE: RunCreateScene(); break;
    case SCENE_SETTINGS: RunSettingsScene(); break;
    case SCENE_MANUAL: RunManualScene(); break;
    default: break;
  }
  // The present's wait for the deadline is a sleep, so process CPU time leaves it out.
  PresentFrame();
}

void ReportFrameShare(benchmark::State& state) {
  /* value * iterations / CPU seconds, inverted: CPU seconds a frame / value */
  state.counters["frame%"] = benchmark::Counter(
      kFrameSeconds / 100.0,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
