/* run_game.h: the entry function, the scene number and the scene start. */
#pragma once

#include <cstdint>

/* Thrown by the start-up picture loaders; 0: a picture failed to load. */
enum _error { ERROR_LOAD = 0 };

/* Scenes, and the values SceneId takes. */
enum SceneNumber : int32_t {
  SCENE_QUIT = -1,
  SCENE_TITLE = 0,
  SCENE_PUZZLE = 1,
  SCENE_CREATE = 2,
  SCENE_SETTINGS = 3,
  SCENE_EXTRA = 4,
  SCENE_MANUAL = 5,
  SCENE_COUNT = 6,
};

extern int32_t SceneId; /* the scene the main loop runs next; -1 ends the loop */

/* Starts up, runs the main loop and shuts down; returns the exit code: 0, or
 * -1 when the platform does not start. Its arguments are not used. */
int RunGame(void* instance, void* previousInstance, char* commandLine, int showState);

/* Prepares the scene the caller has just stored in SceneId. */
void StartScene(int32_t scene);
