/* save_dialog_probe.cpp: opens the pack save dialog the way the game does, for the Xvfb test. */
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/platform.h"

/* Usage: save_dialog_probe [offered path]. Prints what the dialog gave, the
 * working folder after it, and whether the game window has the focus again
 * once a few frames have run. */
int main(int argc, char** argv) {
  SetWindowTitle("TOLVI");
  if (StartPlatform() != 0) return 2;
  PumpMessages();
  PresentFrame();
  char folder[260] = "";
  GetCurrentDirectoryA(sizeof folder, folder);
  char path[260] = "";
  if (argc > 1) snprintf(path, sizeof path, "%s", argv[1]);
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
  char cwd[kPathBufferSize] = "";
  if (!getcwd(cwd, sizeof cwd)) cwd[0] = 0;
  for (int frame = 0; frame < 30 && PumpMessages() == 0; ++frame) PresentFrame();
  Uint32 flags = SDL_GetWindowFlags(static_cast<SDL_Window*>(GetMainWindow()));
  printf("result=%d\npath=%s\ncwd=%s\nfocus=%d\n", chosen, chosen ? path : "", cwd,
         (flags & SDL_WINDOW_INPUT_FOCUS) ? 1 : 0);
  EndPlatform();
  return 0;
}
