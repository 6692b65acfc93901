/* create_screens_bench.cpp: CPU time of one frame of CREATE MODE's list, unite screen and editor.
 *
 * Run as puzzle_screens_bench.cpp says; the same executable holds both. */
#include "bench/frame_bench_support.h"
#include "editor/create_scene.h"
#include "editor/stage_editor.h"
#include "editor/unite.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"

namespace {

enum { kCreatedStages = 30 }; /* more than a page: both page arrows can show */

/* The player's set: kCreatedStages stages and the free slot after them. */
void FillCreatedSet() {
  FillClearedStageSet(kCreatedStages);
  stageSet.createCount = kCreatedStages + 1;
  SceneId = SCENE_CREATE;
  stageSet.currentIndex = 12;
}

/* The list with its menu open over a full page and the mini map. */
void BM_CreateListFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  FillCreatedSet();
  CreateScreen = CREATE_LIST;
  ListMenuCursor = 2;
  for (auto _ : state) RunOneFrame();
  ListMenuCursor = 0;
  ReportFrameShare(state);
}
BENCHMARK(BM_CreateListFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* The unite screen with every stage of the page chosen (two tag digits on
 * each icon) and its menu open. */
void BM_UniteFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  FillCreatedSet();
  CreateScreen = CREATE_UNITE;
  ClearUniteList();
  for (uint8_t slot = 0; slot < 25; ++slot) uniteList.uniteSlots[uniteList.uniteCount++] = slot;
  ListMenuCursor = 1;
  for (auto _ : state) RunOneFrame();
  ListMenuCursor = 0;
  ReportFrameShare(state);
}
BENCHMARK(BM_UniteFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* The busy first stage in the editor, the cursor in the middle of the board. */
void EnterEditor() {
  FillCreatedSet();
  EditorBuffer = stageSet.records[0];
  EditorBuffer.startX = 6;
  EditorBuffer.startY = 7;
  ResetEditorState();
  CreateScreen = CREATE_EDITOR;
}

/* The editor with its menu open: the menu holds the blink on the cursor
 * frame, drawn at half alpha over the busy stage. */
void BM_EditorMenuFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  EnterEditor();
  editorState.menuItem = 1;
  for (auto _ : state) RunOneFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_EditorMenuFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

/* The editor with the menu closed, over whole blink cycles: half the frames
 * show the cursor frame at half alpha, half the kind Z paints. */
void BM_EditorBlinkFrame(benchmark::State& state) {
  if (!GameReady(state)) return;
  EnterEditor();
  for (auto _ : state) RunOneFrame();
  ReportFrameShare(state);
}
BENCHMARK(BM_EditorBlinkFrame)->Iterations(kBenchFrames)->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
