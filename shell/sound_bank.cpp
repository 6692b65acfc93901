/* Placeholder until this module is built; replaced whole by its implementation. */
#include "shell/sound_bank.h"

SoundBank soundBank;
const uint8_t musicLoops[kMusicTracks] = {1, 1, 0, 1, 1};
uint8_t* fileImage;
int32_t fileImageSize;
int ReadWholeFile(const char*) { return 0; }
void LoadSoundBank() {}
void PlayEffect(uint8_t) {}
void SwitchMusic(uint8_t) {}
void SwitchToMenuMusic() {}
void SwitchToPlayMusic() {}
void ResumeMusic() {}
