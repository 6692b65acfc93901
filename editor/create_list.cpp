/* Placeholder until this module is built; replaced whole by its implementation. */
#include "editor/create_scene.h"

int32_t CreateScreen;
uint8_t ListMenuCursor;
void RunCreateScene() {}
uint8_t ClassifySlot(uint8_t) { return SLOT_NONE; }
void DrawCreateList() {}
void RunCreateList() {}
