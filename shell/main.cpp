/* main.cpp: the program's entry; the game takes no command line. */
#include "shell/run_game.h"

int main() { return RunGame(nullptr, nullptr, nullptr, 0); }
