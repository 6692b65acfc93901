/* stage_keys.cpp: prints the keys that clear a stage file with the fewest pushes, for tests that play the real game. */
#include <cstdio>

#include "puzzle/stage_record.h"
#include "stages/solver.h"

namespace {

const char* const kArrowOfDirection[4] = {"Left", "Up", "Right", "Down"};

}  // namespace

/* Usage: stage_keys STAGE.qob. Prints one line of X key names: an arrow that
 * only turns the player is printed before the arrow or the z that acts, as a
 * fresh press of another direction turns without walking. The player starts
 * facing down. Exits 1 when the stage cannot be read or cleared. */
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stage_keys STAGE.qob\n");
    return 2;
  }
  StageRecord stage;
  ResetStageRecord(&stage);
  if (ReadStageFile(argv[1], &stage) != 1) {
    std::fprintf(stderr, "stage_keys: cannot read %s\n", argv[1]);
    return 1;
  }
  SolveResult result = SolveStage(stage);
  if (result.status != SOLVE_CLEARED) {
    std::fprintf(stderr, "stage_keys: %s has no clear\n", argv[1]);
    return 1;
  }
  int facing = 3;
  const char* gap = "";
  for (const SolverMove& move : result.moves) {
    const char* arrow = kArrowOfDirection[move.direction];
    if (facing != move.direction) {
      std::printf("%s%s", gap, arrow);
      gap = " ";
      facing = move.direction;
    }
    std::printf("%s%s", gap, move.push ? "z" : arrow);
    gap = " ";
  }
  std::printf("\n");
  std::fprintf(stderr, "stage_keys: %d pushes\n", result.pushes);
  return 0;
}
