/* sound_bank.h: the five music tracks, the five effects and the music rule. */
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum { kMusicTracks = 5, kEffects = 5 };

/* Music: 0 and 3 play tracks, 1 and 4 menu tracks, 2 the goal tune (once). */
enum MusicTrack : uint8_t { MUSIC_PLAY0 = 0, MUSIC_MENU0 = 1, MUSIC_GOAL = 2,
                            MUSIC_PLAY1 = 3, MUSIC_MENU1 = 4 };

enum Effect : uint8_t {
  EFFECT_CURSOR = 0,  /* a cursor moves, or a setting changes */
  EFFECT_CONFIRM = 1, /* a choice is taken, a stage starts, a page turns */
  EFFECT_CANCEL = 2,  /* back, cancel, or a refusal */
  EFFECT_OPEN = 3,    /* a menu opens */
  EFFECT_CLOSE = 4,   /* a menu closes without a choice */
};

struct SoundBank {
  SoundHandle musicHandles[kMusicTracks]; /* 0 file missing, -1 refused: silent */
  int32_t currentMusic;                   /* -1 until the first switch */
  SoundHandle effectHandles[kEffects];
};

extern SoundBank soundBank;
extern const uint8_t musicLoops[kMusicTracks]; /* 1 loops, 0 plays once */

/* The whole-file loader: at most one block held at a time. */
extern uint8_t* fileImage;
extern int32_t fileImageSize;
int ReadWholeFile(const char* path); /* 1 read, 0 not (block still held, or no file) */

void LoadSoundBank();
void PlayEffect(uint8_t effect);
void SwitchMusic(uint8_t track);
void SwitchToMenuMusic();
void SwitchToPlayMusic();
void ResumeMusic();
