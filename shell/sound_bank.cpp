/* sound_bank.cpp: loading the music and effects, and the one rule of music changes. */
#include "shell/sound_bank.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "shell/settings.h"

SoundBank soundBank;
const uint8_t musicLoops[kMusicTracks] = {1, 1, 0, 1, 1}; /* the goal tune plays once */

uint8_t* fileImage;
int32_t fileImageSize;

int ReadWholeFile(const char* path) {
  if (fileImage) return 0; /* the last block has not been released */
  FILE* file = std::fopen(path, "rb");
  if (!file) return 0;
  /* A file whose length cannot be told, or that cannot be read to its end
     (a folder, a file that shrinks meanwhile), yields nothing rather than a
     block of stray bytes. */
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  if (length < 0 || length > INT32_MAX || std::fseek(file, 0, SEEK_SET) != 0) {
    std::fclose(file);
    return 0;
  }
  uint8_t* block = static_cast<uint8_t*>(std::malloc(length > 0 ? static_cast<size_t>(length) : 1));
  if (!block) {
    std::fclose(file);
    return 0;
  }
  size_t read = std::fread(block, 1, static_cast<size_t>(length), file);
  std::fclose(file);
  if (read != static_cast<size_t>(length)) {
    std::free(block);
    return 0;
  }
  fileImage = block;
  fileImageSize = static_cast<int32_t>(length);
  return 1;
}

/* One sound from a numbered file: 0 when it cannot be read, -1 when the
   platform refuses its bytes; either stays silent. */
static SoundHandle LoadSound(const char* pattern, unsigned number) {
  char path[32];
  std::snprintf(path, sizeof path, pattern, number);
  if (!ReadWholeFile(path)) return 0;
  SoundHandle handle = CreateSoundFromMemory(fileImage, fileImageSize, -1);
  std::free(fileImage); /* the platform keeps what it needs */
  fileImage = nullptr;
  fileImageSize = 0;
  return handle;
}

void LoadSoundBank() {
  for (unsigned n = 0; n < kMusicTracks; ++n) soundBank.musicHandles[n] = LoadSound("sound/b%01x.ogg", n);
  for (unsigned n = 0; n < kEffects; ++n) soundBank.effectHandles[n] = LoadSound("sound/e%01x.ogg", n);
  soundBank.currentMusic = -1;
}

void PlayEffect(uint8_t effect) {
  if (effect >= kEffects) return;
  PlaySoundHandle(soundBank.effectHandles[effect], 1, 1);
}

static int PlayType(int32_t track) { return musicLoops[track] == 1 ? 3 : 1; }

void SwitchMusic(uint8_t track) {
  if (track >= kMusicTracks) return;
  /* The current track is left alone, sounding, ended or stopped. */
  if (track == soundBank.currentMusic) return;
  if (soundBank.currentMusic != -1) StopSoundHandle(soundBank.musicHandles[soundBank.currentMusic]);
  soundBank.currentMusic = track;
  PlaySoundHandle(soundBank.musicHandles[track], PlayType(track), 1);
}

void SwitchToMenuMusic() { SwitchMusic(settings.menuMusicChoice != 0 ? MUSIC_MENU1 : MUSIC_MENU0); }

void SwitchToPlayMusic() { SwitchMusic(settings.playMusicChoice != 0 ? MUSIC_PLAY1 : MUSIC_PLAY0); }

void ResumeMusic() {
  int32_t track = soundBank.currentMusic;
  if (track < 0 || track >= kMusicTracks) return;
  if (IsSoundPlaying(soundBank.musicHandles[track]) != 0) return; /* sounding, or no sound */
  PlaySoundHandle(soundBank.musicHandles[track], PlayType(track), 0);
}
