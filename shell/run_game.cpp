/* Placeholder until this module is built; replaced whole by its implementation. */
#include "shell/run_game.h"

int32_t SceneId;
int RunGame(void*, void*, char*, int) { return -1; }
void StartScene(int32_t) {}
