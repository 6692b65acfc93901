/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/puzzle_scene.h"

int32_t PuzzleScreen;
void RunPuzzleScene() {}
void RunStageSelect() {}
void DrawStageSelect() {}
