/* fuzz_support.cpp: a private working folder, a clean start for each input, and scripted keys. */
#include "fuzz_support.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/script/script_platform.h"
#include "puzzle/movement.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"

namespace {

/* 64 frames are enough to start a stage, walk a few cells onto a goal and
 * leave the clear screen, or to open a menu and start a test play. Every
 * frame draws a whole screen, so long runs that aim at the readers may cut
 * the plays short through TOLVI_FUZZ_FRAMES. */
enum { kDefaultScriptFrames = 64, kFrameMilliseconds = 17 };

int MaxScriptFrames() {
  const char* text = std::getenv("TOLVI_FUZZ_FRAMES");
  return text && *text ? std::atoi(text) : kDefaultScriptFrames;
}

char folderPath[4096];

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void RemoveFolder() { nftw(folderPath, RemoveEntry, 16, FTW_DEPTH | FTW_PHYS); }

/* Under $TMPDIR when it is set, else in memory where the system has a tmpfs:
 * every input writes and reads files, and a disk-backed folder would make
 * that most of the run's time. */
bool EnterFolder() {
  const char* parent = std::getenv("TMPDIR");
  if (!parent || !*parent) parent = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::snprintf(folderPath, sizeof folderPath, "%s/tolvi-fuzz-XXXXXX", parent);
  char* folder = mkdtemp(folderPath);
  if (!folder || chdir(folder) != 0) std::abort();
  std::atexit(RemoveFolder);
  mkdir("data", 0755);
  mkdir("data/map", 0755);
  mkdir("data/create", 0755);
  ScriptReset();
  return true;
}

void Frame(void (*scene)()) {
  UpdateKeyCounters();
  scene();
  PresentFrame(); /* also drops the frame's recorded draws */
  ScriptAdvanceClock(kFrameMilliseconds);
}

}  // namespace

std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  static bool entered = EnterFolder();
  (void)entered;
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return name;
}

void BeginFuzzInput() {
  ScriptReleaseAllKeys();
  ClearKeyCounters();
  ClearDroppedFiles();
  ScriptClearSounds(); /* the record of sound calls would grow for the whole run */
  ResetPlayState();
}

void RunKeyScript(const uint8_t* script, size_t size, void (*scene)()) {
  static const int keys[8] = {DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN,
                              DIK_Z,    DIK_X,  DIK_RETURN, DIK_BACK};
  static const int kMaxScriptFrames = MaxScriptFrames();
  const int32_t scene0 = SceneId;
  int frames = 0;
  for (size_t i = 0; i < size && frames < kMaxScriptFrames && SceneId == scene0; ++i) {
    int key = keys[script[i] & 7];
    int hold = 1 + ((script[i] >> 3) & 15);
    for (; hold > 0 && frames < kMaxScriptFrames && SceneId == scene0; --hold, ++frames) {
      ScriptSetKey(key, true);
      Frame(scene);
    }
    if (script[i] & 0x80) continue; /* held on into the next byte's frames */
    ScriptReleaseAllKeys();
    if (frames < kMaxScriptFrames && SceneId == scene0) Frame(scene);
    ++frames;
  }
  ScriptReleaseAllKeys();
  ClearKeyCounters();
}
