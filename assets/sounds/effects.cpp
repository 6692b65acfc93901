// effects.cpp: the five short interface sounds.
#include "instruments.h"
#include "sounds.h"

namespace {

constexpr float kEffectPeak = 0.6f;  // effects sound over the music; both must fit together

int64_t Seconds(double seconds) { return (int64_t)(seconds * kSampleRate); }

// Rounds off an effect: a touch of room, a fade over its last frames, the common loudness.
StereoMix FinishEffect(MixPair& mix, double fadeSeconds) {
  StereoMix out = FinishMix(mix, 0.5f, 0.25f);
  FadeOutMix(out, Seconds(fadeSeconds));
  NormaliseMix(out, kEffectPeak);
  return out;
}

// clang-format off
//                               harmonics 1..8               fm: ratio index floor decay  attack decay sustain release  vibrato  detune  level
const Instrument kTick        = {{1, 0, 0.25f},               0, 0, 0, 0,                0.0015f, 0.016f, 0, 0.01f, 0, 0,    0,      0.8f};
const Instrument kChime       = {{1},                         2, 1.6f, 0.2f, 0.08f,      0.002f, 0.22f, 0, 0.07f,   0, 0,    4,      0.6f};
const Instrument kHollow      = {{1, 0, 0.33f, 0, 0.18f, 0, 0.1f}, 0, 0, 0, 0,           0.004f, 0.12f, 0.35f, 0.035f, 0, 0, 6,    0.6f};
const Instrument kSweep       = {{1, 0.18f, 0.05f},           0, 0, 0, 0,                0.03f, 1.0f, 1.0f, 0.025f,  0, 0,    8,      0.55f};
// clang-format on

}  // namespace

// A short high tick with a breath of noise at its front.
StereoMix RenderCursorTick() {
  MixPair mix = MakeMixPair(Seconds(0.08), false);
  NoiseSource noise = {0x9E3779B9u};
  PlayNote(mix, kTick, 0, Seconds(0.012), 91.0f, 1.0f, {0.0f, 0.2f});  // G6
  PlayDrum(mix, kDrumHat, 0, 0.12f, {0.0f, 0.0f}, noise);
  return FinishEffect(mix, 0.02);
}

// Two bright chimes a fifth apart, rising: E6 then B6.
StereoMix RenderConfirm() {
  MixPair mix = MakeMixPair(Seconds(0.38), false);
  PlayNote(mix, kChime, 0, Seconds(0.06), 88.0f, 0.8f, {-0.1f, 0.3f});
  PlayNote(mix, kChime, Seconds(0.075), Seconds(0.16), 95.0f, 1.0f, {0.1f, 0.3f});
  return FinishEffect(mix, 0.06);
}

// Two low hollow notes falling a fourth, the second sagging a little: A3 then E3.
StereoMix RenderCancel() {
  MixPair mix = MakeMixPair(Seconds(0.34), false);
  PlayNote(mix, kHollow, 0, Seconds(0.08), 57.0f, 0.9f, {0.0f, 0.2f});
  PlayGlide(mix, kHollow, Seconds(0.095), Seconds(0.15), 52.0f, 51.3f, 1.0f, {0.0f, 0.2f});
  return FinishEffect(mix, 0.06);
}

// A soft tone gliding up an octave and a fourth (G4 to C6) inside a rising breath of air.
StereoMix RenderMenuOpen() {
  MixPair mix = MakeMixPair(Seconds(0.22), false);
  NoiseSource noise = {0x85EBCA6Bu};
  PlayGlide(mix, kSweep, 0, Seconds(0.15), 67.0f, 84.0f, 0.8f, {0.0f, 0.3f});
  PlayWhoosh(mix, 0, Seconds(0.18), 700.0f, 3200.0f, 0.2f, {0.0f, 0.2f}, noise);
  return FinishEffect(mix, 0.04);
}

// The opening sweep turned round: C6 gliding down to G4, in a falling breath.
StereoMix RenderMenuClose() {
  MixPair mix = MakeMixPair(Seconds(0.22), false);
  NoiseSource noise = {0xC2B2AE35u};
  PlayGlide(mix, kSweep, 0, Seconds(0.15), 84.0f, 67.0f, 0.8f, {0.0f, 0.3f});
  PlayWhoosh(mix, 0, Seconds(0.18), 3200.0f, 700.0f, 0.2f, {0.0f, 0.2f}, noise);
  return FinishEffect(mix, 0.04);
}
