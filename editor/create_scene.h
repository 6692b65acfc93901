/* create_scene.h: CREATE MODE's six screens, the create list and its slots. */
#pragma once

#include <cstdint>

enum CreateScreenNumber : int32_t {
  CREATE_LIST = 0,
  CREATE_EDITOR = 1,
  CREATE_LIST_PLAY = 2,   /* play of a created stage chosen in the list */
  CREATE_TEST_PLAY = 3,   /* test play from the editor */
  CREATE_RECORD_PLAY = 4, /* test play from the editor that records the par */
  CREATE_UNITE = 5,
  CREATE_SCREENS = 6,
};

enum SlotState : uint8_t { SLOT_NONE = 0, SLOT_NEW = 1, SLOT_STAGE = 2 };

extern int32_t CreateScreen;
extern uint8_t ListMenuCursor; /* 0 closed; list 1 play, 2 edit, 3 unite, 4 close;
                                  unite screen 1 write the pack, 2 back */

void RunCreateScene();
uint8_t ClassifySlot(uint8_t slot);
void DrawCreateList();
void RunCreateList();
