#!/bin/bash
# Nothing in the repository reaches outside it: a clone alone must build and
# pass every test. Fails on any line of a text file that names the shared
# folder beside the repository, or whose parent-folder steps climb above the
# source folder: counted from the file's own folder (where a script or a
# CMakeLists.txt stands), or from the source folder itself after a name of it
# (TOLVI_SOURCE_DIR, CMAKE_SOURCE_DIR, PROJECT_SOURCE_DIR, top), where a
# single step already leaves it.
# Usage: check-no-outside-paths.sh SOURCE_DIR
cd "${1:?source folder}" || exit 2

# The files of a git checkout (tracked, and new ones not ignored), else every
# file but the build folders.
list_files() {
  if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
    git ls-files -z --cached --others --exclude-standard
  else
    find . \( -name .git -o -name 'build*' \) -prune -o -type f -print0 | sed -z 's|^\./||'
  fi
}

list_files | xargs -0 grep -InH -e '\.\.' -- 2>/dev/null | awk '
{
  colon = index($0, ":"); file = substr($0, 1, colon - 1); rest = substr($0, colon + 1)
  colon = index(rest, ":"); line = substr(rest, 1, colon - 1); text = substr(rest, colon + 1)
  if (text ~ /\.\.\/shared/) { print file ":" line ": names the shared folder: " text; bad = 1; next }
  folders = file; depth = gsub(/\//, "", folders)
  # A run of steps up, standing alone as a path: "x/" before or a separator,
  # "/" after or a separator.
  t = " " text " "
  while (match(t, "[ \t\"\047=(/]\\.\\.(/\\.\\.)*[ \t\"\047/);&|}]")) {
    run = substr(t, RSTART + 1, RLENGTH - 2); steps = gsub(/\.\./, "", run)
    before = substr(t, 1, RSTART)
    limit = depth
    if (before !~ /CURRENT_(SOURCE|LIST)_DIR[}"]*\/$/ && before ~ /(SOURCE_DIR|[${]top)[}"]*\/$/) limit = 0
    if (steps > limit) { print file ":" line ": climbs out of the repository: " text; bad = 1; break }
    t = substr(t, RSTART + RLENGTH - 1)
  }
}
END { exit bad }' && exit 0
echo "a file of the repository reaches outside it" >&2
exit 1
