/* platform.h: every operation the game asks of the machine it runs on. */
#pragma once

#include <cstddef>
#include <cstdint>

/* Two backends supply these: platform/sdl (SDL2, vorbisfile, GTK3) for the
 * real game, platform/script for tests. Game code includes this header and
 * the standard library, nothing else. Unless a line says otherwise a result
 * of -1 means failure and the game may ignore it. */

typedef int32_t ImageHandle; /* 1 and up; -1 failure; never 0 */
typedef int32_t SoundHandle; /* 1 and up; -1 failure; never 0 */

/* Every path buffer of the game: paths of real folders are often longer than
 * the 99 characters an old work area held; this fits any path Linux opens. */
enum { kPathBufferSize = 4096 };

/* Scan codes of the keys the game reads, numbered as DirectInput does. */
enum ScanCode : int32_t {
  DIK_ESCAPE = 1,
  DIK_BACK = 14,
  DIK_RETURN = 28,
  DIK_Z = 44,
  DIK_X = 45,
  DIK_SPACE = 57,
  DIK_UP = 200,
  DIK_LEFT = 203,
  DIK_RIGHT = 205,
  DIK_DOWN = 208,
};

/* ---- window and lifetime ---------------------------------------------- */
int SetWindowTitle(const char* title);  /* before StartPlatform */
int SetWindowIcon(int resourceId);      /* 101: the icon built into the program */
int ChangeWindowMode(int windowed);     /* 1: a 640 x 480 window */
int SetPlatformLog(int on);             /* 0: no log file; the layer writes none anyway */
int StartPlatform();                    /* 0 started, -1 failed (nothing to end then) */
int PumpMessages();                     /* 0, or -1 once the window has been closed; does
                                           not return while the window is inactive */
int EndPlatform();                      /* releases every picture and sound; safe twice */
void* GetMainWindow();                  /* the game window, owner of dialogs */

/* ---- frame ------------------------------------------------------------ */
int PresentFrame(); /* shows the frame and waits for the next display refresh
                       (paced to the refresh rate, 60 Hz when unknown); the drawn
                       picture stays in place for the next frame */

/* ---- pictures --------------------------------------------------------- */
/* Pure black pixels are transparent whenever trans is 1. */
ImageHandle LoadImageFile(const char* path, int option); /* BMP; -1 when missing or not a BMP */
int LoadImageCells(const char* path, int count, int perRow, int rows, int cellWidth,
                   int cellHeight, ImageHandle* out, int option); /* cells row by row;
                                                                     0, or -1 */
int BlitImage(int x, int y, ImageHandle image, int trans);
int BlitImageStretched(int x1, int y1, int x2, int y2, ImageHandle image, int trans);
int BlitImagePart(int x, int y, int srcX, int srcY, int width, int height, ImageHandle image,
                  int trans, int mirror); /* source rectangle inside the cell, clipped to it */
int SetBlendAlpha(int on, int alpha);     /* applies to every later blit */
int SetDrawBrightness(int r, int g, int b);

/* ---- sound ------------------------------------------------------------ */
/* Every operation given 0, -1 or any value that is not a sound returns -1
 * and does nothing. */
SoundHandle CreateSoundFromMemory(const void* data, int size, int option); /* whole Ogg Vorbis
                                        file; the caller frees data at once; -1 refused */
int PlaySoundHandle(SoundHandle sound, int type, int fromStart); /* type 1 once, 3 loop;
                                        fromStart 1 restarts even a sounding sound, 0 goes
                                        on from where it was stopped and leaves a sounding
                                        sound alone */
int StopSoundHandle(SoundHandle sound); /* keeps the position for a later continue */
int IsSoundPlaying(SoundHandle sound);  /* 1, 0, or -1 for a value that is not a sound */
int SetSoundVolume(int volume, SoundHandle sound); /* 0..255, logarithmic: an attenuation
                                        of 1000 log10(v/255) hundredths of a dB; at once */

/* ---- keyboard --------------------------------------------------------- */
int ReadAllKeys(uint8_t keys[256]); /* keys[scan code] = 1 while the key is down */

/* ---- dropped files ---------------------------------------------------- */
int SetDropAccept(int on);      /* does not discard paths already waiting */
int CountDroppedFiles();
int TakeDroppedFile(char* buffer, size_t size); /* newest first: 0 when the whole path and
                                        its zero were copied; -1 when none waits, or when
                                        it does not fit (the path is then discarded, never
                                        cut short) */
int ClearDroppedFiles();

/* ---- clock ------------------------------------------------------------ */
int GetMilliseconds(int unused); /* milliseconds on a 31-bit count, 0..2^31-1, wrapping */

/* ---- Windows calls the game makes, supplied under their own names ------ */
enum : unsigned { MB_OK = 0 };
int MessageBoxA(void* owner, const char* text, const char* caption, unsigned type);

enum : uint32_t {
  OFN_OVERWRITEPROMPT = 0x2, /* ask before an existing file is replaced */
  OFN_HIDEREADONLY = 0x4,
};

/* The fields of the save-dialog request the game fills; those it leaves 0
 * are accepted and ignored. */
struct OPENFILENAMEA {
  uint32_t lStructSize;
  void* hwndOwner;
  void* hInstance;
  const char* lpstrFilter; /* pairs of description and pattern, ended by an empty text */
  char* lpstrCustomFilter;
  uint32_t nMaxCustFilter;
  uint32_t nFilterIndex;
  char* lpstrFile; /* in: the name offered (with or without a folder); out: the path chosen */
  uint32_t nMaxFile;
  char* lpstrFileTitle;
  uint32_t nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  uint32_t Flags;
  uint16_t nFileOffset;
  uint16_t nFileExtension;
  const char* lpstrDefExt; /* appended, after a '.', to a name typed without one */
  intptr_t lCustData;
  void* lpfnHook;
  const char* lpTemplateName;
  void* pvReserved;
  uint32_t dwReserved;
  uint32_t FlagsEx;
};

int GetSaveFileNameA(OPENFILENAMEA* request); /* 1 chosen; 0 cancelled or failed. Modal;
                                        the working folder is the same afterwards */
uint32_t GetCurrentDirectoryA(uint32_t size, char* buffer); /* length, or 0 on failure */
