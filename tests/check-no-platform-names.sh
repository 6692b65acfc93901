#!/bin/sh
# Game code stands on platform/platform.h alone: no SDL, GTK or vorbisfile in it.
cd "$1" || exit 2
if grep -rnE 'SDL_|SDL\.h|\bov_|vorbis|gtk_|<gtk|<X11' shell puzzle editor; then
  echo "game code names a platform library" >&2
  exit 1
fi
exit 0
