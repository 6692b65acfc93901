/* script_platform.cpp: the platform for tests: scripted input, recorded output. */
#include "platform/script/script_platform.h"

#include <unistd.h>

#include <cstring>
#include <set>

#include "platform/platform.h"

namespace {

// A picture is only the path it was loaded from and its cell number; its handle is its position in
// pictures plus one.
struct Picture {
  std::string file;
  int cell;
};

// The playing flag is set by PlaySoundHandle and cleared by StopSoundHandle or
// ScriptSetSoundEnded; volume starts at 255.
struct Sound {
  int size;
  bool playing;
  int volume;
};

// Entries are never removed one by one. EndPlatform and ScriptReset clear both vectors, after
// which numbering starts again at 1, so an old handle may name a new entry.
std::vector<Picture> pictures;
std::vector<Sound> sounds;
std::set<std::string> failingImages;
std::vector<std::string> loadedImages;
// frameBlits collects the draws of the frame in progress; lastFrame holds those of the frame last
// presented.
std::vector<ScriptBlit> frameBlits, lastFrame;
std::vector<ScriptSoundCall> soundCalls;
std::vector<ScriptMessageBox> messageBoxes;
std::vector<ScriptDialogRequest> dialogRequests;
std::vector<std::string> drops;
std::function<void(int)> frameHook;
uint8_t heldKeys[256];
int32_t clock;
bool closed, failStart, started, dropAccept;
int presents, pumps, ends;
// These initial values match what ScriptReset sets, so blits recorded before any reset still show
// full alpha and brightness.
int blendOn, blendAlpha = 255, brightR = 255, brightG = 255, brightB = 255;
int dialogResult;
std::string dialogPath;

// The handle is the size after the push, so the first picture is 1 and no handle is ever 0.
ImageHandle AddPicture(const std::string& file, int cell) {
  pictures.push_back({file, cell});
  return static_cast<ImageHandle>(pictures.size());
}

// Handle 0, -1 and any handle past the end give null, so a blit with them returns -1 and records
// nothing.
const Picture* FindPicture(ImageHandle h) {
  if (h < 1 || h > static_cast<int>(pictures.size())) return nullptr;
  return &pictures[h - 1];
}

Sound* FindSound(SoundHandle h) {
  if (h < 1 || h > static_cast<int>(sounds.size())) return nullptr;
  return &sounds[h - 1];
}

// The blend and brightness in force are copied now, so a later SetBlendAlpha or SetDrawBrightness
// leaves recorded blits unchanged; fields of other kinds stay 0 from the value-initialisation.
ScriptBlit NewBlit(ScriptBlit::Kind kind, const Picture& p, int x, int y, int trans) {
  ScriptBlit b{};
  b.kind = kind;
  b.file = p.file;
  b.cell = p.cell;
  b.x = x;
  b.y = y;
  b.trans = trans;
  b.alphaOn = blendOn;
  b.alpha = blendAlpha;
  b.r = brightR;
  b.g = brightG;
  b.b = brightB;
  return b;
}

}  // namespace

/* ---- controls ---- */

void ScriptReset() {
  pictures.clear();
  sounds.clear();
  failingImages.clear();
  loadedImages.clear();
  frameBlits.clear();
  lastFrame.clear();
  soundCalls.clear();
  messageBoxes.clear();
  dialogRequests.clear();
  drops.clear();
  frameHook = nullptr;
  std::memset(heldKeys, 0, sizeof heldKeys);
  clock = 0;
  closed = failStart = started = dropAccept = false;
  presents = pumps = ends = 0;
  blendOn = 0;
  blendAlpha = 255;
  brightR = brightG = brightB = 255;
  dialogResult = 0;
  dialogPath.clear();
}

// Masking keeps any int inside the array: 256 + 28 lands on 28.
void ScriptSetKey(int scanCode, bool down) { heldKeys[scanCode & 255] = down ? 1 : 0; }
void ScriptReleaseAllKeys() { std::memset(heldKeys, 0, sizeof heldKeys); }
// A drop made while drops are refused is lost, not held for later.
void ScriptDropFile(const std::string& path) {
  if (dropAccept) drops.push_back(path);
}
// The mask keeps the clock in the 31-bit range GetMilliseconds promises.
void ScriptSetClock(int32_t ms) { clock = ms & 0x7FFFFFFF; }
// Adding as unsigned avoids signed overflow before the wrap: 0x7FFFFFF0 plus 0x20 is 0x80000010,
// masked to 0x10, that is 16.
void ScriptAdvanceClock(int32_t ms) {
  clock = static_cast<int32_t>((static_cast<uint32_t>(clock) + static_cast<uint32_t>(ms)) &
                               0x7FFFFFFFu);
}
void ScriptCloseWindow() { closed = true; }
void ScriptFailStart(bool fail) { failStart = fail; }
void ScriptFailImage(const std::string& path) { failingImages.insert(path); }
// The answer serves one dialog only; GetSaveFileNameA sets the result back to 0, so a later dialog
// is cancelled unless answered again.
void ScriptSetDialogAnswer(int result, const std::string& path) {
  dialogResult = result;
  dialogPath = path;
}
void ScriptSetSoundEnded(int handle) {
  if (Sound* s = FindSound(handle)) s->playing = false;
}
void ScriptOnFrame(std::function<void(int)> hook) { frameHook = std::move(hook); }

const std::vector<ScriptBlit>& ScriptBlits() { return frameBlits; }
const std::vector<ScriptBlit>& ScriptLastFrame() { return lastFrame; }
const std::vector<ScriptSoundCall>& ScriptSounds() { return soundCalls; }
void ScriptClearSounds() { soundCalls.clear(); }
const std::vector<ScriptMessageBox>& ScriptMessageBoxes() { return messageBoxes; }
const std::vector<ScriptDialogRequest>& ScriptDialogRequests() { return dialogRequests; }
const std::vector<std::string>& ScriptLoadedImages() { return loadedImages; }
int ScriptPresentCount() { return presents; }
int ScriptPumpCount() { return pumps; }
bool ScriptDropAccepted() { return dropAccept; }
bool ScriptStarted() { return started; }
int ScriptEndCount() { return ends; }
bool ScriptSoundPlaying(int handle) {
  const Sound* s = FindSound(handle);
  return s && s->playing;
}
int ScriptSoundVolume(int handle) {
  const Sound* s = FindSound(handle);
  return s ? s->volume : -1;
}
int ScriptSoundSize(int handle) {
  const Sound* s = FindSound(handle);
  return s ? s->size : -1;
}

/* ---- the platform ---- */

int SetWindowTitle(const char*) { return 0; }
int SetWindowIcon(int) { return 0; }
int ChangeWindowMode(int) { return 0; }
int SetPlatformLog(int) { return 0; }

int StartPlatform() {
  if (failStart) return -1;
  started = true;
  return 0;
}

// The hook runs only while the window is open, before the result is returned, with the count of
// frames presented so far: it gets 0 before the first PresentFrame.
int PumpMessages() {
  ++pumps;
  if (frameHook && !closed) frameHook(presents);
  return closed ? -1 : 0;
}

// The logs and counters survive; only handles are dropped, and a second call just counts again.
int EndPlatform() {
  ++ends;
  started = false;
  pictures.clear();
  sounds.clear();
  return 0;
}

// The address of a backend variable serves as a non-null owner that tests can compare with a
// dialog request's owner.
void* GetMainWindow() { return &presents; }

// Swapping and clearing makes the finished draws the last frame, discards the frame before it and
// starts the next record empty.
int PresentFrame() {
  ++presents;
  lastFrame.swap(frameBlits);
  frameBlits.clear();
  return 0;
}

// The path is logged even when the load is made to fail.
ImageHandle LoadImageFile(const char* path, int) {
  loadedImages.push_back(path);
  if (failingImages.count(path)) return -1;
  return AddPicture(path, 0);
}

int LoadImageCells(const char* path, int count, int perRow, int rows, int cellWidth,
                   int cellHeight, ImageHandle* out, int) {
  loadedImages.push_back(path);
  if (failingImages.count(path)) return -1;
  // Each cell must fit the grid: count 10 with 3 per row and 3 rows gives -1.
  if (count < 1 || perRow < 1 || rows < 1 || cellWidth < 1 || cellHeight < 1) return -1;
  if (count > perRow * rows) return -1;
  for (int i = 0; i < count; ++i) out[i] = AddPicture(path, i);
  return 0;
}

int BlitImage(int x, int y, ImageHandle image, int trans) {
  const Picture* p = FindPicture(image);
  if (!p) return -1;
  frameBlits.push_back(NewBlit(ScriptBlit::PLAIN, *p, x, y, trans));
  return 0;
}

int BlitImageStretched(int x1, int y1, int x2, int y2, ImageHandle image, int trans) {
  const Picture* p = FindPicture(image);
  if (!p) return -1;
  ScriptBlit b = NewBlit(ScriptBlit::STRETCHED, *p, x1, y1, trans);
  b.x2 = x2;
  b.y2 = y2;
  frameBlits.push_back(b);
  return 0;
}

int BlitImagePart(int x, int y, int srcX, int srcY, int width, int height, ImageHandle image,
                  int trans, int mirror) {
  const Picture* p = FindPicture(image);
  if (!p) return -1;
  ScriptBlit b = NewBlit(ScriptBlit::PART, *p, x, y, trans);
  b.srcX = srcX;
  b.srcY = srcY;
  b.width = width;
  b.height = height;
  b.mirror = mirror;
  frameBlits.push_back(b);
  return 0;
}

int SetBlendAlpha(int on, int alpha) {
  blendOn = on;
  blendAlpha = alpha;
  return 0;
}

int SetDrawBrightness(int r, int g, int b) {
  brightR = r;
  brightG = g;
  brightB = b;
  return 0;
}

/* A sound is made from anything that begins like an Ogg stream. */
SoundHandle CreateSoundFromMemory(const void* data, int size, int) {
  // Every create is logged; a refused one keeps handle -1.
  ScriptSoundCall call{ScriptSoundCall::CREATE, -1, 0, 0, 0};
  // Only the first four bytes are checked; size counts from there.
  if (data && size >= 4 && std::memcmp(data, "OggS", 4) == 0) {
    sounds.push_back({size, false, 255});
    call.handle = static_cast<int>(sounds.size());
  }
  soundCalls.push_back(call);
  return call.handle;
}

int PlaySoundHandle(SoundHandle sound, int type, int fromStart) {
  Sound* s = FindSound(sound);
  if (!s) return -1;
  // Only the playing flag changes; type and fromStart are just logged.
  soundCalls.push_back({ScriptSoundCall::PLAY, sound, type, fromStart, 0});
  s->playing = true;
  return 0;
}

int StopSoundHandle(SoundHandle sound) {
  Sound* s = FindSound(sound);
  if (!s) return -1;
  soundCalls.push_back({ScriptSoundCall::STOP, sound, 0, 0, 0});
  s->playing = false;
  return 0;
}

int IsSoundPlaying(SoundHandle sound) {
  const Sound* s = FindSound(sound);
  if (!s) return -1;
  return s->playing ? 1 : 0;
}

int SetSoundVolume(int volume, SoundHandle sound) {
  Sound* s = FindSound(sound);
  if (!s) return -1;
  soundCalls.push_back({ScriptSoundCall::VOLUME, sound, 0, 0, volume});
  s->volume = volume;
  return 0;
}

int ReadAllKeys(uint8_t keys[256]) {
  std::memcpy(keys, heldKeys, 256);
  return 0;
}

int SetDropAccept(int on) {
  dropAccept = on != 0;
  return 0;
}

int CountDroppedFiles() { return static_cast<int>(drops.size()); }

// back() takes the newest drop, and it is popped before the size check, so a path that does not
// fit is discarded.
int TakeDroppedFile(char* buffer, size_t size) {
  if (drops.empty()) return -1;
  std::string path = drops.back();
  drops.pop_back();
  if (path.size() + 1 > size) return -1;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return 0;
}

int ClearDroppedFiles() {
  drops.clear();
  return 0;
}

int GetMilliseconds(int) { return clock; }

int MessageBoxA(void*, const char* text, const char* caption, unsigned type) {
  messageBoxes.push_back({text ? text : "", caption ? caption : "", type});
  // Every message box is logged with null texts as empty strings, and is answered with 1.
  return 1;
}

int GetSaveFileNameA(OPENFILENAMEA* request) {
  ScriptDialogRequest r{};
  // The filter is a run of zero-ended strings closed by an empty one; the pack filter gives two
  // entries, the description and "*.vank".
  for (const char* f = request->lpstrFilter; f && *f; f += std::strlen(f) + 1) r.filter.push_back(f);
  r.file = request->lpstrFile ? request->lpstrFile : "";
  r.initialDir = request->lpstrInitialDir ? request->lpstrInitialDir : "";
  r.title = request->lpstrTitle ? request->lpstrTitle : "";
  r.defExt = request->lpstrDefExt ? request->lpstrDefExt : "";
  r.flags = request->Flags;
  r.nMaxFile = request->nMaxFile;
  r.filterIndex = request->nFilterIndex;
  r.owner = request->hwndOwner;
  dialogRequests.push_back(r);
  // The answer is consumed here, whatever the outcome.
  int result = dialogResult;
  dialogResult = 0;
  if (result != 1) return 0;
  // A scripted path longer than nMaxFile reads as a cancel, and lpstrFile keeps what the caller
  // put there.
  if (dialogPath.size() + 1 > request->nMaxFile) return 0;
  std::memcpy(request->lpstrFile, dialogPath.c_str(), dialogPath.size() + 1);
  return 1;
}

uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer) {
  // getcwd fails, giving 0, when the folder does not fit in size bytes.
  if (!getcwd(buffer, size)) return 0;
  return static_cast<uint32_t>(std::strlen(buffer));
}
