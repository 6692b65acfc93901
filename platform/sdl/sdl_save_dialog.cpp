/* sdl_save_dialog.cpp: the Windows save dialog and working-folder calls, over GTK3 and getcwd. */
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

enum GtkState { kGtkUntried, kGtkReady, kGtkUnavailable };
GtkState gtkState = kGtkUntried;

/* GTK is not linked: loading it with the game costs a player who never
 * writes a pack some 90 libraries at every start. libgtk-3 is opened when
 * the dialog is first asked for, and these calls (GDK, GObject and GLib
 * ones among them, all reached through it) are looked up by name. Their
 * types come from GTK's own headers. */
#define TOLVI_GTK_CALLS(X)                                                                 \
  X(gtk_disable_setlocale) X(gdk_set_allowed_backends) X(gtk_init_check)                   \
  X(gtk_events_pending) X(gtk_main_iteration) X(gdk_display_get_default)                   \
  X(gdk_x11_display_get_type) X(g_type_check_instance_is_a) X(gtk_widget_realize)          \
  X(gdk_x11_window_foreign_new_for_display) X(gdk_window_set_transient_for)                \
  X(gtk_widget_get_window) X(gtk_dialog_run) X(gtk_widget_destroy) X(g_object_unref)       \
  X(gtk_file_filter_new) X(gtk_file_filter_set_name) X(gtk_file_filter_add_pattern)        \
  X(gtk_file_chooser_add_filter) X(gtk_file_chooser_set_filter)                            \
  X(gtk_file_chooser_dialog_new) X(gtk_file_chooser_set_do_overwrite_confirmation)         \
  X(gtk_file_chooser_set_current_folder) X(gtk_file_chooser_set_current_name)              \
  X(gtk_file_chooser_get_filename) X(g_free) X(gtk_message_dialog_new)                     \
  X(gtk_window_set_title)

struct GtkCalls {
#define TOLVI_GTK_POINTER(name) decltype(&::name) name;
  TOLVI_GTK_CALLS(TOLVI_GTK_POINTER)
#undef TOLVI_GTK_POINTER
};
GtkCalls gtk;

/* Opens libgtk-3 and finds every call; false, with the reason on stderr,
 * when any is missing. The library stays loaded: GTK cannot be unloaded. */
bool LoadGtk() {
  /* Global, as for any toolkit: the modules GTK loads itself expect it. */
  void* library = dlopen("libgtk-3.so.0", RTLD_NOW | RTLD_GLOBAL);
  if (!library) {
    fprintf(stderr, "TOLVI: no save dialog: %s\n", dlerror());
    return false;
  }
#define TOLVI_GTK_FIND(name)                                                   \
  gtk.name = reinterpret_cast<decltype(gtk.name)>(dlsym(library, #name));      \
  if (!gtk.name) {                                                             \
    fprintf(stderr, "TOLVI: no save dialog: libgtk-3 lacks %s\n", #name);      \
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

/* GTK starts on first use only: it costs time and memory that a player who
 * never writes a pack should not pay. With no display it reports failure. */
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
    /* The dialog draws nothing with OpenGL, but GDK on X11 opens GLX to pick
     * its visuals; where the game itself renders without OpenGL that loads
     * the whole GL driver (over 50 MB with Mesa's software one) for nothing. */
    setenv("GDK_GL", "disable", 0);
    unsigned long xid;
    if (GameWindowXid(&xid)) gtk.gdk_set_allowed_backends("x11,*"); /* so the dialog can be its child */
    gtkState = gtk.gtk_init_check(nullptr, nullptr) ? kGtkReady : kGtkUnavailable;
  }
  return gtkState == kGtkReady;
}

void FlushGtk() {
  while (gtk.gtk_events_pending()) gtk.gtk_main_iteration();
}

/* Keeps a dialog above the game window (X11 only); returns the parent
 * reference to release once the dialog is gone, or null. */
GdkWindow* MakeTransientForGame(GtkWidget* dialog) {
  unsigned long xid;
  GdkDisplay* display = gtk.gdk_display_get_default();
  if (!GameWindowXid(&xid) || !display ||
      !gtk.g_type_check_instance_is_a(reinterpret_cast<GTypeInstance*>(display),
                                      gtk.gdk_x11_display_get_type()))
    return nullptr;
  gtk.gtk_widget_realize(dialog);
  GdkWindow* parent = gtk.gdk_x11_window_foreign_new_for_display(display, xid);
  if (parent) gtk.gdk_window_set_transient_for(gtk.gtk_widget_get_window(dialog), parent);
  return parent;
}

int RunModal(GtkWidget* dialog) {
  GdkWindow* parent = MakeTransientForGame(dialog);
  int response = gtk.gtk_dialog_run(reinterpret_cast<GtkDialog*>(dialog));
  gtk.gtk_widget_destroy(dialog);
  FlushGtk(); /* else the dialog stays on screen until GTK runs again */
  if (parent) gtk.g_object_unref(parent);
  return response;
}

/* One filter per description and pattern pair of the double-zero-ended
 * list; a pattern may hold several, split by ';'. */
void AddFilters(GtkFileChooser* chooser, const char* list, uint32_t index) {
  if (!list) return;
  uint32_t n = 0;
  while (*list) {
    const char* description = list;
    const char* patterns = description + strlen(description) + 1;
    if (!*patterns) break;
    GtkFileFilter* filter = gtk.gtk_file_filter_new();
    gtk.gtk_file_filter_set_name(filter, description);
    std::string all = patterns;
    size_t start = 0;
    while (start <= all.size()) {
      size_t end = all.find(';', start);
      if (end == std::string::npos) end = all.size();
      if (end > start)
        gtk.gtk_file_filter_add_pattern(filter, all.substr(start, end - start).c_str());
      start = end + 1;
    }
    gtk.gtk_file_chooser_add_filter(chooser, filter); /* the chooser takes the reference */
    if (++n == index) gtk.gtk_file_chooser_set_filter(chooser, filter);
    list = patterns + strlen(patterns) + 1;
  }
}

std::string AbsoluteFolder(const std::string& folder) {
  if (folder.empty() || folder[0] == '/') return folder;
  char cwd[kPathBufferSize];
  if (!getcwd(cwd, sizeof cwd)) return folder;
  return std::string(cwd) + "/" + folder;
}

/* The chooser, once; the path chosen, or "" when cancelled. */
std::string RunChooser(const OPENFILENAMEA& request, const std::string& folder,
                       const std::string& name) {
  GtkWidget* dialog = gtk.gtk_file_chooser_dialog_new(
      request.lpstrTitle ? request.lpstrTitle : "", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
      "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = reinterpret_cast<GtkFileChooser*>(dialog);
  AddFilters(chooser, request.lpstrFilter, request.nFilterIndex);
  gtk.gtk_file_chooser_set_do_overwrite_confirmation(chooser,
                                                     (request.Flags & OFN_OVERWRITEPROMPT) != 0);
  if (!folder.empty())
    gtk.gtk_file_chooser_set_current_folder(chooser, AbsoluteFolder(folder).c_str());
  gtk.gtk_file_chooser_set_current_name(chooser, name.c_str());
  GdkWindow* parent = MakeTransientForGame(dialog);
  std::string chosen;
  if (gtk.gtk_dialog_run(reinterpret_cast<GtkDialog*>(dialog)) == GTK_RESPONSE_ACCEPT) {
    char* path = gtk.gtk_file_chooser_get_filename(chooser);
    if (path) chosen = path;
    gtk.g_free(path);
  }
  gtk.gtk_widget_destroy(dialog);
  FlushGtk();
  if (parent) gtk.g_object_unref(parent);
  return chosen;
}

/* GTK asked about the name as typed; the name with the default extension
 * added is asked about here. */
bool ConfirmReplace(const std::string& path, const char* title) {
  std::string name = path.substr(path.rfind('/') + 1);
  GtkWidget* box = gtk.gtk_message_dialog_new(
      nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
      "A file named \"%s\" already exists. Do you want to replace it?", name.c_str());
  gtk.gtk_window_set_title(reinterpret_cast<GtkWindow*>(box), title ? title : "");
  return RunModal(box) == GTK_RESPONSE_YES;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

}  // namespace

int GetSaveFileNameA(OPENFILENAMEA* request) {
  if (!request || !request->lpstrFile || request->nMaxFile == 0) return 0;
  if (!EnsureGtk()) return 0;
  char startFolder[kPathBufferSize];
  bool haveStartFolder = getcwd(startFolder, sizeof startFolder) != nullptr;

  /* A name with a folder opens in that folder; else in the initial folder. */
  std::string offered(request->lpstrFile, strnlen(request->lpstrFile, request->nMaxFile));
  std::string folder = request->lpstrInitialDir ? request->lpstrInitialDir : "";
  std::string name = offered;
  size_t slash = offered.rfind('/');
  if (slash != std::string::npos) {
    folder = offered.substr(0, slash + 1);
    name = offered.substr(slash + 1);
  }

  std::string chosen;
  for (;;) {
    chosen = RunChooser(*request, folder, name);
    if (chosen.empty()) break;
    size_t cut = chosen.rfind('/');
    std::string base = chosen.substr(cut + 1);
    if (!request->lpstrDefExt || !*request->lpstrDefExt || base.find('.') != std::string::npos)
      break;
    chosen += std::string(".") + request->lpstrDefExt;
    if (!(request->Flags & OFN_OVERWRITEPROMPT) || !FileExists(chosen) ||
        ConfirmReplace(chosen, request->lpstrTitle))
      break;
    folder = chosen.substr(0, cut + 1); /* asked again, offering the full name */
    name = chosen.substr(cut + 1);
  }

  /* GTK never changes the working folder; should anything have, it goes back. */
  char nowFolder[kPathBufferSize];
  if (haveStartFolder && (!getcwd(nowFolder, sizeof nowFolder) || strcmp(nowFolder, startFolder)))
    if (chdir(startFolder) != 0) perror("TOLVI: working folder");
  if (gameWindow) { /* without a window manager nobody else gives the focus back */
    SDL_RaiseWindow(gameWindow);
    SDL_SetWindowInputFocus(gameWindow);
  }

  if (chosen.empty() || chosen.size() + 1 > request->nMaxFile) return 0;
  memcpy(request->lpstrFile, chosen.c_str(), chosen.size() + 1);
  size_t cut = chosen.rfind('/');
  size_t dot = chosen.rfind('.');
  request->nFileOffset = static_cast<uint16_t>(cut + 1);
  request->nFileExtension = static_cast<uint16_t>(dot != std::string::npos && dot > cut ? dot + 1 : 0);
  return 1;
}

uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer) {
  if (!buffer || size == 0 || !getcwd(buffer, size)) return 0;
  return static_cast<uint32_t>(strlen(buffer));
}
