/* sdl_save_messages.h: the words of the save dialog's questions and refusals. */
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "platform/sdl/sdl_save_target.h"

/* A box's two texts: the first line, in bold, and the one below it. */
struct SaveMessage {
  std::string primary;
  std::string secondary;
};

/* Every box must fit an 800 x 600 screen. GTK wraps a message at spaces
 * (and after a '/'), never inside a name, and a box grows to its longest
 * piece: names and folders are cut in the middle to these many characters. */
enum {
  kShownNameCharacters = 40,
  kShownFolderCharacters = 60,
};

/* `text` in at most `characters` UTF-8 characters: its start and its end,
 * with "…" between where the middle is left out. Never cuts a character; a
 * byte that is not UTF-8 counts as one. */
std::string ShortenMiddle(const std::string& text, size_t characters);

/* The names and folders below are as the box shows them (UTF-8: the dialog
 * passes each path through g_filename_display_name) and are shortened here. */

/* A path of `bytes` bytes where at most `mostBytes` fit the caller's buffer. */
SaveMessage PathTooLongMessage(const std::string& name, size_t bytes, size_t mostBytes);

/* Why the file `name` cannot be saved; `folder` is check.folder as shown.
 * Empty texts for a writable file. */
SaveMessage RefusalMessage(const SaveTargetCheck& check, const std::string& name,
                           const std::string& folder);

/* The question before saving over the file `name` of type `mode` (stat's
 * st_mode) in `folder`: a plain file is replaced, a pipe or a device is
 * written into. */
SaveMessage ReplaceQuestion(mode_t mode, const std::string& name, const std::string& folder);
