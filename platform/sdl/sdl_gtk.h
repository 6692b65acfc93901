/* sdl_gtk.h: GTK3, loaded on first use, for the save dialog and the message box. */
#pragma once

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

/* GTK is not linked: loading it with the game costs a player who never
 * writes a pack some 90 libraries at every start. libgtk-3 is opened when a
 * dialog is first asked for, and these calls (GDK, GObject and GLib ones
 * among them, all reached through it) are looked up by name. Their types
 * come from GTK's own headers. */
#define TOLVI_GTK_CALLS(X)                                                                 \
  X(gtk_disable_setlocale) X(gdk_set_allowed_backends) X(gtk_init_check)                   \
  X(gtk_events_pending) X(gtk_main_iteration) X(gdk_display_get_default)                   \
  X(gdk_x11_display_get_type) X(gdk_x11_display_get_xdisplay)                              \
  X(g_type_check_instance_is_a) X(gtk_widget_realize)                                      \
  X(gdk_x11_window_foreign_new_for_display) X(gdk_window_set_transient_for)                \
  X(gtk_widget_get_window) X(gtk_dialog_run) X(gtk_widget_destroy) X(g_object_unref)       \
  X(g_signal_connect_data) X(g_signal_stop_emission_by_name) X(g_free)                     \
  X(gtk_window_set_title) X(gtk_window_set_position) X(gtk_window_set_transient_for)       \
  X(gtk_window_get_size) X(gtk_window_move) X(gtk_window_set_geometry_hints)               \
  X(gdk_window_get_origin) X(gdk_window_get_width) X(gdk_window_get_height)                \
  X(gdk_display_get_monitor_at_point) X(gdk_display_get_primary_monitor)                   \
  X(gdk_display_get_monitor) X(gdk_monitor_get_workarea)                                   \
  X(gtk_message_dialog_new) X(gtk_message_dialog_format_secondary_text)                    \
  X(gtk_dialog_set_default_response)                                                       \
  X(gtk_file_filter_new) X(gtk_file_filter_set_name) X(gtk_file_filter_add_pattern)        \
  X(gtk_file_chooser_add_filter) X(gtk_file_chooser_set_filter)                            \
  X(gtk_file_chooser_dialog_new) X(gtk_file_chooser_set_do_overwrite_confirmation)         \
  X(gtk_file_chooser_set_current_folder) X(gtk_file_chooser_set_current_name)              \
  X(gtk_file_chooser_get_filename) X(g_filename_display_name)

struct GtkCalls {
#define TOLVI_GTK_POINTER(name) decltype(&::name) name;
  TOLVI_GTK_CALLS(TOLVI_GTK_POINTER)
#undef TOLVI_GTK_POINTER
};
extern GtkCalls gtk; /* usable once EnsureGtk has returned true */

/* Loads and starts GTK the first time; false, then and ever after, when it
 * cannot (no libgtk-3, no display): the first failure says why on stderr. */
bool EnsureGtk();

/* The game window as a GDK window (X11 only), for a dialog to stand over;
 * null without one. The caller releases it with g_object_unref. */
GdkWindow* GameWindowForGtk();

/* Shows a dialog until it is answered, destroys it and lets it leave the
 * screen; returns its response. A key already held down when the dialog
 * appears does nothing in it until it has been let go (X11 only). */
int RunGtkDialog(GtkWidget* dialog);
