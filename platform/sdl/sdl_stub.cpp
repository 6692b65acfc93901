/* Placeholder until the SDL backend is built: nothing starts. */
#include "platform/platform.h"

// Each call here reports failure with -1, the same value the SDL window code returns when it
// refuses; only the window handle and the directory query say it another way.
int SetWindowTitle(const char*) { return -1; }
int SetWindowIcon(int) { return -1; }
int ChangeWindowMode(int) { return -1; }
int SetPlatformLog(int) { return -1; }
// StartPlatform returns -1 every time, so start-up reports failure at once, before any window,
// renderer or audio exists.
int StartPlatform() { return -1; }
int PumpMessages() { return -1; }
int EndPlatform() { return -1; }
// There is no window here, so the handle is null.
void* GetMainWindow() { return nullptr; }
int PresentFrame() { return -1; }
ImageHandle LoadImageFile(const char*, int) { return -1; }
int LoadImageCells(const char*, int, int, int, int, int, ImageHandle*, int) { return -1; }
int BlitImage(int, int, ImageHandle, int) { return -1; }
int BlitImageStretched(int, int, int, int, ImageHandle, int) { return -1; }
int BlitImagePart(int, int, int, int, int, int, ImageHandle, int, int) { return -1; }
int SetBlendAlpha(int, int) { return -1; }
int SetDrawBrightness(int, int, int) { return -1; }
SoundHandle CreateSoundFromMemory(const void*, int, int) { return -1; }
int PlaySoundHandle(SoundHandle, int, int) { return -1; }
int StopSoundHandle(SoundHandle) { return -1; }
int IsSoundPlaying(SoundHandle) { return -1; }
int SetSoundVolume(int, SoundHandle) { return -1; }
int ReadAllKeys(uint8_t*) { return -1; }
int SetDropAccept(int) { return -1; }
int CountDroppedFiles() { return -1; }
int TakeDroppedFile(char*, size_t) { return -1; }
int ClearDroppedFiles() { return -1; }
int GetMilliseconds(int) { return -1; }
int MessageBoxA(void*, const char*, const char*, unsigned) { return -1; }
int GetSaveFileNameA(OPENFILENAMEA*) { return -1; }
// It returns 0 characters and never touches the buffer; for this Windows-style call, 0 means the
// query failed.
uint32_t GetCurrentDirectoryA(uint32_t, char*) { return 0; }
