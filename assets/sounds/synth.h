// synth.h: the sound generator's synthesiser: stereo mixes, instruments, drums and reverb.
#pragma once
#include <cstdint>
#include <vector>

constexpr int kSampleRate = 44100;

// A stereo mix in floats. A looping mix wraps: whatever is written past its end lands at its
// start, so a note's tail that rings over the loop point is heard when the loop comes round.
// A mix that does not loop drops what falls past its end.
struct StereoMix {
  std::vector<float> left;
  std::vector<float> right;
  bool loops;
};

StereoMix MakeMix(int64_t frames, bool loops);
int64_t MixFrames(const StereoMix& mix);
void AddToMix(StereoMix& mix, int64_t frame, float left, float right);
// Adds every frame of `from` into `into` (same length).
void AddMix(StereoMix& into, const StereoMix& from, float gain);
// Fades the last `frames` of a mix to silence along a half cosine.
void FadeOutMix(StereoMix& mix, int64_t frames);
// Scales the mix so that its largest sample magnitude is `peak`.
void NormaliseMix(StereoMix& mix, float peak);

// A small fixed-seed noise source (xorshift), so that every build makes the same noise.
struct NoiseSource {
  uint32_t state;
};
float NextNoise(NoiseSource& noise);  // uniform in [-1, 1)

// A pitched instrument: an additive or two-operator FM tone with an ADSR envelope.
struct Instrument {
  float harmonics[8];   // partial amplitudes, 1 = fundamental; used when fmIndex is 0
  float fmRatio;        // modulator frequency over carrier frequency
  float fmIndex;        // modulation index at the note's start
  float fmIndexFloor;   // the index the modulation settles to
  float fmIndexDecay;   // seconds for the index to fall by e
  float attack;         // seconds to full level
  float decay;          // seconds for the level to fall by e toward the sustain level
  float sustain;        // level held while the note is held, 0 to 1
  float release;        // seconds for the level to fall by e after the note ends
  float vibratoCents;   // depth of a slow pitch wobble
  float vibratoRate;    // wobbles per second
  float detuneCents;    // two voices this far apart, spread left and right; 0 = one voice
  float level;          // loudness of the instrument in the mix
};

// Where a sound goes: its place left to right and how much of it feeds the reverb.
struct Placement {
  float pan;   // -1 left, 0 centre, 1 right
  float send;  // reverb send, 0 to 1
};

// Both halves of a piece being built: the dry mix and the reverb send.
struct MixPair {
  StereoMix dry;
  StereoMix wet;
};

MixPair MakeMixPair(int64_t frames, bool loops);

// Plays one note of `midiNote` (69 = A 440 Hz) held for `heldFrames`, then released.
void PlayNote(MixPair& mix, const Instrument& instrument, int64_t startFrame, int64_t heldFrames,
              float midiNote, float velocity, Placement place);
// Plays a note whose pitch glides from `fromMidi` to `toMidi` over the held part.
void PlayGlide(MixPair& mix, const Instrument& instrument, int64_t startFrame, int64_t heldFrames,
               float fromMidi, float toMidi, float velocity, Placement place);

// Gentle percussion.
enum DrumKind { kDrumKick, kDrumHat, kDrumOpenHat, kDrumShaker, kDrumRim, kDrumCymbal, kDrumKindCount };
void PlayDrum(MixPair& mix, DrumKind kind, int64_t startFrame, float velocity, Placement place,
              NoiseSource& noise);
// A short burst of band-limited noise whose centre glides between two frequencies.
void PlayWhoosh(MixPair& mix, int64_t startFrame, int64_t frames, float fromHz, float toHz,
                float velocity, Placement place, NoiseSource& noise);

// Runs the reverb send through a small stereo room and adds it to the dry mix, with `amount`.
// For a looping mix the room is run over two passes, so its tail wraps into the start.
StereoMix FinishMix(MixPair& mix, float roomSize, float amount);
