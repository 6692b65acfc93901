/* make_fuzz_seeds.cpp: writes a small seed corpus for every fuzz target into the folder given.
 * Each seed is a well-formed file of its kind, with a few keys after it where
 * the target reads keys, so that fuzzing starts from plays that reach the
 * goal, the editor's menu, the settings' save row and so on. */
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ascii_stage.h"
#include "puzzle/pack.h"

namespace {

using Bytes = std::vector<uint8_t>;

/* Script bytes as the fuzz targets read them: key number, 1 to 16 frames held. */
enum Key : uint8_t { L = 0, U = 1, R = 2, D = 3, Z = 4, X = 5, ENTER = 6, BACK = 7 };
uint8_t Hold(Key key, int frames) { return static_cast<uint8_t>(key | ((frames - 1) << 3)); }
Bytes Script(std::initializer_list<uint8_t> keys) { return Bytes(keys); }

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

std::string folder;

void Write(const std::string& target, const std::string& name, const Bytes& bytes) {
  std::string path = folder + "/" + target + "/" + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    std::exit(1);
  }
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

/* The map form of a stage: cells row by row, then the start. */
Bytes MapBytes(const StageRecord& record) {
  Bytes out;
  for (int y = 0; y < kGridSize; ++y)
    for (int x = 0; x < kGridSize; ++x) out.push_back(record.cells[CellIndex(x, y)]);
  out.push_back(record.startX);
  out.push_back(record.startY);
  return out;
}

Bytes Pack(std::initializer_list<StageRecord> stages) {
  Bytes out = {'v', 'a', 'n', 'k', static_cast<uint8_t>(stages.size())};
  out.resize(kPackHeaderSize);
  for (const StageRecord& s : stages) out = out + ascii_stage::Bytes(s);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SEED_FOLDER\n", argv[0]);
    return 2;
  }
  folder = argv[1];
  using ascii_stage::Stage;
  const StageRecord walk = Stage({"@.g"}, 2);
  const StageRecord tiles = Stage({"@a.g", ".b,s", "G,.."}, 5);
  const StageRecord colours = Stage({"&,,b.", ",s..a", "..G.g"}, 7);
  const StageRecord noGoal = Stage({"@..a"}, 1);

  /* Start the stage, walk onto the goal, leave the clear screen; then pause and leave. */
  const Bytes clear = Script({Hold(Z, 1), Hold(R, 9), Hold(R, 9), Hold(Z, 1), Hold(Z, 1)});
  const Bytes wander = Script({Hold(Z, 1), Hold(R, 9), Hold(D, 9), Hold(L, 9), Hold(U, 9),
                               Hold(X, 1), Hold(R, 9), Hold(ENTER, 1), Hold(D, 1), Hold(Z, 1)});
  /* A stage file is followed by the byte that says which set it is in. */
  const Bytes puzzle = {0}, create = {1};
  Write("stage_file", "walk", ascii_stage::Bytes(walk) + puzzle + clear);
  Write("stage_file", "tiles", ascii_stage::Bytes(tiles) + puzzle + wander);
  Write("stage_file", "colours", ascii_stage::Bytes(colours) + puzzle + wander);
  Write("stage_file", "no-goal", ascii_stage::Bytes(noGoal));
  /* The player's stage: edit it, play it from the list, and unite it into a pack. */
  Write("stage_file", "edit", ascii_stage::Bytes(tiles) + create +
                                  Script({Hold(Z, 1), Hold(D, 1), Hold(Z, 1), Hold(R, 9),
                                          Hold(X, 1), Hold(Z, 1), Hold(ENTER, 1), Hold(Z, 1)}));
  Write("stage_file", "list-play", ascii_stage::Bytes(walk) + create +
                                       Script({Hold(Z, 1), Hold(Z, 1), Hold(R, 9), Hold(R, 9)}));
  Write("stage_file", "unite", ascii_stage::Bytes(colours) + create +
                                   Script({Hold(Z, 1), Hold(D, 1), Hold(D, 1), Hold(Z, 1),
                                           Hold(Z, 1), Hold(ENTER, 1), Hold(Z, 1)}));

  /* Slide the cursor away and back, change the kind, open the menu and
   * test-play with the par recorded: walk onto the goal and leave. */
  const Bytes edit = Script({Hold(R, 9), Hold(L, 9), Hold(X, 1), Hold(ENTER, 1), Hold(Z, 1),
                             Hold(R, 9), Hold(R, 9), Hold(Z, 1)});
  Write("map_file", "walk.mp", MapBytes(walk) + edit);
  Write("map_file", "tiles.mp", MapBytes(tiles) + edit);
  Write("map_file", "short.mp", Bytes(150, CELL_FLOOR0));

  Write("pack", "three.vank", Pack({walk, tiles, colours}) + clear);
  Write("pack", "one.vank", Pack({walk}));
  Write("pack", "with-invalid.vank", Pack({noGoal, walk}) + wander);

  Bytes bests(200, 0);
  bests[0] = 2;
  bests[2] = 9;
  bests[4] = 0xFF;
  bests[5] = 0xFF;
  Write("progress_file", "some", bests + clear);
  Write("progress_file", "none", Bytes(200, 0));
  Write("progress_file", "short", Bytes{12, 0, 10});

  /* Walk the rows, change each setting, save; and cancel. */
  const Bytes settings = Script({Hold(R, 1), Hold(D, 1), Hold(L, 11), Hold(D, 1), Hold(Z, 1),
                                 Hold(D, 1), Hold(R, 1), Hold(Z, 1), Hold(D, 1), Hold(Z, 1)});
  Write("config", "default.dat", Bytes{10, 10, 1, 1} + settings);
  Write("config", "odd.dat", Bytes{11, 0, 2, 1} + Script({Hold(R, 1), Hold(X, 1)}));
  Write("config", "short.dat", Bytes{3});

  int n = 0;
  for (std::string path : {"p.vank", "p.hjel", "m.mp", "e.vank", "d.vank/p.vank", "../p.vank",
                           "/tmp/a folder.with.dots/stage.mp", "p.vank.mp", "P.VANK"})
    Write("dropped_path", "path" + std::to_string(n++), Bytes(path.begin(), path.end()));
  return 0;
}
