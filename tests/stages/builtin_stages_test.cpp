/* builtin_stages_test.cpp: the shipped stage set, as the game loads it and as a player clears it. */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "puzzle/movement.h"
#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "stages/solver.h"
#include "stages/stage_text.h"
#include "test_support.h"

namespace {

// kArrowOfDirection is indexed by SolverMove.direction, so the arrows go in the order left, up,
// right, down.
enum { kBuiltInStages = 100, kKeyLeft = 203, kKeyUp = 200, kKeyRight = 205, kKeyDown = 208,
       kKeyZ = 44 };
const int kArrowOfDirection[4] = {kKeyLeft, kKeyUp, kKeyRight, kKeyDown};

// Pads to two digits, so 7 with ".txt" gives "07.txt".
std::string Name(int n, const char* ending) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d%s", n, ending);
  return name;
}

/* A stage as drawn in the source tree. */
StageRecord TextStage(int n, std::string* title) {
  // A missing file leaves the text empty, and the parse EXPECT then fails, naming the file.
  std::ifstream in(std::string(TOLVI_SOURCE_DIR) + "/stages/set/" + Name(n, ".txt"));
  std::stringstream text;
  text << in.rdbuf();
  StageRecord record;
  std::string error;
  EXPECT_TRUE(ParseStageText(text.str(), &record, title, &error)) << Name(n, ".txt: ") << error;
  return record;
}

/* A stage as built into the game folder, read by the game's own reader. */
StageRecord MapStage(int n) {
  StageRecord record;
  std::string path = std::string(TOLVI_GAME_DIR) + "/data/map/" + Name(n, ".qob");
  EXPECT_EQ(ReadStageFile(path.c_str(), &record), 1) << path;
  return record;
}

TEST(BuiltInStageSet, EveryStageIsBuiltWithItsProvenLeastPushesAsPar) {
  std::set<std::string> grids;
  for (int n = 0; n < kBuiltInStages; ++n) {
    SCOPED_TRACE(Name(n, ".txt"));
    std::string title;
    StageRecord text = TextStage(n, &title);
    StageRecord map = MapStage(n);
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(map.state, STAGE_VALID);
    // The whole grid is compared as kCellCount bytes, so one differing cell fails and shows both
    // grids.
    EXPECT_EQ(std::string(map.cells, map.cells + kCellCount),
              std::string(text.cells, text.cells + kCellCount));
    EXPECT_EQ(map.startX, text.startX);
    EXPECT_EQ(map.startY, text.startY);
    SolveResult r = SolveStage(text);
    ASSERT_EQ(r.status, SOLVE_CLEARED);
    EXPECT_GE(r.pushes, 1) << "clearable without a push";
    EXPECT_EQ(map.par, r.pushes);
    // insert's .second is false when the same grid text has already been seen.
    EXPECT_TRUE(grids.insert(FormatStageGrid(text)).second) << "the same grid twice";
  }
  // A 100.txt would be a 101st stage beyond the 100 checked.
  EXPECT_FALSE(std::filesystem::exists(std::string(TOLVI_SOURCE_DIR) + "/stages/set/100.txt"));
}

class BuiltInStagePlay : public GameTest {
 protected:
  // Runs the handler of the current step state, as a game frame would.
  static void PlayFrame() { StepStateTable[playState.stepState](); }

  /* Presses a key for one frame; the move it starts runs to its end. */
  int PressAndFinish(int key) {
    Tap(key, PlayFrame);
    int frames = 0;
    while (playState.stepState != STEP_INPUT && frames < 20) Frame(PlayFrame), ++frames;
    return frames;
  }

  /* Plays the solver's moves with real key presses, as a player would. */
  void Replay(const std::vector<SolverMove>& moves) {
    for (size_t i = 0; i < moves.size(); ++i) {
      SCOPED_TRACE("move " + std::to_string(i));
      const SolverMove& m = moves[i];
      int arrow = kArrowOfDirection[m.direction];
      if (playState.facing != m.direction) {
        Tap(arrow, PlayFrame); /* a fresh press of another direction only turns */
        Frame(PlayFrame);      /* and a frame with the key up, so the next press is fresh */
        ASSERT_EQ(playState.facing, m.direction);
        ASSERT_EQ(playState.stepState, STEP_INPUT);
      }
      int stepsBefore = playState.stepCount;
      int x = playState.playerX, y = playState.playerY;
      // Every move, a push on Z or a step on an arrow, must take exactly 9 frames to return to
      // input.
      ASSERT_EQ(PressAndFinish(m.push ? kKeyZ : arrow), 9);
      if (m.push) {
        // A push counts a step but leaves the player in place.
        ASSERT_EQ(playState.stepCount, stepsBefore + 1);
        ASSERT_EQ(playState.playerX, x);
        ASSERT_EQ(playState.playerY, y);
      } else {
        ASSERT_EQ(playState.playerX, x + DirectionColumnStep(m.direction));
        ASSERT_EQ(playState.playerY, y + DirectionRowStep(m.direction));
      }
      // Only the last move may clear the stage.
      ASSERT_EQ(playState.boardPhase, i + 1 == moves.size() ? PHASE_CLEAR : PHASE_PLAYING);
    }
  }
};

TEST_F(BuiltInStagePlay, TheSolverPlayClearsEveryStageAtItsParThroughTheGame) {
  for (int n = 0; n < kBuiltInStages; ++n) {
    SCOPED_TRACE(Name(n, ".qob"));
    stageSet.records[n] = MapStage(n);
    stageSet.currentIndex = static_cast<uint8_t>(n);
    ASSERT_EQ(StartStage(0), 1);
    SolveResult r = SolveStage(stageSet.records[n]);
    ASSERT_EQ(r.status, SOLVE_CLEARED);
    Replay(r.moves);
    // A failed ASSERT in Replay returns only from Replay, so the loop stops here instead of going
    // on from a broken state.
    if (HasFatalFailure()) return;
    EXPECT_EQ(playState.boardPhase, PHASE_CLEAR);
    EXPECT_EQ(playState.stepCount, stageSet.records[n].par);
    // Keys and counters are reset so that the next stage's first press is a fresh one.
    ScriptReleaseAllKeys();
    ClearKeyCounters();
  }
}

TEST_F(BuiltInStagePlay, AFreshGameOpensTheFirstThreeOfOneHundredStages) {
  for (int n = 0; n < kBuiltInStages; ++n) {
    std::ifstream in(std::string(TOLVI_GAME_DIR) + "/data/map/" + Name(n, ".qob"), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Each built file must be exactly kStageFileSize bytes before it is copied into the test's
    // game folder.
    ASSERT_EQ(bytes.size(), static_cast<size_t>(kStageFileSize)) << n;
    WriteFile("data/map/" + Name(n, ".qob"), bytes);
  }
  LoadStageSet("data/map", false);
  int valid = 0;
  for (const StageRecord& r : stageSet.records) valid += r.state == STAGE_VALID;
  EXPECT_EQ(valid, kBuiltInStages);
  EXPECT_EQ(stageSet.setSize, kBuiltInStages);
  EXPECT_EQ(stageSet.unlockedCount, 3);
  EXPECT_EQ(stageSet.clearedCount, 0);
}

}  // namespace
