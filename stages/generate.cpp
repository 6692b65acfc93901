/* generate.cpp: searches for stages with the solver, and helps to curate the set.
 *
 *   tolvi_stage_generator check FILE...
 *       solves stage texts: par, states searched, switch arrivals, the moves.
 *   tolvi_stage_generator search SEED RUNS OUT_FOLDER [STATE_LIMIT [MIN_SIDE MAX_SIDE]]
 *       RUNS hill climbs from random rooms of MIN_SIDE to MAX_SIDE cells a
 *       side (4 to 12 unless given; on every core), each kept when
 *       it needs at least two pushes; written as OUT_FOLDER/c<seed>_<run>.txt
 *       with their measures in a comment line.
 *   tolvi_stage_generator pick CANDIDATE_FOLDER SET_FOLDER FIRST COUNT
 *       drops near-copies of each other and of the stages already in the
 *       set, orders the rest by difficulty, takes COUNT spread over the
 *       range, and writes them as SET_FOLDER/NN.txt from number FIRST.
 *
 * A climb mutates a room one change at a time and keeps a change when the
 * stage stays clearable, never clears without a push, stays within the state
 * limit, and scores no lower: more pushes, a larger search, more switch
 * arrivals, and pushes made in both colours score higher. Cells the solution
 * never needs are then walled in, so that what remains reads cleanly. */
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "puzzle/movement.h"
#include "stages/solver.h"
#include "stages/stage_text.h"

namespace fs = std::filesystem;

namespace {

struct Measure {
  bool fit = false; /* clearable, needs a push, within the limit */
  int32_t pushes = 0;
  int64_t states = 0;
  int32_t switches = 0;    /* walks of the solution that end on a switch */
  int32_t colourPushes[2] = {0, 0};
  double score = 0;
};

/* Pushes of the solution by the colour of the player who made them. */
void CountColourPushes(const StageRecord& stage, const std::vector<SolverMove>& moves,
                       int32_t out[2]) {
  out[0] = out[1] = 0;
  int x = stage.startX, y = stage.startY;
  int colour = stage.cells[CellIndex(x, y)] % 2;
  for (const SolverMove& m : moves) {
    if (m.push) {
      ++out[colour];
      continue;
    }
    x += DirectionColumnStep(m.direction);
    y += DirectionRowStep(m.direction);
    if (stage.cells[CellIndex(x, y)] == CELL_SWITCH) colour = 1 - colour;
  }
}

/* Pushes count, but past 30 they make a stage long rather than hard. */
double Difficulty(const Measure& m) {
  return std::min(m.pushes, 30) * 1.0 + std::log2(static_cast<double>(m.states) + 1) * 3.0 +
         std::min(m.switches, 6) * 1.0 + (m.colourPushes[0] && m.colourPushes[1] ? 3.0 : 0.0);
}

enum { kMaxPushes = 50, kMaxGoals = 2, kMaxSwitches = 4 };

Measure MeasureStage(const StageRecord& stage, int64_t limit) {
  Measure m;
  SolveResult r = SolveStage(stage, limit);
  m.states = r.statesSearched;
  if (r.status != SOLVE_CLEARED || r.pushes < 1 || r.pushes > kMaxPushes) return m;
  m.fit = true;
  m.pushes = r.pushes;
  PlayMoves(stage, r.moves, &m.switches);
  CountColourPushes(stage, r.moves, m.colourPushes);
  m.score = Difficulty(m);
  return m;
}

int CountKind(const StageRecord& s, uint8_t kind) {
  return static_cast<int>(std::count(s.cells, s.cells + kCellCount, kind));
}
bool HasGoal(const StageRecord& s) {
  return CountKind(s, CELL_GOAL0) + CountKind(s, CELL_GOAL1) > 0;
}

/* A room of random size with a random mix of cells, a start and a goal. */
struct Room {
  int x0, y0, w, h;
  double weights[CELL_KIND_COUNT];
};

uint8_t PickKind(const Room& room, std::mt19937& rng) {
  std::discrete_distribution<int> pick(room.weights, room.weights + CELL_KIND_COUNT);
  return static_cast<uint8_t>(pick(rng));
}

int minSide = 4, maxSide = 12;

StageRecord RandomStage(Room* room, std::mt19937& rng) {
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  room->w = uniform(minSide, maxSide);
  room->h = uniform(minSide, maxSide);
  room->x0 = uniform(1, kGridSize - 1 - room->w);
  room->y0 = uniform(1, kGridSize - 1 - room->h);
  double tiles = uniform(40, 75), floors = uniform(5, 30), walls = uniform(5, 20);
  double light = uniform(30, 70) / 100.0;
  double switches = uniform(0, 3);
  room->weights[CELL_TILE0] = tiles * light;
  room->weights[CELL_TILE1] = tiles * (1 - light);
  room->weights[CELL_FLOOR0] = floors * (1 - light);
  room->weights[CELL_FLOOR1] = floors * light;
  room->weights[CELL_WALL] = walls;
  room->weights[CELL_SWITCH] = switches;
  room->weights[CELL_GOAL0] = 0;
  room->weights[CELL_GOAL1] = 0;

  StageRecord s;
  std::memset(&s, 0, sizeof s);
  std::memset(s.cells, CELL_WALL, sizeof s.cells);
  for (int x = room->x0; x < room->x0 + room->w; ++x)
    for (int y = room->y0; y < room->y0 + room->h; ++y) s.cells[CellIndex(x, y)] = PickKind(*room, rng);
  for (;;) {
    int x = uniform(room->x0, room->x0 + room->w - 1), y = uniform(room->y0, room->y0 + room->h - 1);
    if (s.cells[CellIndex(x, y)] < 4) {
      s.startX = static_cast<uint8_t>(x);
      s.startY = static_cast<uint8_t>(y);
      break;
    }
  }
  for (;;) {
    int x = uniform(room->x0, room->x0 + room->w - 1), y = uniform(room->y0, room->y0 + room->h - 1);
    if (x != s.startX || y != s.startY) {
      s.cells[CellIndex(x, y)] = static_cast<uint8_t>(uniform(0, 1) ? CELL_GOAL1 : CELL_GOAL0);
      break;
    }
  }
  s.state = STAGE_VALID;
  return s;
}

/* One random change that keeps a start on a floor or tile and a goal. */
StageRecord Mutate(const StageRecord& from, const Room& room, std::mt19937& rng) {
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  StageRecord s = from;
  auto randomCell = [&] {
    return CellIndex(uniform(room.x0, room.x0 + room.w - 1), uniform(room.y0, room.y0 + room.h - 1));
  };
  int start = CellIndex(s.startX, s.startY);
  switch (uniform(0, 9)) {
    case 0: { /* move the start */
      int c = randomCell();
      if (s.cells[c] < 4) s.startX = static_cast<uint8_t>(c / kGridSize), s.startY = static_cast<uint8_t>(c % kGridSize);
      break;
    }
    case 1: { /* exchange two cells */
      int a = randomCell(), b = randomCell();
      if (a != start && b != start) std::swap(s.cells[a], s.cells[b]);
      break;
    }
    case 2: { /* flip a movable tile's colour */
      int c = randomCell();
      if (c != start && s.cells[c] < 2) s.cells[c] ^= 1;
      break;
    }
    default: { /* repaint a cell, now and then a goal */
      int c = randomCell();
      if (c == start) break;
      s.cells[c] = uniform(0, 19) == 0 ? static_cast<uint8_t>(CELL_GOAL0 + uniform(0, 1)) : PickKind(room, rng);
      break;
    }
  }
  int goals = CountKind(s, CELL_GOAL0) + CountKind(s, CELL_GOAL1);
  if (goals == 0 || goals > kMaxGoals || CountKind(s, CELL_SWITCH) > kMaxSwitches ||
      s.cells[CellIndex(s.startX, s.startY)] >= 4)
    return from;
  return s;
}

/* Walls in every cell whose loss keeps the par and half of the search, pass
 * after pass until none can go: a cell that a later wall cut off goes too. */
StageRecord Tidy(StageRecord s, Measure* m, int64_t limit) {
  const int64_t states = m->states;
  for (bool changed = true; changed;) {
    changed = false;
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (s.cells[cell] == CELL_WALL || cell == CellIndex(s.startX, s.startY)) continue;
      StageRecord t = s;
      t.cells[cell] = CELL_WALL;
      if (!HasGoal(t)) continue;
      Measure n = MeasureStage(t, limit);
      if (n.fit && n.pushes >= m->pushes && n.states * 2 >= states) s = t, *m = n, changed = true;
    }
  }
  return s;
}

std::string MeasureLine(const Measure& m) {
  char line[160];
  std::snprintf(line, sizeof line, "; par %d, states %lld, switch arrivals %d, pushes light %d dark %d, difficulty %.1f\n",
                m.pushes, static_cast<long long>(m.states), m.switches, m.colourPushes[0],
                m.colourPushes[1], Difficulty(m));
  return line;
}

bool ReadStage(const fs::path& path, StageRecord* s, std::string* title) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  if (!ParseStageText(text.str(), s, title, &error)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

int Check(int count, char** files) {
  const char* arrows = "<^>v";
  for (int i = 0; i < count; ++i) {
    StageRecord s;
    std::string title;
    if (!ReadStage(files[i], &s, &title)) return 1;
    SolveResult r = SolveStage(s);
    Measure m = MeasureStage(s, 0);
    std::printf("%s (%s): status %d, par %d, states %lld, switch arrivals %d, pushes light %d dark %d, difficulty %.1f\n  ",
                files[i], title.c_str(), r.status, r.pushes, static_cast<long long>(r.statesSearched),
                m.switches, m.colourPushes[0], m.colourPushes[1], Difficulty(m));
    for (const SolverMove& mv : r.moves) {
      if (mv.push) std::printf("[Z%c]", arrows[mv.direction]);
      else std::printf("%c", arrows[mv.direction]);
    }
    std::printf("\n");
  }
  return 0;
}

int Search(uint32_t seed, int runs, const fs::path& out, int64_t limit) {
  fs::create_directories(out);
  std::atomic<int> nextRun{0};
  std::mutex printing;
  auto climb = [&] {
    for (int run; (run = nextRun++) < runs;) {
      std::mt19937 rng(seed * 7919u + static_cast<uint32_t>(run));
      Room room;
      StageRecord best = RandomStage(&room, rng);
      Measure bestM = MeasureStage(best, limit);
      int steps = 500;
      for (int step = 0; step < steps; ++step) {
        StageRecord t = Mutate(best, room, rng);
        Measure m = MeasureStage(t, limit);
        if (!m.fit) continue;
        if (!bestM.fit || m.score >= bestM.score) best = t, bestM = m;
      }
      if (!bestM.fit || bestM.pushes < 2) continue;
      best = Tidy(best, &bestM, limit);
      std::ofstream file(out / ("c" + std::to_string(seed) + "_" + std::to_string(run) + ".txt"));
      file << "; Untitled\n" << MeasureLine(bestM) << FormatStageGrid(best);
      std::lock_guard<std::mutex> lock(printing);
      std::printf("run %d: %s", run, MeasureLine(bestM).c_str());
      std::fflush(stdout);
    }
  };
  std::vector<std::thread> threads;
  unsigned workers = std::max(1u, std::thread::hardware_concurrency());
  for (unsigned w = 0; w < workers; ++w) threads.emplace_back(climb);
  for (std::thread& t : threads) t.join();
  return 0;
}

/* Cells that differ, over the smallest box that holds every open cell of
 * either stage, after lining the two boxes up at their top-left corners. */
int Distance(const StageRecord& a, const StageRecord& b) {
  auto box = [](const StageRecord& s, int* x0, int* y0) {
    *x0 = kGridSize, *y0 = kGridSize;
    for (int c = 0; c < kCellCount; ++c)
      if (s.cells[c] != CELL_WALL) *x0 = std::min(*x0, c / kGridSize), *y0 = std::min(*y0, c % kGridSize);
  };
  int ax, ay, bx, by;
  box(a, &ax, &ay);
  box(b, &bx, &by);
  int differ = 0;
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      int xa = ax + x, ya = ay + y, xb = bx + x, yb = by + y;
      uint8_t va = xa < kGridSize && ya < kGridSize ? a.cells[CellIndex(xa, ya)] : uint8_t{CELL_WALL};
      uint8_t vb = xb < kGridSize && yb < kGridSize ? b.cells[CellIndex(xb, yb)] : uint8_t{CELL_WALL};
      differ += va != vb;
    }
  return differ;
}

/* The stage moved so that its open cells sit in the middle of the board.
 * The board's edge blocks walks and pushes just as a wall does, so the
 * stage plays the same. */
StageRecord Centre(const StageRecord& s) {
  int x0 = kGridSize, y0 = kGridSize, x1 = -1, y1 = -1;
  for (int c = 0; c < kCellCount; ++c)
    if (s.cells[c] != CELL_WALL) {
      x0 = std::min(x0, c / kGridSize), x1 = std::max(x1, c / kGridSize);
      y0 = std::min(y0, c % kGridSize), y1 = std::max(y1, c % kGridSize);
    }
  int dx = (kGridSize - (x1 - x0 + 1)) / 2 - x0, dy = (kGridSize - (y1 - y0 + 1)) / 2 - y0;
  StageRecord t = s;
  std::memset(t.cells, CELL_WALL, sizeof t.cells);
  for (int c = 0; c < kCellCount; ++c)
    if (s.cells[c] != CELL_WALL) t.cells[CellIndex(c / kGridSize + dx, c % kGridSize + dy)] = s.cells[c];
  t.startX = static_cast<uint8_t>(s.startX + dx);
  t.startY = static_cast<uint8_t>(s.startY + dy);
  return t;
}

/* Near copies differ in fewer than a third of the open cells of the larger. */
bool NearCopies(const StageRecord& a, const StageRecord& b) {
  int open = std::max(kCellCount - CountKind(a, CELL_WALL), kCellCount - CountKind(b, CELL_WALL));
  return Distance(a, b) * 3 < open;
}

int Pick(const fs::path& candidates, const fs::path& set, int first, int count) {
  std::vector<StageRecord> kept;
  for (int n = 0; n < first; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.txt", n);
    StageRecord s;
    std::string title;
    if (fs::exists(set / name) && ReadStage(set / name, &s, &title)) kept.push_back(s);
  }
  struct Candidate {
    StageRecord stage;
    Measure m;
  };
  std::vector<Candidate> found;
  std::vector<fs::path> paths;
  for (const auto& e : fs::directory_iterator(candidates)) paths.push_back(e.path());
  std::sort(paths.begin(), paths.end());
  for (const fs::path& p : paths) {
    Candidate c;
    std::string title;
    if (!ReadStage(p, &c.stage, &title)) continue;
    c.m = MeasureStage(c.stage, 0);
    if (c.m.fit && c.m.pushes >= 2) found.push_back(c);
  }
  std::sort(found.begin(), found.end(),
            [](const Candidate& a, const Candidate& b) { return a.m.score < b.m.score; });
  std::vector<Candidate> distinct;
  for (const Candidate& c : found) {
    bool near = false;
    for (const StageRecord& k : kept) near = near || NearCopies(c.stage, k);
    for (const Candidate& d : distinct) near = near || NearCopies(c.stage, d.stage);
    if (!near) distinct.push_back(c);
  }
  if (static_cast<int>(distinct.size()) < count) {
    std::fprintf(stderr, "only %zu distinct candidates for %d places\n", distinct.size(), count);
    return 1;
  }
  /* Even steps of difficulty from the easiest to the hardest candidate, each
   * taking the nearest one not yet taken. */
  double low = distinct.front().m.score, high = distinct.back().m.score;
  std::vector<bool> taken(distinct.size(), false);
  std::vector<size_t> chosen;
  for (int i = 0; i < count; ++i) {
    double target = count == 1 ? high : low + (high - low) * i / (count - 1);
    size_t best = distinct.size();
    for (size_t j = 0; j < distinct.size(); ++j)
      if (!taken[j] && (best == distinct.size() ||
                        std::fabs(distinct[j].m.score - target) < std::fabs(distinct[best].m.score - target)))
        best = j;
    taken[best] = true;
    chosen.push_back(best);
  }
  /* Walled in tight, which can change a stage's measures: order afterwards. */
  std::vector<Candidate> picked;
  for (size_t j : chosen) {
    picked.push_back(distinct[j]);
    picked.back().stage = Centre(Tidy(picked.back().stage, &picked.back().m, 0));
  }
  std::stable_sort(picked.begin(), picked.end(),
                   [](const Candidate& a, const Candidate& b) { return a.m.score < b.m.score; });
  for (int i = 0; i < count; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.txt", first + i);
    std::ofstream file(set / name);
    file << "; Untitled\n" << FormatStageGrid(picked[i].stage);
    std::printf("%s %s", name, MeasureLine(picked[i].m).c_str());
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "check" && argc > 2) return Check(argc - 2, argv + 2);
  if (mode == "search" && argc == 8) minSide = std::atoi(argv[6]), maxSide = std::atoi(argv[7]);
  if (mode == "search" && (argc == 5 || argc == 6 || argc == 8) && minSide >= 3 && maxSide <= 12 &&
      minSide <= maxSide)
    return Search(static_cast<uint32_t>(std::atoi(argv[2])), std::atoi(argv[3]), argv[4],
                  argc >= 6 ? std::atoll(argv[5]) : 20000);
  if (mode == "pick" && argc == 6)
    return Pick(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
  std::fprintf(stderr,
               "usage: %s check FILE... | search SEED RUNS OUT [STATE_LIMIT [MIN_SIDE MAX_SIDE]] | pick CANDIDATES SET FIRST COUNT\n",
               argv[0]);
  return 2;
}
