/* sdl_testing.h: hooks for the SDL backend's own tests; the game never calls them. */
#pragma once

#include <cstdint>

#include "platform/platform.h"

/* The frame being drawn, 640 x 480 pixels of 0xAARRGGBB, row by row; 0 or -1. */
int ReadFramePixelsForTesting(uint32_t* pixels);
/* Paints the whole frame one colour (0xRRGGBB). */
int FillFrameForTesting(uint32_t rgb);

/* Runs the mixer into `frames` stereo frames at 44100 Hz, as the audio
 * callback would. Hold the device first so that its own callback does not
 * move the sounds meanwhile. */
void MixSoundsForTesting(int16_t* out, int frames);
void HoldAudioDeviceForTesting(int hold);
/* Output frames a sound has played since its start; -1 for no sound. */
long SoundPositionForTesting(SoundHandle sound);
