/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/puzzle_pictures.h"

PuzzlePictures puzzlePictures;
void LoadPuzzleImages() {}
