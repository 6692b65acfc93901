/* Placeholder until this module is built; replaced whole by its implementation. */
#include "puzzle/pack.h"

void LoadDroppedPack(char*) {}
