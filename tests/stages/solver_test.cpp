/* solver_test.cpp: the push search on small drawn stages, against a plain search. */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "puzzle/movement.h"
#include "stages/solver.h"
#include "stages/stage_text.h"

namespace {

/* A small drawing, padded with walls to the full 14 x 14 grid. */
StageRecord Drawn(const std::vector<std::string>& rows) {
  // The first line is a comment line that the parser takes as the title, so the grid itself starts
  // on the second line.
  std::string text = "; fixture\n";
  for (int y = 0; y < kGridSize; ++y) {
    std::string row = y < static_cast<int>(rows.size()) ? rows[y] : "";
    // Rows shorter than the grid are padded on the right with walls, and rows past the end of the
    // drawing become whole wall rows, so "#@x" turns into "#@x" followed by eleven '#'.
    text += row + std::string(kGridSize - row.size(), '#') + "\n";
  }
  StageRecord record;
  std::string title, error;
  // EXPECT_TRUE only records a parse failure, so a faulty drawing still returns its record and the
  // test goes on to report against it.
  EXPECT_TRUE(ParseStageText(text, &record, &title, &error)) << error;
  return record;
}

// One drawn stage with the solver status and least pushes it must give; -1 goes with
// SOLVE_NO_CLEAR.
struct Case {
  const char* name;
  std::vector<std::string> rows;
  SolveStatus status;
  int32_t pushes;
};

/* The least number of pushes, searched the plain way: every cell of the grid,
 * the player's cell and colour, walks costing nothing. -1 without a clear. */
int32_t PlainLeastPushes(const StageRecord& stage) {
  struct Node {
    std::string cells;
    int cell, colour;
  };
  // A state is the whole grid plus the player's cell and colour, each appended as one char, so two
  // states match only if every cell, the position and the colour all agree.
  auto keyOf = [](const Node& n) { return n.cells + char(n.cell) + char(n.colour); };
  std::unordered_map<std::string, int32_t> cost;
  // A 0-1 search: walks cost nothing and go to the front of the deque, pushes cost one and go to
  // the back, so entries leave the front in order of nondecreasing pushes.
  std::deque<std::pair<Node, int32_t>> open;
  int start = CellIndex(stage.startX, stage.startY);
  // The start cell's kind modulo 2 gives the colour: per the legend test, light floor 2 and light
  // tile 0 give 0, dark floor 3 and dark tile 1 give 1.
  Node first{std::string(stage.cells, stage.cells + kCellCount), start, stage.cells[start] % 2};
  open.push_back({first, 0});
  cost[keyOf(first)] = 0;
  while (!open.empty()) {
    auto [node, pushes] = open.front();
    open.pop_front();
    // An entry whose state has since been reached with fewer pushes is stale and is skipped.
    if (cost[keyOf(node)] < pushes) continue;
    // Cell indices run column by column, index = x * kGridSize + y, so the column is the quotient
    // and the row the remainder.
    int x = node.cell / kGridSize, y = node.cell % kGridSize;
    for (int d = 0; d < 4; ++d) {
      int fx = x + DirectionColumnStep(d), fy = y + DirectionRowStep(d);
      if (fx < 0 || fx >= kGridSize || fy < 0 || fy >= kGridSize) continue;
      int front = CellIndex(fx, fy);
      uint8_t value = static_cast<uint8_t>(node.cells[front]);
      // WalkMask holds bit 1 for the cells colour 0 may enter and bit 2 for those colour 1 may
      // enter.
      if (WalkMask[value] & (node.colour == 0 ? 1 : 2)) {
        // Entering a goal ends the search at once; since entries leave in nondecreasing push
        // order, the first goal reached carries the least pushes. A goal this colour may not enter
        // falls through to the push check, where it fails.
        if (value == CELL_GOAL0 || value == CELL_GOAL1) return pushes;
        // Stepping onto the switch flips the player's colour; the grid stays as it was.
        Node next{node.cells, front, value == CELL_SWITCH ? 1 - node.colour : node.colour};
        auto [at, added] = cost.emplace(keyOf(next), pushes);
        // A new or cheaper state goes to the front, since the walk added no push.
        if (added || at->second > pushes) at->second = pushes, open.push_front({next, pushes});
      }
      int bx = fx + DirectionColumnStep(d), by = fy + DirectionRowStep(d);
      if (bx < 0 || bx >= kGridSize || by < 0 || by >= kGridSize) continue;
      int beyond = CellIndex(bx, by);
      // A push needs a tile of the other colour in front and a tile of the player's own colour
      // beyond it; the two tiles swap and the player stays on its cell.
      if (value != 1 - node.colour || node.cells[beyond] != node.colour) continue;
      Node next = node;
      next.cells[front] = static_cast<char>(node.colour);
      next.cells[beyond] = static_cast<char>(1 - node.colour);
      auto [at, added] = cost.emplace(keyOf(next), pushes + 1);
      // The pushed state costs one more and goes to the back of the deque.
      if (added || at->second > pushes + 1) at->second = pushes + 1, open.push_back({next, pushes + 1});
    }
  }
  // The deque ran empty without any goal being reached.
  return -1;
}

TEST(StageSolver, FindsTheLeastPushesOfDrawnStages) {
  const Case cases[] = {
      {"one push opens the way", {"##########", "#@...xo###", "#####g####"}, SOLVE_CLEARED, 1},
      {"a dark tile slid along a row of light ones", {"#######", "#@xooo#", "####g##"},
       SOLVE_CLEARED, 3},
      {"a long walk beats two more pushes",
       {"#######", "#@xooo#", "#.##g##", "#.#####", "#....##", "####xg#", "####o##"},
       SOLVE_CLEARED, 1},
      {"the dark goal needs the switch", {"#@.*:ox#", "#####G##"}, SOLVE_CLEARED, 1},
      {"a light push, the switch, then a dark push",
       {"#####", "#@xo#", "##*##", "##:ox#", "###G#"}, SOLVE_CLEARED, 2},
      {"no switch, no way to the dark goal", {"#@x#", "#.o#", "#.G#"}, SOLVE_NO_CLEAR, -1},
      {"the goal is walled off", {"#@.xo#", "######", "###g##"}, SOLVE_NO_CLEAR, -1},
      {"the goal needs no push", {"#@..g#", "#.xo##"}, SOLVE_CLEARED, 0},
      {"a goal of the other colour is no way in", {"#@.xo#", "##G.g#"}, SOLVE_CLEARED, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageRecord stage = Drawn(c.rows);
    SolveResult r = SolveStage(stage);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.pushes, c.pushes);
    // Even a stage that needs no push searches at least the start state.
    EXPECT_GE(r.statesSearched, 1);
    // The plain search must reach the same count on its own, so a wrong number in the table fails
    // here too.
    EXPECT_EQ(PlainLeastPushes(stage), c.pushes);
    // Replaying the solver's moves must clear the stage with exactly that many pushes; without a
    // clear the move list must be empty.
    if (r.status == SOLVE_CLEARED) EXPECT_EQ(PlayMoves(stage, r.moves), c.pushes);
    else EXPECT_TRUE(r.moves.empty());
  }
}

/* Random small rooms with switches: the region-based search must agree with
 * the plain one everywhere, also where a switch makes a walk one-way. */
TEST(StageSolver, AgreesWithAPlainSearchOnRandomRooms) {
  // A fixed seed makes the 300 rooms the same on every run.
  std::mt19937 rng(20261214);
  // Cells are drawn from these 15 characters, the terminating zero left out, so tiles come up 8
  // times in 15, floors 4, switches 2 and walls 1.
  const char kinds[] = "ooooxxxx..::#**";
  int cleared = 0, blocked = 0;
  for (int round = 0; round < 300; ++round) {
    // Each room is 5 by 5 in the top-left corner; Drawn fills the rest of the grid with walls.
    std::vector<std::string> rows(5, std::string(5, '#'));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) rows[y][x] = kinds[rng() % (sizeof kinds - 1)];
    int sx = rng() % 5, sy = rng() % 5, gx, gy;
    // The goal is drawn again until it lies on another cell than the start.
    do gx = rng() % 5, gy = rng() % 5;
    while (gx == sx && gy == sy);
    // Any of the four start marks, so the player may start on either floor or on either tile.
    rows[sy][sx] = "@&OX"[rng() % 4];
    rows[gy][gx] = rng() % 2 ? 'g' : 'G';
    StageRecord stage = Drawn(rows);
    SolveResult r = SolveStage(stage);
    int32_t plain = PlainLeastPushes(stage);
    // ASSERT stops at the first room where the two searches disagree and prints its grid.
    ASSERT_EQ(r.pushes, plain) << FormatStageGrid(stage);
    if (plain >= 0) {
      ASSERT_EQ(PlayMoves(stage, r.moves), plain) << FormatStageGrid(stage);
      ++cleared;
    } else {
      ++blocked;
    }
  }
  // Both bounds make sure the random rooms cover clears and failures alike.
  EXPECT_GT(cleared, 30); /* the rooms are varied enough to mean something */
  EXPECT_GT(blocked, 30);
}

TEST(StageSolver, StopsAtTheStateLimitAndRefusesABadStart) {
  StageRecord stage = Drawn({"#######", "#@xooo#", "####g##"});
  // This stage needs three pushes, more than a limit of two states allows, so the search gives up
  // with SOLVE_LIMIT.
  SolveResult limited = SolveStage(stage, 2);
  EXPECT_EQ(limited.status, SOLVE_LIMIT);
  EXPECT_EQ(limited.pushes, -1);

  // A start on the switch is refused by the solver and by PlayMoves alike.
  stage.cells[CellIndex(stage.startX, stage.startY)] = CELL_SWITCH;
  EXPECT_EQ(SolveStage(stage).status, SOLVE_BAD_START);
  EXPECT_EQ(PlayMoves(stage, {}), -1);
}

TEST(StageSolver, PlayMovesRefusesIllegalAndUnfinishedPlays) {
  StageRecord stage = Drawn({"##########", "#@...xo###", "#####g####"});
  std::vector<SolverMove> good = SolveStage(stage).moves;
  ASSERT_EQ(PlayMoves(stage, good), 1);
  // Dropping the last move leaves the player short of the goal, which counts as a failed play.
  std::vector<SolverMove> unfinished(good.begin(), good.end() - 1);
  EXPECT_EQ(PlayMoves(stage, unfinished), -1);
  EXPECT_EQ(PlayMoves(stage, {{0, DIR_UP}}), -1);   /* into a wall */
  EXPECT_EQ(PlayMoves(stage, {{1, DIR_RIGHT}}), -1); /* nothing to push */
  std::vector<SolverMove> onward = good;
  onward.push_back({0, DIR_UP});
  // Any move after the goal has been reached makes the whole play invalid.
  EXPECT_EQ(PlayMoves(stage, onward), -1); /* the play ended on the goal */
}

TEST(StageText, ReadsTheLegendAndWritesItBack) {
  std::string grid =
      "##############\n#@.:ox*gG#####\n##############\n##############\n##############\n"
      "##############\n##############\n##############\n##############\n##############\n"
      "##############\n##############\n##############\n##############\n";
  StageRecord record;
  std::string title, error;
  ASSERT_TRUE(ParseStageText("; Corridor of all kinds\n; a second comment\n" + grid, &record,
                             &title, &error))
      << error;
  // Only the first comment line becomes the title, without its "; " mark.
  EXPECT_EQ(title, "Corridor of all kinds");
  EXPECT_EQ(record.startX, 1);
  EXPECT_EQ(record.startY, 1);
  // The legend's kinds across row 1: wall 4, light and dark floor 2 and 3, light and dark tile 0
  // and 1, switch 5, goals 6 and 7.
  const uint8_t row[] = {4, 2, 2, 3, 0, 1, 5, 6, 7, 4};
  for (int x = 0; x < 10; ++x) EXPECT_EQ(record.cells[CellIndex(x, 1)], row[x]) << "column " << x;
  EXPECT_EQ(record.cells[CellIndex(1, 0)], CELL_WALL);
  // Formatting gives back the same grid text, start mark included.
  EXPECT_EQ(FormatStageGrid(record), grid);

  const struct {
    char mark;
    uint8_t kind;
  } starts[] = {{'@', CELL_FLOOR0}, {'&', CELL_FLOOR1}, {'O', CELL_TILE0}, {'X', CELL_TILE1}};
  for (const auto& s : starts) {
    std::string g = grid;
    // Each line takes 15 chars with its newline, so index 16 is column 1 of row 1, where the start
    // mark stands.
    g[16] = s.mark;
    ASSERT_TRUE(ParseStageText(g, &record, &title, &error)) << error;
    // The start mark also decides the kind of the cell beneath the player.
    EXPECT_EQ(record.cells[CellIndex(1, 1)], s.kind) << s.mark;
    EXPECT_EQ(FormatStageGrid(record), g);
  }
}

TEST(StageText, RefusesFaultyDrawings) {
  std::string grid;
  // Row 1 holds the start at column 1 and a goal at column 4; each fault below edits this row,
  // which spans indices 15 to 29.
  for (int y = 0; y < kGridSize; ++y) grid += y == 1 ? "#@..g#########\n" : "##############\n";
  const struct {
    const char* name;
    std::string text;
    const char* says;
  } faults[] = {
      {"short line", grid.substr(0, 15) + "#@..g########\n" + grid.substr(30), "13"},
      {"unknown cell", grid.substr(0, 18) + "?" + grid.substr(19), "unknown cell '?'"},
      {"two starts", grid.substr(0, 17) + "&" + grid.substr(18), "2 start marks"},
      {"no start", grid.substr(0, 16) + "." + grid.substr(17), "0 start marks"},
      {"no goal", grid.substr(0, 19) + "." + grid.substr(20), "no goal"},
      {"thirteen lines", grid.substr(15), "13 lines"},
      {"fifteen lines", grid + "##############\n", "more than 14"},
  };
  for (const auto& f : faults) {
    StageRecord record;
    std::string title, error;
    EXPECT_FALSE(ParseStageText(f.text, &record, &title, &error)) << f.name;
    // Only a fragment of the message is checked, so the wording around it may change.
    EXPECT_NE(error.find(f.says), std::string::npos) << f.name << ": " << error;
  }
}

}  // namespace
