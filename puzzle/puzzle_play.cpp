/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/puzzle_scene.h"

void RunPuzzlePlay() {}
