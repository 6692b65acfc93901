/* script_platform.h: the test backend's controls and its record of calls. */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

/* The script backend opens no window and plays no sound. A test drives it:
 * it holds keys, drops files, moves the clock, closes the window and answers
 * the save dialog, frame by frame, and reads back every draw, every sound
 * call and every message box. Pictures are not read from disk: every load
 * succeeds except those of paths the test marks as failing. */

struct ScriptBlit {
  enum Kind { PLAIN, STRETCHED, PART } kind;
  std::string file; /* the picture's path as loaded */
  int cell;         /* cell of a cut picture; 0 for a single picture */
  int x, y;         /* top-left corner on screen */
  int x2, y2;       /* STRETCHED: bottom-right corner */
  int srcX, srcY, width, height, mirror; /* PART: the source rectangle */
  int trans;
  int alphaOn, alpha; /* SetBlendAlpha in force */
  int r, g, b;        /* SetDrawBrightness in force */
};

struct ScriptSoundCall {
  enum Op { CREATE, PLAY, STOP, VOLUME } op;
  int handle;
  int type;      /* PLAY: 1 once, 3 loop */
  int fromStart; /* PLAY */
  int volume;    /* VOLUME */
};

struct ScriptMessageBox {
  std::string text, caption;
  unsigned type;
};

/* What the save dialog was given, as strings. */
struct ScriptDialogRequest {
  std::vector<std::string> filter; /* description, pattern, ... */
  std::string file, initialDir, title, defExt;
  uint32_t flags, nMaxFile, filterIndex;
  void* owner;
};

/* Back to a fresh backend: no handles, no logs, no keys, clock 0, window open. */
void ScriptReset();

/* ---- the script ---- */
void ScriptSetKey(int scanCode, bool down); /* held until released */
void ScriptReleaseAllKeys();
void ScriptDropFile(const std::string& path); /* waits like a real drop (newest last) */
void ScriptSetClock(int32_t milliseconds);
void ScriptAdvanceClock(int32_t milliseconds);
void ScriptCloseWindow();              /* PumpMessages returns -1 from now on */
void ScriptFailStart(bool fail);       /* StartPlatform returns -1 */
void ScriptFailImage(const std::string& path); /* loads of this path return -1 */
void ScriptSetDialogAnswer(int result, const std::string& path); /* next GetSaveFileNameA */
void ScriptSetSoundEnded(int handle);  /* a once-sound that has played to its end */
/* Called at every PumpMessages with the number of frames presented so far,
 * so a test can script keys and events for the frame about to run. */
void ScriptOnFrame(std::function<void(int frame)> hook);

/* ---- what happened ---- */
const std::vector<ScriptBlit>& ScriptBlits();     /* since the last PresentFrame */
const std::vector<ScriptBlit>& ScriptLastFrame(); /* of the last presented frame */
const std::vector<ScriptSoundCall>& ScriptSounds(); /* every sound call since reset */
void ScriptClearSounds();
const std::vector<ScriptMessageBox>& ScriptMessageBoxes();
const std::vector<ScriptDialogRequest>& ScriptDialogRequests();
const std::vector<std::string>& ScriptLoadedImages(); /* every load asked, in order */
int ScriptPresentCount();
int ScriptPumpCount();
bool ScriptDropAccepted();
bool ScriptStarted(); /* StartPlatform succeeded and EndPlatform not yet called */
int ScriptEndCount(); /* EndPlatform calls */
bool ScriptSoundPlaying(int handle);
int ScriptSoundVolume(int handle); /* 255 until set */
int ScriptSoundSize(int handle);   /* bytes the sound was made from */
