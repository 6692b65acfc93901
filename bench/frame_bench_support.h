/* frame_bench_support.h: what every screen benchmark shares: the started game, a full stage set, one frame. */
#pragma once

#include <benchmark/benchmark.h>

#include "puzzle/stage_record.h"

/* Frames each screen benchmark runs. Every frame ends in the real
 * PresentFrame, which sleeps to the next 60 Hz deadline, so a run of N
 * frames lasts N / 60 seconds of wall time whatever its CPU cost. */
enum { kBenchFrames = 600 };

/* Starts the platform and loads every picture once (sounds are left out:
 * no frame measured here plays one). False when the pictures are missing. */
bool PrepareGame();

/* A busy stage: walls round floors of both colours, tiles of both colours,
 * a switch and both goals; valid, with a par of 5. */
StageRecord BusyStage();

/* Fills the stage set as a long-played PUZZLE MODE: `count` copies of the
 * busy stage, every one cleared under its par, and counts the progress. */
void FillClearedStageSet(int count);

/* One pass of the main loop, as RunGame makes it: messages, keys, the scene,
 * the present. */
void RunOneFrame();

/* Adds "frame%": the CPU time of a frame as a share of a 16.7 ms frame. */
void ReportFrameShare(benchmark::State& state);

/* Checks the game is prepared; else marks the benchmark skipped. */
bool GameReady(benchmark::State& state);
