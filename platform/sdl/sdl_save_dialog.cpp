/* sdl_save_dialog.cpp: the Windows save dialog and working-folder calls, over GTK3 and getcwd. */
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_gtk.h"
#include "platform/sdl/sdl_internal.h"

namespace {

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

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

/* The file that a name chosen in the chooser stands for: the default
 * extension is added, after a '.', to a name given without one. */
std::string WithDefaultExtension(const std::string& path, const char* extension) {
  std::string name = path.substr(path.rfind('/') + 1);
  if (!extension || !*extension || name.find('.') != std::string::npos) return path;
  return path + "." + extension;
}

/* Asked over the chooser before an existing file is replaced. */
bool ConfirmReplace(GtkWindow* chooser, const std::string& path, const char* title) {
  std::string name = path.substr(path.rfind('/') + 1);
  GtkWidget* box = gtk.gtk_message_dialog_new(
      chooser, GTK_DIALOG_MODAL, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO,
      "A file named \"%s\" already exists. Do you want to replace it?", name.c_str());
  GtkWindow* window = reinterpret_cast<GtkWindow*>(box);
  gtk.gtk_window_set_title(window, title ? title : "");
  gtk.gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
  gtk.gtk_dialog_set_default_response(reinterpret_cast<GtkDialog*>(box), GTK_RESPONSE_YES);
  return RunGtkDialog(box) == GTK_RESPONSE_YES;
}

/* What the chooser was asked for, and the file it settled on. */
struct Choice {
  const OPENFILENAMEA* request;
  std::string path; /* the file to write; "" unless one was accepted */
};

/* Save, as the chooser is about to close with it. The question before
 * replacing is asked here and not by GTK, which would ask about the name
 * as typed: typing "plain" writes "plain.vank", so that is the file that
 * must be asked about, once. Answering no keeps the chooser open. */
void OnChooserResponse(GtkDialog* dialog, int response, void* data) {
  if (response != GTK_RESPONSE_ACCEPT) return;
  Choice* choice = static_cast<Choice*>(data);
  char* chosen = gtk.gtk_file_chooser_get_filename(reinterpret_cast<GtkFileChooser*>(dialog));
  std::string path = chosen ? WithDefaultExtension(chosen, choice->request->lpstrDefExt) : "";
  gtk.g_free(chosen);
  if (path.size() + 1 > choice->request->nMaxFile) path.clear(); /* cannot be handed back */
  if (!path.empty() && (choice->request->Flags & OFN_OVERWRITEPROMPT) && FileExists(path) &&
      !ConfirmReplace(reinterpret_cast<GtkWindow*>(dialog), path, choice->request->lpstrTitle)) {
    gtk.g_signal_stop_emission_by_name(dialog, "response");
    return;
  }
  choice->path = path;
}

/* GTK sizes the chooser by its font alone (1096 x 822 with the default
 * one), whatever the screen. It is kept inside the work area of the monitor
 * that the game window is on, with room on every side for a window
 * manager's frame, and centred over the game window as far as the area
 * allows. A window manager may still place it itself. */
void FitOverGame(GtkWindow* dialog, GdkWindow* game) {
  const int kFrameRoom = 32;
  GdkDisplay* display = gtk.gdk_display_get_default();
  if (!display) return;
  int gameX = 0, gameY = 0, gameWidth = 0, gameHeight = 0;
  GdkMonitor* monitor = nullptr;
  if (game) {
    gtk.gdk_window_get_origin(game, &gameX, &gameY);
    gameWidth = gtk.gdk_window_get_width(game);
    gameHeight = gtk.gdk_window_get_height(game);
    monitor = gtk.gdk_display_get_monitor_at_point(display, gameX + gameWidth / 2,
                                                   gameY + gameHeight / 2);
  }
  if (!monitor) monitor = gtk.gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gtk.gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle area;
  gtk.gdk_monitor_get_workarea(monitor, &area);
  GdkGeometry limits = {};
  limits.max_width = std::max(area.width - 2 * kFrameRoom, 1);
  limits.max_height = std::max(area.height - 2 * kFrameRoom, 1);
  gtk.gtk_window_set_geometry_hints(dialog, nullptr, &limits, GDK_HINT_MAX_SIZE);
  if (!game) return;
  int width, height;
  gtk.gtk_window_get_size(dialog, &width, &height);
  width = std::min(width, limits.max_width);
  height = std::min(height, limits.max_height);
  int x = gameX + (gameWidth - width) / 2;
  int y = gameY + (gameHeight - height) / 2;
  x = std::max(area.x + kFrameRoom, std::min(x, area.x + area.width - kFrameRoom - width));
  y = std::max(area.y + kFrameRoom, std::min(y, area.y + area.height - kFrameRoom - height));
  gtk.gtk_window_move(dialog, x, y);
}

/* The chooser, over the game window; the file to write, or "" when
 * cancelled. */
std::string RunChooser(const OPENFILENAMEA& request, const std::string& folder,
                       const std::string& name) {
  GtkWidget* dialog = gtk.gtk_file_chooser_dialog_new(
      request.lpstrTitle ? request.lpstrTitle : "", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
      "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = reinterpret_cast<GtkFileChooser*>(dialog);
  AddFilters(chooser, request.lpstrFilter, request.nFilterIndex);
  gtk.gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE); /* OnChooserResponse asks */
  if (!folder.empty())
    gtk.gtk_file_chooser_set_current_folder(chooser, AbsoluteFolder(folder).c_str());
  gtk.gtk_file_chooser_set_current_name(chooser, name.c_str());
  Choice choice = {&request, ""};
  gtk.g_signal_connect_data(dialog, "response", reinterpret_cast<GCallback>(OnChooserResponse),
                            &choice, nullptr, GConnectFlags(0));
  GdkWindow* game = GameWindowForGtk();
  if (game) {
    gtk.gtk_widget_realize(dialog);
    gtk.gdk_window_set_transient_for(gtk.gtk_widget_get_window(dialog), game);
  }
  FitOverGame(reinterpret_cast<GtkWindow*>(dialog), game);
  RunGtkDialog(dialog);
  if (game) gtk.g_object_unref(game);
  return choice.path;
}

}  // namespace

int GetSaveFileNameA(OPENFILENAMEA* request) {
  if (!request || !request->lpstrFile || request->nMaxFile == 0) return 0;
  if (!EnsureGtk()) {
    fprintf(stderr, "TOLVI: no save dialog without GTK\n");
    return 0;
  }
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

  std::string chosen = RunChooser(*request, folder, name);

  /* GTK never changes the working folder; should anything have, it goes back. */
  char nowFolder[kPathBufferSize];
  if (haveStartFolder && (!getcwd(nowFolder, sizeof nowFolder) || strcmp(nowFolder, startFolder)))
    if (chdir(startFolder) != 0) perror("TOLVI: working folder");
  if (gameWindow) { /* without a window manager nobody else gives the focus back */
    SDL_RaiseWindow(gameWindow);
    SDL_SetWindowInputFocus(gameWindow);
  }

  if (chosen.empty()) return 0;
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
