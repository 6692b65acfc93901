/* solver.h: the least number of pushes that clears a stage, proven by a search over pushes. */
#pragma once

#include <cstdint>
#include <vector>

#include "puzzle/stage_record.h"

enum SolveStatus : uint8_t {
  SOLVE_CLEARED = 0,  /* a clear exists; pushes is the least number */
  SOLVE_NO_CLEAR = 1, /* every reachable arrangement was searched: no clear */
  SOLVE_LIMIT = 2,    /* the state limit was reached before an answer */
  SOLVE_BAD_START = 3 /* the start cell is not a floor or tile */
};

/* One move as the player makes it: a walk of one cell, or facing a direction
 * and pushing the tile in front (the player stays where it is). */
struct SolverMove {
  uint8_t push;      /* 0 walk, 1 push */
  uint8_t direction; /* Direction: 0 left, 1 up, 2 right, 3 down */
};

struct SolveResult {
  uint8_t status;
  int32_t pushes;              /* least pushes that clear; -1 without a clear */
  int64_t statesSearched;      /* distinct arrangements (tiles + player region) seen */
  std::vector<SolverMove> moves; /* a full play that clears with `pushes` pushes */
};

/* Searches the stage breadth first by push count; walking costs nothing. A
 * state is the colour of every movable tile plus the player's strongly
 * connected walking region (over cell and colour, since arriving on a switch
 * flips the colour). stateLimit 0 means no limit. pushes 0 means the goal is
 * reachable without any push. */
SolveResult SolveStage(const StageRecord& stage, int64_t stateLimit = 0);

/* Plays moves on a copy of the stage by the game's rules. Returns the number
 * of pushes made when the last move arrives on a goal of the player's colour
 * and every move before it was legal and did not end the play; -1 otherwise.
 * switchArrivals, when given, receives how many walks ended on a switch. */
int32_t PlayMoves(const StageRecord& stage, const std::vector<SolverMove>& moves,
                  int32_t* switchArrivals = nullptr);
