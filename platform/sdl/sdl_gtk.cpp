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
  if (!GameWindowXid(&xid) || !display ||
      !gtk.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(display),
                                      gtk.gdk_x11_display_get_type()))
    return nullptr;
  return gtk.gdk_x11_window_foreign_new_for_display(display, xid);
}

int RunGtkDialog(GtkWidget* dialog) {
  int response = gtk.gtk_dialog_run(reinterpret_cast<GtkDialog*>(dialog));
  gtk.gtk_widget_destroy(dialog);
  /* Else the dialog stays on screen until GTK runs again. */
  while (gtk.gtk_events_pending()) gtk.gtk_main_iteration();
  return response;
}
