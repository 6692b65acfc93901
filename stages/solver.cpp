/* solver.cpp: breadth-first search over pushes with free walking, for pars and replays. */
#include "stages/solver.h"

#include <algorithm>
#include <cstring>

#include "puzzle/movement.h"

namespace {

/* A walking node is a cell and the player's colour on it: cell * 2 + colour. */
enum { kNodeCount = kCellCount * 2 };

/* The neighbour of every cell in every direction, -1 off the board. */
struct Neighbours {
  int16_t of[kCellCount][4];
  Neighbours() {
    for (int cell = 0; cell < kCellCount; ++cell)
      for (int d = 0; d < 4; ++d) {
        int x = cell / kGridSize + DirectionColumnStep(d);
        int y = cell % kGridSize + DirectionRowStep(d);
        bool on = x >= 0 && x < kGridSize && y >= 0 && y < kGridSize;
        of[cell][d] = static_cast<int16_t>(on ? CellIndex(x, y) : -1);
      }
  }
};
const Neighbours kNeighbours;

bool Admits(uint8_t value, int colour) {
  return value < CELL_KIND_COUNT && (WalkMask[value] & (colour == 0 ? 1 : 2)) != 0;
}
bool IsGoal(uint8_t value) { return value == CELL_GOAL0 || value == CELL_GOAL1; }
/* The colour after arriving on a cell of this value. */
int ArrivalColour(uint8_t value, int colour) { return value == CELL_SWITCH ? 1 - colour : colour; }

/* The player's walking reach from one node over a fixed arrangement of cells.
 * Goals end a play, so they are noted but never walked through. */
struct Walker {
  uint32_t mark[kNodeCount] = {};
  uint32_t back[kNodeCount] = {};
  int16_t from[kNodeCount] = {}; /* node walked from, for paths */
  uint8_t via[kNodeCount] = {};  /* direction walked, for paths */
  uint32_t stamp = 0;
  int16_t list[kNodeCount];
  int count = 0;
  bool goal = false;
  bool sawSwitch = false; /* walking is one-way only through switches */
  int goalFrom = -1; /* a node next to a reachable goal, and the direction to it */
  int goalDirection = 0;

  void Reach(const uint8_t* cells, int start) {
    if (++stamp == 0) { /* after four billion reaches: start the marks afresh */
      std::memset(mark, 0, sizeof mark);
      std::memset(back, 0, sizeof back);
      stamp = 1;
    }
    goal = false;
    sawSwitch = cells[start >> 1] == CELL_SWITCH;
    mark[start] = stamp;
    from[start] = -1;
    list[0] = static_cast<int16_t>(start);
    count = 1;
    for (int i = 0; i < count; ++i) {
      int node = list[i], cell = node >> 1, colour = node & 1;
      for (int d = 0; d < 4; ++d) {
        int next = kNeighbours.of[cell][d];
        if (next < 0 || !Admits(cells[next], colour)) continue;
        if (IsGoal(cells[next])) {
          if (!goal) goal = true, goalFrom = node, goalDirection = d;
          continue;
        }
        int nextNode = next * 2 + ArrivalColour(cells[next], colour);
        if (mark[nextNode] == stamp) continue;
        sawSwitch = sawSwitch || cells[next] == CELL_SWITCH;
        mark[nextNode] = stamp;
        from[nextNode] = static_cast<int16_t>(node);
        via[nextNode] = static_cast<uint8_t>(d);
        list[count++] = static_cast<int16_t>(nextNode);
      }
    }
  }

  /* After Reach from start: the least node that both reaches start and is
   * reached from it. Two nodes give the same answer exactly when they reach
   * the same nodes, so it names the player's region without loss. */
  int Representative(const uint8_t* cells, int start) {
    int best = start;
    if (!sawSwitch) { /* every walk can be walked back: the region is the reach */
      for (int i = 0; i < count; ++i) best = std::min<int>(best, list[i]);
      return best;
    }
    back[start] = stamp;
    int16_t queue[kNodeCount];
    int head = 0, tail = 0;
    queue[tail++] = static_cast<int16_t>(start);
    while (head < tail) {
      int node = queue[head++], cell = node >> 1;
      /* Arriving here with colour node&1 means coming with this colour. */
      int colour = ArrivalColour(cells[cell], node & 1);
      if (!Admits(cells[cell], colour)) continue;
      for (int d = 0; d < 4; ++d) {
        int prev = kNeighbours.of[cell][d];
        if (prev < 0) continue;
        int prevNode = prev * 2 + colour;
        if (mark[prevNode] != stamp || back[prevNode] == stamp) continue;
        back[prevNode] = stamp;
        queue[tail++] = static_cast<int16_t>(prevNode);
        best = std::min(best, prevNode);
      }
    }
    return best;
  }

  /* After Reach: the walks from the start of the reach to a reached node. */
  void PathTo(int node, std::vector<SolverMove>* out) const {
    std::vector<SolverMove> steps;
    for (; from[node] >= 0; node = from[node]) steps.push_back({0, via[node]});
    out->insert(out->end(), steps.rbegin(), steps.rend());
  }
};

/* Visited arrangements: the tile colours as bits, then the region's node. */
struct StateTable {
  int words = 1;
  int tileBits = 0;
  std::vector<uint64_t> keys;
  std::vector<int32_t> parent;
  std::vector<uint16_t> push; /* cell << 3 | colour << 2 | direction */
  std::vector<int32_t> slots;
  size_t mask = 0;

  void Init(int tiles) {
    tileBits = tiles;
    words = (tiles + 9 + 63) / 64;
    slots.assign(1 << 12, -1);
    mask = slots.size() - 1;
  }
  size_t Count() const { return parent.size(); }
  const uint64_t* Key(size_t i) const { return &keys[i * words]; }

  static uint64_t Hash(const uint64_t* key, int words) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < words; ++i) {
      h ^= key[i];
      h *= 0xFF51AFD7ED558CCDull;
      h ^= h >> 32;
    }
    return h;
  }
  void Grow() {
    slots.assign(slots.size() * 2, -1);
    mask = slots.size() - 1;
    for (size_t i = 0; i < Count(); ++i) {
      size_t at = Hash(Key(i), words) & mask;
      while (slots[at] >= 0) at = (at + 1) & mask;
      slots[at] = static_cast<int32_t>(i);
    }
  }
  /* Adds a key unless present; true when added. */
  bool Insert(const uint64_t* key, int32_t from, uint16_t how) {
    if ((Count() + 1) * 2 > slots.size()) Grow();
    size_t at = Hash(key, words) & mask;
    for (; slots[at] >= 0; at = (at + 1) & mask)
      if (std::memcmp(Key(slots[at]), key, words * sizeof(uint64_t)) == 0) return false;
    slots[at] = static_cast<int32_t>(Count());
    keys.insert(keys.end(), key, key + words);
    parent.push_back(from);
    push.push_back(how);
    return true;
  }
};

void SetBit(uint64_t* key, int bit, bool on) {
  uint64_t m = 1ull << (bit & 63);
  if (on) key[bit >> 6] |= m;
  else key[bit >> 6] &= ~m;
}
bool GetBit(const uint64_t* key, int bit) { return (key[bit >> 6] >> (bit & 63)) & 1; }

void SetRegion(uint64_t* key, int tileBits, int node) {
  for (int b = 0; b < 9; ++b) SetBit(key, tileBits + b, (node >> b) & 1);
}
int GetRegion(const uint64_t* key, int tileBits) {
  int node = 0;
  for (int b = 0; b < 9; ++b) node |= GetBit(key, tileBits + b) << b;
  return node;
}

uint16_t PackPush(int cell, int colour, int d) {
  return static_cast<uint16_t>(cell << 3 | colour << 2 | d);
}

/* Turns the chain of pushes into a full play: the walk to each push cell, the
 * push, and at the end the walk onto the goal. */
bool BuildMoves(const StageRecord& stage, int startNode, const std::vector<uint16_t>& pushes,
                Walker* walker, std::vector<SolverMove>* out) {
  uint8_t cells[kCellCount];
  std::memcpy(cells, stage.cells, kCellCount);
  int node = startNode;
  for (uint16_t how : pushes) {
    int cell = how >> 3, colour = (how >> 2) & 1, d = how & 3;
    int target = cell * 2 + colour;
    walker->Reach(cells, node);
    if (walker->mark[target] != walker->stamp) return false;
    walker->PathTo(target, out);
    out->push_back({1, static_cast<uint8_t>(d)});
    int front = kNeighbours.of[cell][d], beyond = kNeighbours.of[front][d];
    cells[front] = static_cast<uint8_t>(colour);
    cells[beyond] = static_cast<uint8_t>(1 - colour);
    node = target;
  }
  walker->Reach(cells, node);
  if (!walker->goal) return false;
  walker->PathTo(walker->goalFrom, out);
  out->push_back({0, static_cast<uint8_t>(walker->goalDirection)});
  return true;
}

}  // namespace

SolveResult SolveStage(const StageRecord& stage, int64_t stateLimit) {
  SolveResult result{SOLVE_NO_CLEAR, -1, 0, {}};
  int start = CellIndex(stage.startX, stage.startY);
  if (stage.startX >= kGridSize || stage.startY >= kGridSize || stage.cells[start] >= 4) {
    result.status = SOLVE_BAD_START;
    return result;
  }
  int startNode = start * 2 + stage.cells[start] % 2;

  /* The movable cells never change; only their colours do. */
  int16_t tileOf[kCellCount];
  int16_t tileCell[kCellCount];
  int tiles = 0;
  for (int cell = 0; cell < kCellCount; ++cell) {
    bool tile = stage.cells[cell] == CELL_TILE0 || stage.cells[cell] == CELL_TILE1;
    tileOf[cell] = static_cast<int16_t>(tile ? tiles : -1);
    if (tile) tileCell[tiles++] = static_cast<int16_t>(cell);
  }

  thread_local Walker walker, next; /* kept between searches: large, and cleared by stamps */
  walker.Reach(stage.cells, startNode);
  if (walker.goal) {
    result.status = SOLVE_CLEARED;
    result.pushes = 0;
    result.statesSearched = 1;
    BuildMoves(stage, startNode, {}, &walker, &result.moves);
    return result;
  }

  StateTable table;
  table.Init(tiles);
  std::vector<uint64_t> key(table.words, 0);
  for (int t = 0; t < tiles; ++t) SetBit(key.data(), t, stage.cells[tileCell[t]] == CELL_TILE1);
  SetRegion(key.data(), tiles, walker.Representative(stage.cells, startNode));
  table.Insert(key.data(), -1, 0);

  uint8_t cells[kCellCount];
  int32_t solvedFrom = -1;
  uint16_t solvedPush = 0;
  for (size_t s = 0; s < table.Count() && solvedFrom < 0; ++s) {
    if (stateLimit > 0 && static_cast<int64_t>(table.Count()) >= stateLimit) {
      result.status = SOLVE_LIMIT;
      result.statesSearched = static_cast<int64_t>(table.Count());
      return result;
    }
    std::memcpy(cells, stage.cells, kCellCount);
    const uint64_t* here = table.Key(s);
    for (int t = 0; t < tiles; ++t) cells[tileCell[t]] = GetBit(here, t) ? CELL_TILE1 : CELL_TILE0;
    walker.Reach(cells, GetRegion(here, tiles));

    for (int i = 0; i < walker.count && solvedFrom < 0; ++i) {
      int node = walker.list[i], cell = node >> 1, colour = node & 1;
      for (int d = 0; d < 4; ++d) {
        int front = kNeighbours.of[cell][d];
        if (front < 0) continue;
        int beyond = kNeighbours.of[front][d];
        if (beyond < 0 || cells[front] != 1 - colour || cells[beyond] != colour) continue;
        /* The push: the other colour's tile moves on into ours. */
        cells[front] = static_cast<uint8_t>(colour);
        cells[beyond] = static_cast<uint8_t>(1 - colour);
        next.Reach(cells, node);
        if (next.goal) {
          solvedFrom = static_cast<int32_t>(s);
          solvedPush = PackPush(cell, colour, d);
        } else {
          key.assign(here, here + table.words);
          SetBit(key.data(), tileOf[front], colour == 1);
          SetBit(key.data(), tileOf[beyond], colour == 0);
          SetRegion(key.data(), tiles, next.Representative(cells, node));
          table.Insert(key.data(), static_cast<int32_t>(s), PackPush(cell, colour, d));
          here = table.Key(s); /* the insert may have moved the keys */
        }
        cells[front] = static_cast<uint8_t>(1 - colour);
        cells[beyond] = static_cast<uint8_t>(colour);
        if (solvedFrom >= 0) break;
      }
    }
  }
  result.statesSearched = static_cast<int64_t>(table.Count());
  if (solvedFrom < 0) return result;

  std::vector<uint16_t> pushes{solvedPush};
  for (int32_t s = solvedFrom; table.parent[s] >= 0; s = table.parent[s]) pushes.push_back(table.push[s]);
  std::reverse(pushes.begin(), pushes.end());
  result.status = SOLVE_CLEARED;
  result.pushes = static_cast<int32_t>(pushes.size());
  BuildMoves(stage, startNode, pushes, &walker, &result.moves);
  return result;
}

int32_t PlayMoves(const StageRecord& stage, const std::vector<SolverMove>& moves,
                  int32_t* switchArrivals) {
  int start = CellIndex(stage.startX, stage.startY);
  if (stage.startX >= kGridSize || stage.startY >= kGridSize || stage.cells[start] >= 4) return -1;
  uint8_t cells[kCellCount];
  std::memcpy(cells, stage.cells, kCellCount);
  int cell = start, colour = cells[start] % 2;
  int32_t pushes = 0, switches = 0;
  for (size_t i = 0; i < moves.size(); ++i) {
    int d = moves[i].direction & 3;
    int front = kNeighbours.of[cell][d];
    if (front < 0) return -1;
    if (moves[i].push) {
      int beyond = kNeighbours.of[front][d];
      if (beyond < 0 || cells[front] != 1 - colour || cells[beyond] != colour) return -1;
      cells[front] = static_cast<uint8_t>(colour);
      cells[beyond] = static_cast<uint8_t>(1 - colour);
      ++pushes;
      continue;
    }
    if (!Admits(cells[front], colour)) return -1;
    cell = front;
    if (IsGoal(cells[cell])) {
      if (i + 1 != moves.size()) return -1;
      if (switchArrivals) *switchArrivals = switches;
      return pushes;
    }
    if (cells[cell] == CELL_SWITCH) colour = 1 - colour, ++switches;
  }
  return -1;
}
