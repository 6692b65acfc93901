/* save_bench.cpp: what a save costs, through the game's own writers.
 *
 * Each iteration rewrites one real game file in a fresh folder on the disk
 * that holds $TMPDIR (or /tmp): the settings (4 bytes) and the best records
 * of the built-in set (200 bytes), both replacing a file that is already
 * there, as every save after the first does; and the best records once more
 * where the file cannot be replaced and is written in place (it has a
 * second name, a hard link). */
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "puzzle/stage_set.h"
#include "shell/settings.h"

namespace {

/* A fresh game folder with data/ as the working folder for the benchmark,
 * removed afterwards. */
class SaveFolder {
 public:
  SaveFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvi-save-bench-XXXXXX";
    if (!mkdtemp(pattern.data()) || !getcwd(oldCwd_, sizeof oldCwd_) || chdir(pattern.c_str()) != 0)
      std::abort();
    folder_ = pattern;
    std::filesystem::create_directories("data/map");
  }
  ~SaveFolder() {
    if (chdir(oldCwd_) != 0) std::abort();
    std::filesystem::remove_all(folder_);
  }

 private:
  std::string folder_;
  char oldCwd_[4096];
};

void BM_SaveSettings(benchmark::State& state) {
  SaveFolder folder;
  settings = {10, 7, 1, 1};
  WriteConfig();
  for (auto _ : state) {
    settings.musicVolume ^= 1;
    WriteConfig();
  }
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

/* Argument 1: the file has a second name (a hard link), so it is written in
 * place rather than replaced. */
void BM_SaveBestRecords(benchmark::State& state) {
  SaveFolder folder;
  std::strcpy(stageSet.folderPath, "data/map");
  for (int n = 0; n < kMaxStages; ++n) stageSet.records[n].best = static_cast<int16_t>(n);
  WriteProgressFile();
  if (state.range(0) == 1 && link("data/map.hjel", "data/map-second-name.hjel") != 0) std::abort();
  for (auto _ : state) {
    stageSet.records[0].best ^= 1;
    WriteProgressFile();
  }
}
BENCHMARK(BM_SaveBestRecords)->ArgName("inPlace")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
