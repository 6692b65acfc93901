/* solver_bench.cpp: time to prove the par of each built-in stage, and of the whole set. */
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "stages/solver.h"
#include "stages/stage_text.h"

namespace {

std::vector<StageRecord> LoadSet() {
  std::vector<StageRecord> stages;
  for (int n = 0; n < 100; ++n) {
    char path[512];
    std::snprintf(path, sizeof path, "%s/stages/set/%02d.txt", TOLVI_SOURCE_DIR, n);
    std::ifstream in(path);
    if (!in) break;
    std::stringstream text;
    text << in.rdbuf();
    StageRecord record;
    std::string title, error;
    if (ParseStageText(text.str(), &record, &title, &error)) stages.push_back(record);
  }
  return stages;
}

const std::vector<StageRecord>& Set() {
  static const std::vector<StageRecord> stages = LoadSet();
  return stages;
}

/* One stage per argument; the counters show its par and the states searched. */
void BM_SolveStage(benchmark::State& state) {
  if (state.range(0) >= static_cast<int64_t>(Set().size())) {
    state.SkipWithError("no such stage");
    return;
  }
  const StageRecord& stage = Set()[state.range(0)];
  SolveResult r{};
  for (auto _ : state) {
    r = SolveStage(stage);
    benchmark::DoNotOptimize(r.pushes);
  }
  state.counters["par"] = r.pushes;
  state.counters["states"] = static_cast<double>(r.statesSearched);
}
BENCHMARK(BM_SolveStage)->DenseRange(0, 99)->Unit(benchmark::kMillisecond);

/* The whole set on one thread, as the builder would on a single core. */
void BM_SolveWholeSet(benchmark::State& state) {
  int64_t states = 0;
  for (auto _ : state) {
    states = 0;
    for (const StageRecord& stage : Set()) states += SolveStage(stage).statesSearched;
  }
  state.counters["stages"] = static_cast<double>(Set().size());
  state.counters["states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolveWholeSet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
