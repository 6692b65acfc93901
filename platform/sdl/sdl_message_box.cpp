/* sdl_message_box.cpp: a message for the player, in a box and on stderr. */
#include <SDL.h>

#include <cstdio>

#include "platform/platform.h"
#include "platform/sdl/sdl_gtk.h"

namespace {

/* The same box through GTK, for where SDL's cannot show: SDL draws its
 * X11 box with the X server's core fonts, which a machine without font
 * packages lacks, while GTK brings its own text rendering. Modal, with the
 * caption as its window title and one OK button; OK, Return, Escape and
 * closing the window all end it. False when GTK cannot show it. */
bool ShowGtkMessageBox(const char* text, const char* caption) {
  if (!EnsureGtk()) return false;
  GtkWidget* box = gtk.gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_OTHER,
                                              GTK_BUTTONS_OK, "%s", text);
  GtkWindow* window = reinterpret_cast<GtkWindow*>(box);
  gtk.gtk_window_set_title(window, caption);
  gtk.gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  gtk.gtk_dialog_set_default_response(reinterpret_cast<GtkDialog*>(box), GTK_RESPONSE_OK);
  RunGtkDialog(box);
  return true;
}

}  // namespace

/* The stderr copy is for a machine without a display, where SDL may report
 * success without showing anything. Returns IDOK, as an OK box does. */
int MessageBoxA(void*, const char* text, const char* caption, unsigned) {
  if (!text) text = "";
  if (!caption) caption = "";
  fprintf(stderr, "%s: %s\n", caption, text);
  if (SDL_ShowSimpleMessageBox(0, caption, text, nullptr) != 0) ShowGtkMessageBox(text, caption);
  return 1;
}
