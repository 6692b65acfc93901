/* platform_probe.cpp: the SDL backend driven as the game drives it, for the Xvfb tests. */
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace {

/* Writes `bytes` into the file at `path` as the game's writer writes into
 * one that exists and is no plain file (a pipe, a device): opened without
 * being made, and without waiting for a reader. */
bool WriteInto(const char* path, const char* bytes) {
  int fd = open(path, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t size = strlen(bytes);
  bool written = write(fd, bytes, size) == static_cast<ssize_t>(size);
  return close(fd) == 0 && written;
}

/* Opens the pack save dialog with the fields the game sets; prints what it
 * gave, the working folder after it, and whether the game window has the
 * focus again once a few frames have run. Given `bytes`, writes them into
 * the file chosen at once, as the game writes a pack, and prints whether
 * they went in. */
void SaveDialog(const char* offered, const char* bytes) {
  char folder[kPathBufferSize] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  char path[kPathBufferSize] = "";
  snprintf(path, sizeof path, "%s", offered);
  OPENFILENAMEA request;
  memset(&request, 0, sizeof request);
  request.lStructSize = 88;
  request.hwndOwner = GetMainWindow();
  request.lpstrFilter = "Tolvidata(*.vank)\0*.vank\0";
  request.nFilterIndex = 1;
  request.lpstrFile = path;
  request.nMaxFile = sizeof path;
  request.lpstrInitialDir = folder;
  request.lpstrTitle = "Save Contents File";
  request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  request.lpstrDefExt = "vank";
  int chosen = GetSaveFileNameA(&request);
  if (chosen && bytes) printf("written=%d\n", WriteInto(path, bytes) ? 1 : 0);
  char cwd[kPathBufferSize] = "";
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
  for (int frame = 0; frame < 30 && PumpMessages() == 0; ++frame) PresentFrame();
  Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(GetMainWindow()));
  printf("result=%d\npath=%s\ncwd=%s\nfocus=%d\n", chosen, chosen ? path : "", cwd,
         (flags & SDL_WINDOW_INPUT_FOCUS) ? 1 : 0);
}

/* Takes dropped files into a 100-byte buffer, one a frame as the title does,
 * printing each, until the window is closed. */
void Drops(int accept) {
  SetDropAccept(accept);
  printf("ready\n");
  fflush(stdout);
  while (PumpMessages() == 0) {
    char buffer[100];
    int waiting = CountDroppedFiles();
    if (waiting > 0) {
      int rc = TakeDroppedFile(buffer, sizeof buffer);
      printf("waiting=%d took=%s\n", waiting, rc == 0 ? buffer : "(refused)");
      fflush(stdout);
    }
    PresentFrame();
  }
}

/* Prints one line a frame until the window is closed. */
void Frames() {
  for (int frame = 0; PumpMessages() == 0; ++frame) {
    printf("frame %d\n", frame);
    fflush(stdout);
    PresentFrame();
  }
}

}  // namespace

/* Usage: platform_probe dialog [offered path [bytes to write]] | drops 1|0 | frames */
int main(int argc, char** argv) {
  if (argc < 2) return 2;
  SetWindowTitle("TOLVI");
  if (StartPlatform() != 0) return 3;
  PumpMessages();
  PresentFrame();
  if (strcmp(argv[1], "dialog") == 0)
    SaveDialog(argc > 2 ? argv[2] : "", argc > 3 ? argv[3] : nullptr);
  if (strcmp(argv[1], "drops") == 0) Drops(argc > 2 ? atoi(argv[2]) : 1);
  if (strcmp(argv[1], "frames") == 0) Frames();
  EndPlatform();
  return 0;
}
