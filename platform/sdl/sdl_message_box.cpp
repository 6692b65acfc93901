/* sdl_message_box.cpp: a message for the player, in a box and on stderr. */
#include <SDL.h>

#include <cstdio>

#include "platform/platform.h"

/* The stderr copy is for a machine without a display, where SDL may report
 * success without showing anything. Returns IDOK, as an OK box does. */
int MessageBoxA(void*, const char* text, const char* caption, unsigned) {
  if (!text) text = "";
  if (!caption) caption = "";
  fprintf(stderr, "%s: %s\n", caption, text);
  SDL_ShowSimpleMessageBox(0, caption, text, nullptr);
  return 1;
}
