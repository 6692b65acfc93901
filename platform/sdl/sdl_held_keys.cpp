/* sdl_held_keys.cpp: keys already held down when the window first takes the keyboard focus. */
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <cstring>

#include "platform/sdl/sdl_internal.h"

namespace {

bool taken; /* the window has had the focus, and the keys held then were taken */

bool IsDown(const char map[32], int keycode) { return (map[keycode / 8] >> (keycode % 8)) & 1; }

/* An event of the game window's own, as the X server would send it. */
void SendKey(Display* display, Window window, int type, int keycode) {
  XEvent event;
  memset(&event, 0, sizeof event);
  event.xkey.type = type;
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.time = CurrentTime;
  event.xkey.keycode = static_cast<unsigned>(keycode);
  event.xkey.same_screen = True;
  XSendEvent(display, window, False, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
}

}  // namespace

/* X sends a key's press only to the window that has the keyboard focus, and
 * SDL, when its window gains the focus, marks as held only the modifier keys
 * that are down. A key held since before the window first had the focus (the
 * game started with a key down, the focus given late) would read up, and its
 * first autorepeat would then come in as a fresh press. So, once, each key
 * the server holds down is sent to the window as a press: SDL reads it with
 * its own key map, and the real release ends it as any other. */
void TakeKeysHeldAtFirstFocus() {
  if (taken || !gameWindow || !(SDL_GetWindowFlags(gameWindow) & SDL_WINDOW_INPUT_FOCUS)) return;
  taken = true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(gameWindow, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  Window window = info.info.x11.window;
  char down[32];
  XQueryKeymap(display, down);
  bool any = false;
  for (int keycode = 8; keycode < 256; ++keycode) {
    if (!IsDown(down, keycode)) continue;
    SendKey(display, window, KeyPress, keycode);
    any = true;
  }
  if (!any) return;
  /* A key let go before the server sent its press on would stay held: asked
   * again after the presses, the server names those keys; their releases
   * follow the presses. */
  char still[32];
  XQueryKeymap(display, still);
  for (int keycode = 8; keycode < 256; ++keycode)
    if (IsDown(down, keycode) && !IsDown(still, keycode)) SendKey(display, window, KeyRelease, keycode);
  XSync(display, False);
  SDL_PumpEvents();
}

void ResetHeldKeys() { taken = false; }
