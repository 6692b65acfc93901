/* sdl_gtk.cpp: GTK3 opened with dlopen on first use, and what its dialogs share. */
#include "platform/sdl/sdl_gtk.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

#include "platform/sdl/sdl_internal.h"

GtkCalls gtk;

namespace {

enum GtkState { kGtkUntried, kGtkReady, kGtkUnavailable };
GtkState gtkState = kGtkUntried;

/* Opens libgtk-3 and finds every call; false, with the reason on stderr,
 * when any is missing. The library stays loaded: GTK cannot be unloaded. */
bool LoadGtk() {
  /* Global, as for any toolkit: the modules GTK loads itself expect it. */
  void* library = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (!library) {
    fprintf(stderr, "TOLVI: no GTK: %s\n", dlerror());
    return false;
  }
#define TOLVI_GTK_FIND(name)                                                   \
  gtk.name = reinterpret_cast<decltype(gtk.name)>(dlsym(library, #name));      \
  if (!gtk.name) {                                                             \
    fprintf(stderr, "TOLVI: no GTK: libgtk-3 lacks %s\n", #name);              \
    return false;                                                              \
  }
  TOLVI_GTK_CALLS(TOLVI_GTK_FIND)
#undef TOLVI_GTK_FIND
  return true;
}

/* The game window's X11 id, when it is an X11 window. */
bool GameWindowXid(unsigned long* xid) {
  if (!gameWindow) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(gameWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  *xid = info.info.x11.window;
  return true;
}

bool IsX11(GdkDisplay* display) {
  return display && gtk.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(display),
                                                   gtk.gdk_x11_display_get_type());
}

/* X sends a key's presses, its repeats among them, to the window that has
 * the focus as they come, whenever the key went down. So a key held from
 * the game (Z or Space choosing the menu item) would type into the chooser,
 * and Return held down on the chooser would, by its repeat, answer the
 * question that the chooser has just asked. Each dialog therefore takes
 * the X server's key map as it appears, and a key that was down then does
 * nothing in it, press, repeat or release, until it has been let go. */
struct HeldKeys {
  Display* display; /* GDK's X connection; null off X11, where nothing is held back */
  char down[32];    /* one bit per X keycode, as XQueryKeymap gives them */
  HeldKeys* under;  /* the dialog that this one stands over, if any */
};
HeldKeys* topKeys; /* those of the dialog being run, the innermost */

bool IsDown(const char map[32], unsigned keycode) {
  return keycode < 256 && ((map[keycode / 8] >> (keycode % 8)) & 1);
}

/* Connected before GTK's own handling, which TRUE skips. */
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  return IsDown(static_cast<HeldKeys*>(data)->down, event->hardware_keycode);
}

gboolean OnKeyRelease(GtkWidget*, GdkEventKey* event, gpointer data) {
  HeldKeys* held = static_cast<HeldKeys*>(data);
  unsigned keycode = event->hardware_keycode;
  if (!IsDown(held->down, keycode)) return FALSE;
  held->down[keycode / 8] = static_cast<char>(held->down[keycode / 8] & ~(1 << (keycode % 8)));
  return TRUE;
}

/* A key let go while another window had the focus sends the dialog no
 * release: each time the dialog gains the focus, the keys up by then are
 * free again. None is added: a key pressed just now is the player's. */
gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer data) {
  HeldKeys* held = static_cast<HeldKeys*>(data);
  char now[32];
  XQueryKeymap(held->display, now);
  for (int i = 0; i < 32; ++i) held->down[i] = static_cast<char>(held->down[i] & now[i]);
  return FALSE;
}

}  // namespace

/* GTK starts on first use only: it costs time and memory that a player who
 * never sees a dialog should not pay. */
bool EnsureGtk() {
  if (gtkState == kGtkUntried) {
    if (!LoadGtk()) {
      gtkState = kGtkUnavailable;
      return false;
    }
    gtk.gtk_disable_setlocale(); /* the game and SDL keep the C locale */
    /* Without a session bus every chooser action floods stderr with dconf
     * warnings; settings in memory are enough for one dialog. */
    if (!getenv("DBUS_SESSION_BUS_ADDRESS")) setenv("GSETTINGS_BACKEND", "memory", 0);
    /* The dialogs draw nothing with OpenGL, but GDK on X11 opens GLX to pick
     * its visuals; where the game itself renders without OpenGL that loads
     * the whole GL driver (over 50 MB with Mesa's software one) for nothing. */
    setenv("GDK_GL", "disable", 0);
    unsigned long xid;
    if (GameWindowXid(&xid)) gtk.gdk_set_allowed_backends("x11,*"); /* so a dialog can be its child */
    if (gtk.gtk_init_check(nullptr, nullptr)) {
      gtkState = kGtkReady;
    } else {
      fprintf(stderr, "TOLVI: no GTK: it cannot open the display\n");
      gtkState = kGtkUnavailable;
    }
  }
  return gtkState == kGtkReady;
}

GdkWindow* GameWindowForGtk() {
  unsigned long xid;
  GdkDisplay* display = gtk.gdk_display_get_default();
  if (!GameWindowXid(&xid) || !IsX11(display)) return nullptr;
  return gtk.gdk_x11_window_foreign_new_for_display(display, xid);
}

int RunGtkDialog(GtkWidget* dialog) {
  GdkDisplay* display = gtk.gdk_display_get_default();
  HeldKeys held = {nullptr, {}, topKeys};
  if (IsX11(display)) held.display = gtk.gdk_x11_display_get_xdisplay(display);
  if (held.display) {
    XQueryKeymap(held.display, held.down);
    /* Connected to the dialog alone, which is destroyed before `held` goes. */
    gtk.g_signal_connect_data(dialog, "key-press-event", reinterpret_cast<GCallback>(OnKeyPress),
                              &held, nullptr, GConnectFlags(0));
    gtk.g_signal_connect_data(dialog, "key-release-event",
                              reinterpret_cast<GCallback>(OnKeyRelease), &held, nullptr,
                              GConnectFlags(0));
    gtk.g_signal_connect_data(dialog, "focus-in-event", reinterpret_cast<GCallback>(OnFocusIn),
                              &held, nullptr, GConnectFlags(0));
  }
  topKeys = &held;
  int response = gtk.gtk_dialog_run(reinterpret_cast<GtkDialog*>(dialog));
  topKeys = held.under;
  /* The dialog underneath has the keys again: those down now (the one that
   * answered this dialog, still held) are held back there as at its start,
   * and those let go meanwhile, whose releases came here, are free. Taken
   * before the events still queued are run below. */
  if (topKeys && topKeys->display) XQueryKeymap(topKeys->display, topKeys->down);
  gtk.gtk_widget_destroy(dialog);
  /* Else the dialog stays on screen until GTK runs again. */
  while (gtk.gtk_events_pending()) gtk.gtk_main_iteration();
  return response;
}
