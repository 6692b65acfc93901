/* sdl_drops.cpp: files dropped on the window, waiting to be taken newest first. */
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"

namespace {

enum { kMaxWaitingDrops = 256 };

std::string waiting[kMaxWaitingDrops]; /* oldest first */
int waitingCount;
bool accepting;

}  // namespace

/* Only local paths are kept: a comment line of a dragged uri list reaches
 * SDL as a bogus "path" that does not start with '/'. */
void ReceiveDroppedPath(const char* path) {
  if (!accepting || !path || path[0] != '/') return;
  if (waitingCount == kMaxWaitingDrops) { /* full: the oldest gives way */
    for (int i = 1; i < waitingCount; ++i) waiting[i - 1].swap(waiting[i]);
    --waitingCount;
  }
  waiting[waitingCount++] = path;
}

void ApplyDropAccept() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_EventState(SDL_DROPFILE, accepting ? SDL_ENABLE : SDL_DISABLE);
}

void ResetDrops() {
  ClearDroppedFiles();
  accepting = false;
}

/* Paths already waiting stay: one dropped in the frame that turns drops off
 * is still taken in that frame. */
int SetDropAccept(int on) {
  accepting = on != 0;
  ApplyDropAccept();
  return 0;
}

int CountDroppedFiles() { return waitingCount; }

int TakeDroppedFile(char* buffer, size_t size) {
  if (waitingCount == 0) return -1;
  std::string path;
  path.swap(waiting[--waitingCount]);
  if (!buffer || path.size() + 1 > size) return -1; /* never cut short */
  memcpy(buffer, path.c_str(), path.size() + 1);
  return 0;
}

int ClearDroppedFiles() {
  for (int i = 0; i < waitingCount; ++i) waiting[i].clear();
  waitingCount = 0;
  return 0;
}
