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
#include "platform/sdl/sdl_save_messages.h"
#include "platform/sdl/sdl_save_target.h"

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

/* The file that a name chosen in the chooser stands for: the default
 * extension is added, after a '.', to a name given without one. */
std::string WithDefaultExtension(const std::string& path, const char* extension) {
  std::string name = path.substr(path.rfind('/') + 1);
  if (!extension || !*extension || name.find('.') != std::string::npos) return path;
  return path + "." + extension;
}

std::string NameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

/* A file name as a box can show it. Names are bytes, and GTK draws no text
 * that is not UTF-8 (nor anything after it): GLib reads the name as the
 * system names files and shows any byte it cannot read as U+FFFD. */
std::string Shown(const std::string& name) {
  char* shown = gtk.g_filename_display_name(name.c_str());
  std::string text = shown ? shown : "";
  gtk.g_free(shown);
  return text;
}

/* A box of two texts over the chooser, with `buttons` and the answer that
 * Return gives; returns the answer chosen. */
int RunMessageBox(GtkWindow* chooser, const char* title, GtkMessageType type,
                  GtkButtonsType buttons, const SaveMessage& message, int byDefault) {
  GtkWidget* box = gtk.gtk_message_dialog_new(chooser, GTK_DIALOG_MODAL, type, buttons, "%s",
                                              message.primary.c_str());
  gtk.gtk_message_dialog_format_secondary_text(reinterpret_cast<GtkMessageDialog*>(box), "%s",
                                               message.secondary.c_str());
  GtkWindow* window = reinterpret_cast<GtkWindow*>(box);
  gtk.gtk_window_set_title(window, title ? title : "");
  gtk.gtk_window_set_position(window, GTK_WIN_POS_CENTER_ON_PARENT);
  gtk.gtk_dialog_set_default_response(reinterpret_cast<GtkDialog*>(box), byDefault);
  return RunGtkDialog(box);
}

/* Asked over the chooser before an existing file (of type `mode`) is saved
 * over. No is the default: replacing must be chosen, never fall to Return. */
bool ConfirmReplace(GtkWindow* chooser, const std::string& path, mode_t mode, const char* title) {
  SaveMessage question = ReplaceQuestion(mode, Shown(NameOf(path)), Shown(FolderOf(path)));
  return RunMessageBox(chooser, title, GTK_MESSAGE_QUESTION, GTK_BUTTONS_YES_NO, question,
                       GTK_RESPONSE_NO) == GTK_RESPONSE_YES;
}

/* Why the file chosen cannot be saved, told over the chooser, which then
 * stays open with the name. */
void ShowRefusal(GtkWindow* chooser, const char* title, const SaveMessage& refusal) {
  RunMessageBox(chooser, title, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, refusal, GTK_RESPONSE_OK);
}

/* The game writes the file chosen without a word when it cannot, so a
 * path that it could not write is refused here, while the player can still
 * choose another: true, with the reason shown, when `path` is refused.
 * `check` is what the check found. */
bool RefuseUnwritable(GtkWindow* chooser, const OPENFILENAMEA& request, const std::string& path,
                      SaveTargetCheck* check) {
  if (path.size() + 1 > request.nMaxFile) { /* it would not fit the caller's buffer */
    ShowRefusal(chooser, request.lpstrTitle,
                PathTooLongMessage(Shown(NameOf(path)), path.size(), request.nMaxFile - 1));
    return true;
  }
  *check = CheckSaveTarget(path);
  if (check->problem == kSaveTargetWritable) return false;
  ShowRefusal(chooser, request.lpstrTitle,
              RefusalMessage(*check, Shown(NameOf(path)), Shown(check->folder)));
  return true;
}

/* What the chooser was asked for, and the file it settled on. */
struct Choice {
  const OPENFILENAMEA* request;
  std::string path; /* the file to write; "" unless one was accepted */
  int openPipe;     /* the path is a pipe: the check's descriptor of it, still open; else -1 */
};

/* Save, as the chooser is about to close with it. The checks and the
 * question before replacing are made here and not by GTK, which would ask
 * about the name as typed: typing "plain" writes "plain.vank", so that is
 * the file that must be checked and asked about, once. A refusal, or no
 * to the question, keeps the chooser open. */
void OnChooserResponse(GtkDialog* dialog, int response, void* data) {
  if (response != GTK_RESPONSE_ACCEPT) return;
  Choice* choice = static_cast<Choice*>(data);
  const OPENFILENAMEA& request = *choice->request;
  GtkWindow* chooser = reinterpret_cast<GtkWindow*>(dialog);
  char* chosen = gtk.gtk_file_chooser_get_filename(reinterpret_cast<GtkFileChooser*>(dialog));
  std::string path = chosen ? WithDefaultExtension(chosen, request.lpstrDefExt) : "";
  gtk.g_free(chosen);
  SaveTargetCheck check = {kSaveTargetWritable, 0, ""};
  struct stat st;
  if (!path.empty() &&
      (RefuseUnwritable(chooser, request, path, &check) ||
       ((request.Flags & OFN_OVERWRITEPROMPT) && stat(path.c_str(), &st) == 0 &&
        !ConfirmReplace(chooser, path, st.st_mode, request.lpstrTitle)))) {
    if (check.openPipe >= 0) close(check.openPipe);
    gtk.g_signal_stop_emission_by_name(dialog, "response");
    return;
  }
  choice->path = path;
  choice->openPipe = check.openPipe;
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

/* A pipe chosen to save into was opened by the check, to find a program
 * reading it. That reader (cat, say) may stop at the end of the first
 * stream written to it, so the check's descriptor stays open until the
 * game has opened the pipe and written: it does so in the frame in which
 * the dialog returns, and the descriptor is closed at the next message
 * pump. The reader sees one stream, the pack, and then its end. */
int heldPipe = -1;

void HoldPipeUntilNextPump(int fd) {
  ReleaseHeldPipe();
  heldPipe = fd;
}

/* The chooser, over the game window; the file to write, or "" when
 * cancelled. `openPipe` as in Choice. */
std::string RunChooser(const OPENFILENAMEA& request, const std::string& folder,
                       const std::string& name, int* openPipe) {
  GtkWidget* dialog = gtk.gtk_file_chooser_dialog_new(
      request.lpstrTitle ? request.lpstrTitle : "", nullptr, GTK_FILE_CHOOSER_ACTION_SAVE,
      "_Cancel", GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  GtkFileChooser* chooser = reinterpret_cast<GtkFileChooser*>(dialog);
  AddFilters(chooser, request.lpstrFilter, request.nFilterIndex);
  gtk.gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE); /* OnChooserResponse asks */
  if (!folder.empty())
    gtk.gtk_file_chooser_set_current_folder(chooser, AbsoluteFolder(folder).c_str());
  gtk.gtk_file_chooser_set_current_name(chooser, name.c_str());
  Choice choice = {&request, "", -1};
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
  *openPipe = choice.openPipe;
  return choice.path;
}

/* Without a window manager nobody else gives the game window the focus
 * back after a dialog or a box. */
void FocusGameWindow() {
  if (!gameWindow) return;
  SDL_RaiseWindow(gameWindow);
  SDL_SetWindowInputFocus(gameWindow);
}

}  // namespace

int GetSaveFileNameA(OPENFILENAMEA* request) {
  if (!request || !request->lpstrFile || request->nMaxFile == 0) return 0;
  if (!EnsureGtk()) {
    /* The player asked to save: a box says why nothing opens, each time.
     * SDL's box does not wrap its text, and keeps to the lines given. */
    fprintf(stderr, "TOLVI: no save dialog without GTK\n");
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "TOLVI",
                             "The save dialog needs GTK 3 (libgtk-3-0),\n"
                             "which could not be loaded or started.\n"
                             "Nothing was saved.",
                             gameWindow);
    FocusGameWindow();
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

  int openPipe = -1;
  std::string chosen = RunChooser(*request, folder, name, &openPipe);
  if (openPipe >= 0) HoldPipeUntilNextPump(openPipe);

  /* GTK never changes the working folder; should anything have, it goes back. */
  char nowFolder[kPathBufferSize];
  if (haveStartFolder && (!getcwd(nowFolder, sizeof nowFolder) || strcmp(nowFolder, startFolder)))
    if (chdir(startFolder) != 0) perror("TOLVI: working folder");
  FocusGameWindow();

  if (chosen.empty()) return 0;
  memcpy(request->lpstrFile, chosen.c_str(), chosen.size() + 1);
  size_t cut = chosen.rfind('/');
  size_t dot = chosen.rfind('.');
  request->nFileOffset = static_cast<uint16_t>(cut + 1);
  request->nFileExtension = static_cast<uint16_t>(dot != std::string::npos && dot > cut ? dot + 1 : 0);
  return 1;
}

void ReleaseHeldPipe() {
  if (heldPipe >= 0) close(heldPipe);
  heldPipe = -1;
}

uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer) {
  if (!buffer || size == 0 || !getcwd(buffer, size)) return 0;
  return static_cast<uint32_t>(strlen(buffer));
}
