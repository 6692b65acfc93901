/* puzzle_scene.h: PUZZLE and EXTRA MODE: the stage select and the play. */
#pragma once

#include <cstdint>

enum PuzzleScreenNumber : int32_t { PUZZLE_SELECT = 0, PUZZLE_PLAY = 1, PUZZLE_SCREENS = 2 };

extern int32_t PuzzleScreen;

void RunPuzzleScene();
void RunStageSelect();
void DrawStageSelect();
void RunPuzzlePlay();
