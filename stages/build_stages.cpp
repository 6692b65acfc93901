/* build_stages.cpp: turns the stage texts into data/map/NN.qob, each par proven by the solver.
 *
 * Usage: tolvi_stages <text folder> <map folder> [--table]
 * Reads 00.txt, 01.txt ... (numbered without gaps, at most 100), solves every
 * stage, and writes the 200-byte stage map files with par = the least number
 * of pushes. Fails (exit 1, nothing written) when a text cannot be read, a
 * stage cannot be cleared, or a stage can be cleared without a push. */
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "stages/solver.h"
#include "stages/stage_text.h"

namespace fs = std::filesystem;

namespace {

enum { kMaxBuiltInStages = 100, kMaxPar = 999 };

struct Stage {
  std::string name; /* "07" */
  std::string title;
  StageRecord record;
  SolveResult result;
  double milliseconds = 0;
  std::string fault; /* empty when the stage is fit to ship */
};

std::string NumberName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d", n);
  return name;
}

void SolveOne(Stage* stage) {
  auto begin = std::chrono::steady_clock::now();
  stage->result = SolveStage(stage->record);
  stage->milliseconds =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
  const SolveResult& r = stage->result;
  if (r.status != SOLVE_CLEARED) stage->fault = "cannot be cleared";
  else if (r.pushes == 0) stage->fault = "can be cleared without a push";
  else if (r.pushes > kMaxPar) stage->fault = "needs more than 999 pushes";
  else if (PlayMoves(stage->record, r.moves) != r.pushes) stage->fault = "solution does not replay";
}

}  // namespace

int main(int argc, char** argv) {
  bool table = argc == 4 && std::string(argv[3]) == "--table";
  if (argc != 3 && !table) {
    std::fprintf(stderr, "usage: %s <text folder> <map folder> [--table]\n", argv[0]);
    return 2;
  }
  fs::path textFolder = argv[1], mapFolder = argv[2];

  /* The texts, 00 upward; a number after a gap would never be loaded. */
  std::vector<Stage> stages;
  while (stages.size() < kMaxBuiltInStages) {
    std::string name = NumberName(static_cast<int>(stages.size()));
    std::ifstream in(textFolder / (name + ".txt"));
    if (!in) break;
    std::stringstream text;
    text << in.rdbuf();
    Stage stage;
    stage.name = name;
    std::string error;
    if (!ParseStageText(text.str(), &stage.record, &stage.title, &error)) {
      std::fprintf(stderr, "%s.txt: %s\n", name.c_str(), error.c_str());
      return 1;
    }
    stages.push_back(stage);
  }
  for (const auto& entry : fs::directory_iterator(textFolder)) {
    std::string file = entry.path().filename().string();
    if (entry.path().extension() != ".txt") continue;
    int number = -1;
    if (std::sscanf(file.c_str(), "%d", &number) != 1 || number < 0 ||
        number >= static_cast<int>(stages.size()) || file != NumberName(number) + ".txt") {
      std::fprintf(stderr, "%s: not in the set (numbers run 00 to %02d without gaps)\n",
                   file.c_str(), static_cast<int>(stages.size()) - 1);
      return 1;
    }
  }
  if (stages.empty()) {
    std::fprintf(stderr, "%s: no stage texts\n", textFolder.c_str());
    return 1;
  }

  auto begin = std::chrono::steady_clock::now();
  std::atomic<size_t> nextStage{0};
  unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::vector<std::thread> threads;
  for (unsigned w = 0; w < workers; ++w)
    threads.emplace_back([&] {
      for (size_t i; (i = nextStage++) < stages.size();) SolveOne(&stages[i]);
    });
  for (std::thread& t : threads) t.join();
  double total =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();

  bool fit = true;
  for (const Stage& s : stages) {
    if (!s.fault.empty()) {
      std::fprintf(stderr, "%s.txt (%s): %s\n", s.name.c_str(), s.title.c_str(), s.fault.c_str());
      fit = false;
    }
  }
  if (!fit) return 1;

  std::error_code made;
  fs::create_directories(mapFolder, made);
  for (int n = 0; n < kMaxBuiltInStages; ++n) {
    fs::path map = mapFolder / (NumberName(n) + ".qob");
    if (n >= static_cast<int>(stages.size())) {
      fs::remove(map, made); /* a stale file past the end would lengthen the set */
      continue;
    }
    StageRecord shipped = stages[n].record;
    shipped.par = static_cast<int16_t>(stages[n].result.pushes);
    uint8_t bytes[kStageFileSize];
    EncodeStage(&shipped, bytes);
    fs::path temporary = map;
    temporary += ".tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes), kStageFileSize);
    out.close();
    if (!out) {
      std::fprintf(stderr, "%s: cannot write\n", temporary.c_str());
      return 1;
    }
    fs::rename(temporary, map, made);
    if (made) {
      std::fprintf(stderr, "%s: cannot write\n", map.c_str());
      return 1;
    }
  }

  int64_t states = 0;
  for (const Stage& s : stages) {
    states += s.result.statesSearched;
    if (table)
      std::printf("%s  par %3d  states %9lld  %8.1f ms  %s\n", s.name.c_str(), s.result.pushes,
                  static_cast<long long>(s.result.statesSearched), s.milliseconds, s.title.c_str());
  }
  std::printf("tolvi_stages: %zu stages solved and written to %s: %lld states, %.0f ms\n",
              stages.size(), mapFolder.c_str(), static_cast<long long>(states), total);
  return 0;
}
