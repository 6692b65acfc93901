// synth.cpp: tones, drums, the wrapping stereo mix and a small room reverb.
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTableSize = 2048;

// One cycle of a sine, with a guard entry so that interpolation never reads past the end.
struct SineTable {
  float values[kTableSize + 1];
  SineTable() {
    for (int i = 0; i <= kTableSize; i++) values[i] = (float)std::sin(2.0 * kPi * i / kTableSize);
  }
};
const SineTable sineTable;

// Reads a one-cycle table at `phase` cycles (any value; only its fraction counts).
float ReadTable(const float* table, double phase) {
  phase -= (double)(int64_t)phase;  // the fraction, without a library call per sample
  if (phase < 0.0) phase += 1.0;
  double position = phase * kTableSize;
  int index = (int)position;
  float fraction = (float)(position - index);
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

float Sine(double phase) { return ReadTable(sineTable.values, phase); }

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

void PanGains(float pan, float* left, float* right) {
  double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  *left = (float)(std::cos(angle) * std::sqrt(2.0));
  *right = (float)(std::sin(angle) * std::sqrt(2.0));
}

void AddPlaced(MixPair& mix, int64_t frame, float value, float gainLeft, float gainRight,
               float send) {
  float left = value * gainLeft;
  float right = value * gainRight;
  AddToMix(mix.dry, frame, left, right);
  if (send > 0.0f) AddToMix(mix.wet, frame, left * send, right * send);
}

// Adds a run of mono samples from `startFrame`, placed with the given gains, to the dry mix and
// the reverb send; a run that passes the end of a looping mix goes on from its start.
void AddSamples(MixPair& mix, int64_t startFrame, const std::vector<float>& samples,
                float gainLeft, float gainRight, float send) {
  int64_t frames = MixFrames(mix.dry);
  int64_t count = (int64_t)samples.size();
  int64_t done = 0;
  int64_t at = startFrame;
  if (mix.dry.loops) {
    at %= frames;
    if (at < 0) at += frames;
  }
  while (done < count) {
    if (at >= frames) {
      if (!mix.dry.loops) return;
      at = 0;
    }
    int64_t run = std::min(count - done, frames - at);
    if (at < 0) {  // only before the start of a piece that does not loop
      run = std::min(run, -at);
      done += run;
      at += run;
      continue;
    }
    const float* from = samples.data() + done;
    float* left = mix.dry.left.data() + at;
    float* right = mix.dry.right.data() + at;
    for (int64_t i = 0; i < run; i++) {
      left[i] += from[i] * gainLeft;
      right[i] += from[i] * gainRight;
    }
    if (send > 0.0f) {
      float* wetLeft = mix.wet.left.data() + at;
      float* wetRight = mix.wet.right.data() + at;
      for (int64_t i = 0; i < run; i++) {
        wetLeft[i] += from[i] * gainLeft * send;
        wetRight[i] += from[i] * gainRight * send;
      }
    }
    done += run;
    at += run;
  }
}

// ADSR level at each frame, advanced one frame at a time. After the held part the level falls
// away exponentially, and the last stretch of the tail is faded linearly to exactly zero so that
// a note never ends on a step.
struct Envelope {
  int64_t attackFrames;
  int64_t heldFrames;
  int64_t tailFrames;
  float sustain;
  float decayStep;    // per-frame factor of the part above sustain
  float releaseStep;  // per-frame factor after release
  float aboveSustain;
  float level;
};

Envelope MakeEnvelope(const Instrument& instrument, int64_t heldFrames) {
  Envelope envelope;
  envelope.attackFrames = std::max<int64_t>(1, (int64_t)(instrument.attack * kSampleRate));
  envelope.heldFrames = std::max(heldFrames, envelope.attackFrames);
  envelope.tailFrames = std::max<int64_t>(64, (int64_t)(instrument.release * 4.5f * kSampleRate));
  envelope.sustain = instrument.sustain;
  envelope.decayStep = (float)std::exp(-1.0 / (std::max(instrument.decay, 1e-4f) * kSampleRate));
  envelope.releaseStep = (float)std::exp(-1.0 / (std::max(instrument.release, 1e-4f) * kSampleRate));
  envelope.aboveSustain = 1.0f - instrument.sustain;
  envelope.level = 0.0f;
  return envelope;
}

int64_t EnvelopeFrames(const Envelope& envelope) { return envelope.heldFrames + envelope.tailFrames; }

float StepEnvelope(Envelope& envelope, int64_t frame) {
  if (frame < envelope.attackFrames) {
    // A raised-cosine attack: no corner at either end.
    double x = (double)frame / envelope.attackFrames;
    envelope.level = (float)(0.5 - 0.5 * std::cos(kPi * x));
  } else if (frame < envelope.heldFrames) {
    envelope.level = envelope.sustain + envelope.aboveSustain;
    envelope.aboveSustain *= envelope.decayStep;
  } else {
    envelope.level *= envelope.releaseStep;
    int64_t intoTail = frame - envelope.heldFrames;
    int64_t fadeFrames = envelope.tailFrames / 3;
    int64_t fadeStart = envelope.tailFrames - fadeFrames;
    if (intoTail >= fadeStart) {
      return envelope.level * (float)(envelope.tailFrames - intoTail) / (float)fadeFrames;
    }
  }
  return envelope.level;
}

// One oscillator of a tone: additive from a per-note wavetable, or two-operator FM.
void RenderVoice(MixPair& mix, const Instrument& instrument, int64_t startFrame, int64_t heldFrames,
                 double fromHz, double toHz, float amplitude, Placement place, const float* table) {
  Envelope envelope = MakeEnvelope(instrument, heldFrames);
  int64_t frames = EnvelopeFrames(envelope);
  float gainLeft, gainRight;
  PanGains(place.pan, &gainLeft, &gainRight);
  double carrierPhase = 0.0;
  double modulatorPhase = 0.0;
  double vibratoPhase = 0.0;
  double vibratoDepth = instrument.vibratoCents * std::log(2.0) / 1200.0;
  double indexStep = std::exp(-1.0 / (std::max(instrument.fmIndexDecay, 1e-4f) * kSampleRate));
  double indexAbove = instrument.fmIndex - instrument.fmIndexFloor;
  double glideFrames = (double)std::max<int64_t>(1, heldFrames);
  bool gliding = fromHz != toHz;
  double glideLog = std::log(toHz / fromHz);
  std::vector<float> samples;
  samples.reserve((size_t)frames);
  for (int64_t i = 0; i < frames; i++) {
    float level = StepEnvelope(envelope, i);
    // Stop once the note has died away far below hearing (about -80 dB).
    bool fading = instrument.sustain == 0.0f || i >= envelope.heldFrames;
    if (fading && i > envelope.attackFrames && level < 1e-4f) break;
    double hz = fromHz;
    if (gliding) hz = fromHz * std::exp(glideLog * std::min(1.0, i / glideFrames));
    if (vibratoDepth > 0.0) {
      // The wobble fades in over the first third of a second, as a player would add it.
      double fadeIn = std::min(1.0, i / (0.35 * kSampleRate));
      hz *= 1.0 + vibratoDepth * fadeIn * Sine(vibratoPhase);
      vibratoPhase += instrument.vibratoRate / kSampleRate;
    }
    float value;
    if (instrument.fmIndex > 0.0f) {
      double index = instrument.fmIndexFloor + indexAbove;
      indexAbove *= indexStep;
      value = Sine(carrierPhase + index / (2.0 * kPi) * Sine(modulatorPhase));
      modulatorPhase += hz * instrument.fmRatio / kSampleRate;
      if (modulatorPhase >= 1.0) modulatorPhase -= 1.0;
    } else {
      value = ReadTable(table, carrierPhase);
    }
    carrierPhase += hz / kSampleRate;
    if (carrierPhase >= 1.0) carrierPhase -= 1.0;
    samples.push_back(value * level * amplitude);
  }
  AddSamples(mix, startFrame, samples, gainLeft, gainRight, place.send);
}

// The additive cycle of an instrument for a note, keeping only partials below 18 kHz.
void BuildWavetable(const Instrument& instrument, double topHz, float* table) {
  float sum = 0.0f;
  for (int h = 0; h < 8; h++) sum += std::fabs(instrument.harmonics[h]);
  if (sum <= 0.0f) sum = 1.0f;
  for (int i = 0; i <= kTableSize; i++) table[i] = 0.0f;
  for (int h = 0; h < 8; h++) {
    float amplitude = instrument.harmonics[h];
    if (amplitude == 0.0f || topHz * (h + 1) > 18000.0) continue;
    for (int i = 0; i <= kTableSize; i++) {
      table[i] += amplitude / sum * Sine((double)(h + 1) * i / kTableSize);
    }
  }
}

void RenderTone(MixPair& mix, const Instrument& instrument, int64_t startFrame, int64_t heldFrames,
                float fromMidi, float toMidi, float velocity, Placement place) {
  double fromHz = MidiToHz(fromMidi);
  double toHz = MidiToHz(toMidi);
  std::vector<float> table(kTableSize + 1);
  double wobble = std::pow(2.0, instrument.vibratoCents / 1200.0);
  double detune = std::pow(2.0, instrument.detuneCents / 2400.0);
  BuildWavetable(instrument, std::max(fromHz, toHz) * wobble * detune, table.data());
  float amplitude = velocity * instrument.level;
  if (instrument.detuneCents == 0.0f) {
    RenderVoice(mix, instrument, startFrame, heldFrames, fromHz, toHz, amplitude, place, table.data());
    return;
  }
  // Two voices a few cents apart, spread to each side, give a gentle chorus.
  Placement leftPlace = {place.pan - 0.45f, place.send};
  Placement rightPlace = {place.pan + 0.45f, place.send};
  RenderVoice(mix, instrument, startFrame, heldFrames, fromHz / detune, toHz / detune,
              amplitude * 0.6f, leftPlace, table.data());
  RenderVoice(mix, instrument, startFrame, heldFrames, fromHz * detune, toHz * detune,
              amplitude * 0.6f, rightPlace, table.data());
}

// A one-pole low-pass filter.
struct LowPass {
  float coefficient;
  float state;
};

LowPass MakeLowPass(double hz) {
  return {(float)(1.0 - std::exp(-2.0 * kPi * hz / kSampleRate)), 0.0f};
}

float RunLowPass(LowPass& filter, float input) {
  filter.state += filter.coefficient * (input - filter.state);
  return filter.state;
}

// A noise hit shaped by a band (high-pass then low-pass) and an attack-decay envelope.
void RenderNoiseHit(MixPair& mix, int64_t startFrame, double lowHz, double highHz, double attack,
                    double decay, double length, float amplitude, Placement place,
                    NoiseSource& noise) {
  float gainLeft, gainRight;
  PanGains(place.pan, &gainLeft, &gainRight);
  LowPass below = MakeLowPass(lowHz);
  LowPass above = MakeLowPass(highHz);
  LowPass above2 = MakeLowPass(highHz);
  int64_t frames = (int64_t)(length * kSampleRate);
  int64_t attackFrames = std::max<int64_t>(1, (int64_t)(attack * kSampleRate));
  float decayStep = (float)std::exp(-1.0 / (decay * kSampleRate));
  float level = 1.0f;
  for (int64_t i = 0; i < frames; i++) {
    float white = NextNoise(noise);
    float band = RunLowPass(above2, RunLowPass(above, white - RunLowPass(below, white)));
    float shape;
    if (i < attackFrames) {
      shape = (float)i / attackFrames;
    } else {
      level *= decayStep;
      shape = level;
    }
    float fade = std::min(1.0f, (float)(frames - i) / (frames * 0.25f));
    AddPlaced(mix, startFrame + i, band * shape * fade * amplitude, gainLeft, gainRight, place.send);
  }
}

// A soft kick: a sine whose pitch drops quickly from a knock to a low hum.
void RenderKick(MixPair& mix, int64_t startFrame, float amplitude, Placement place) {
  float gainLeft, gainRight;
  PanGains(place.pan, &gainLeft, &gainRight);
  int64_t frames = (int64_t)(0.42 * kSampleRate);
  double phase = 0.0;
  for (int64_t i = 0; i < frames; i++) {
    double t = (double)i / kSampleRate;
    double hz = 46.0 + 84.0 * std::exp(-t / 0.032);
    double level = std::exp(-t / 0.15) * std::min(1.0, t / 0.002);
    float fade = std::min(1.0f, (float)(frames - i) / (frames * 0.3f));
    AddPlaced(mix, startFrame + i, (float)(Sine(phase) * level) * fade * amplitude, gainLeft,
              gainRight, place.send);
    phase += hz / kSampleRate;
  }
}

// One comb filter of the room, with damping in its feedback.
struct Comb {
  std::vector<float> line;
  size_t position;
  float damped;
};

float RunComb(Comb& comb, float input, float feedback, float damp) {
  float out = comb.line[comb.position];
  comb.damped = out * (1.0f - damp) + comb.damped * damp;
  comb.line[comb.position] = input + comb.damped * feedback;
  comb.position = (comb.position + 1) % comb.line.size();
  return out;
}

struct AllPass {
  std::vector<float> line;
  size_t position;
};

float RunAllPass(AllPass& pass, float input) {
  float delayed = pass.line[pass.position];
  float out = delayed - input;
  pass.line[pass.position] = input + delayed * 0.5f;
  pass.position = (pass.position + 1) % pass.line.size();
  return out;
}

// One channel of the room: four parallel combs into two all-passes.
struct Room {
  Comb combs[4];
  AllPass passes[2];
};

Room MakeRoom(int spread) {
  static const int combLengths[4] = {1116, 1277, 1422, 1557};
  static const int passLengths[2] = {556, 341};
  Room room;
  for (int i = 0; i < 4; i++) room.combs[i] = {std::vector<float>(combLengths[i] + spread, 0.0f), 0, 0.0f};
  for (int i = 0; i < 2; i++) room.passes[i] = {std::vector<float>(passLengths[i] + spread, 0.0f), 0};
  return room;
}

float RunRoom(Room& room, float input, float feedback) {
  float sum = 0.0f;
  for (Comb& comb : room.combs) sum += RunComb(comb, input, feedback, 0.35f);
  for (AllPass& pass : room.passes) sum = RunAllPass(pass, sum);
  return sum;
}

}  // namespace

StereoMix MakeMix(int64_t frames, bool loops) {
  StereoMix mix;
  mix.left.assign((size_t)frames, 0.0f);
  mix.right.assign((size_t)frames, 0.0f);
  mix.loops = loops;
  return mix;
}

int64_t MixFrames(const StereoMix& mix) { return (int64_t)mix.left.size(); }

void AddToMix(StereoMix& mix, int64_t frame, float left, float right) {
  int64_t frames = MixFrames(mix);
  if (mix.loops) {
    frame %= frames;
    if (frame < 0) frame += frames;
  } else if (frame < 0 || frame >= frames) {
    return;
  }
  mix.left[(size_t)frame] += left;
  mix.right[(size_t)frame] += right;
}

void AddMix(StereoMix& into, const StereoMix& from, float gain) {
  for (size_t i = 0; i < into.left.size() && i < from.left.size(); i++) {
    into.left[i] += from.left[i] * gain;
    into.right[i] += from.right[i] * gain;
  }
}

void FadeOutMix(StereoMix& mix, int64_t frames) {
  int64_t total = MixFrames(mix);
  frames = std::min(frames, total);
  for (int64_t i = 0; i < frames; i++) {
    float gain = (float)(0.5 + 0.5 * std::cos(kPi * (double)(i + 1) / frames));
    size_t at = (size_t)(total - frames + i);
    mix.left[at] *= gain;
    mix.right[at] *= gain;
  }
}

void NormaliseMix(StereoMix& mix, float peak) {
  float largest = 0.0f;
  for (size_t i = 0; i < mix.left.size(); i++) {
    largest = std::max(largest, std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i])));
  }
  if (largest <= 0.0f) return;
  float scale = peak / largest;
  for (size_t i = 0; i < mix.left.size(); i++) {
    mix.left[i] *= scale;
    mix.right[i] *= scale;
  }
}

float NextNoise(NoiseSource& noise) {
  uint32_t x = noise.state;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  noise.state = x;
  return (float)((double)x / 2147483648.0 - 1.0);
}

MixPair MakeMixPair(int64_t frames, bool loops) {
  return {MakeMix(frames, loops), MakeMix(frames, loops)};
}

void PlayNote(MixPair& mix, const Instrument& instrument, int64_t startFrame, int64_t heldFrames,
              float midiNote, float velocity, Placement place) {
  RenderTone(mix, instrument, startFrame, heldFrames, midiNote, midiNote, velocity, place);
}

void PlayGlide(MixPair& mix, const Instrument& instrument, int64_t startFrame, int64_t heldFrames,
               float fromMidi, float toMidi, float velocity, Placement place) {
  RenderTone(mix, instrument, startFrame, heldFrames, fromMidi, toMidi, velocity, place);
}

void PlayDrum(MixPair& mix, DrumKind kind, int64_t startFrame, float velocity, Placement place,
              NoiseSource& noise) {
  switch (kind) {
    case kDrumKick:
      RenderKick(mix, startFrame, velocity, place);
      break;
    case kDrumHat:
      RenderNoiseHit(mix, startFrame, 7000.0, 16000.0, 0.0005, 0.022, 0.09, velocity, place, noise);
      break;
    case kDrumOpenHat:
      RenderNoiseHit(mix, startFrame, 6000.0, 15000.0, 0.001, 0.11, 0.35, velocity, place, noise);
      break;
    case kDrumShaker:
      RenderNoiseHit(mix, startFrame, 4000.0, 11000.0, 0.008, 0.04, 0.14, velocity, place, noise);
      break;
    case kDrumRim: {
      RenderNoiseHit(mix, startFrame, 1200.0, 5000.0, 0.001, 0.07, 0.22, velocity, place, noise);
      Instrument body = {{1.0f}, 0, 0, 0, 0, 0.001f, 0.04f, 0.0f, 0.03f, 0, 0, 0, 0.5f};
      PlayNote(mix, body, startFrame, (int64_t)(0.1 * kSampleRate), 57.0f, velocity, place);
      break;
    }
    case kDrumCymbal:
      RenderNoiseHit(mix, startFrame, 5000.0, 14000.0, 0.004, 0.55, 2.2, velocity, place, noise);
      break;
    case kDrumKindCount:
      break;
  }
}

void PlayWhoosh(MixPair& mix, int64_t startFrame, int64_t frames, float fromHz, float toHz,
                float velocity, Placement place, NoiseSource& noise) {
  float gainLeft, gainRight;
  PanGains(place.pan, &gainLeft, &gainRight);
  // A state-variable band-pass whose centre moves along the sweep.
  float low = 0.0f, band = 0.0f;
  for (int64_t i = 0; i < frames; i++) {
    double x = (double)i / frames;
    double hz = fromHz * std::pow((double)toHz / fromHz, x);
    float f = (float)(2.0 * std::sin(kPi * hz / kSampleRate));
    float input = NextNoise(noise);
    low += f * band;
    float high = input - low - 0.4f * band;
    band += f * high;
    float shape = (float)std::sin(kPi * x);
    AddPlaced(mix, startFrame + i, band * shape * shape * velocity, gainLeft, gainRight, place.send);
  }
}

StereoMix FinishMix(MixPair& mix, float roomSize, float amount) {
  StereoMix out = mix.dry;
  int64_t frames = MixFrames(mix.wet);
  Room left = MakeRoom(0);
  Room right = MakeRoom(23);
  // A looping piece runs the room over the loop twice and keeps the second pass: the room then
  // already holds the ring of the loop's end when the start comes round again.
  int64_t passes = mix.wet.loops ? 2 : 1;
  float scale = amount * 0.25f;
  for (int64_t i = 0; i < frames * passes; i++) {
    size_t at = (size_t)(i % frames);
    float wetLeft = RunRoom(left, mix.wet.left[at], roomSize);
    float wetRight = RunRoom(right, mix.wet.right[at], roomSize);
    if (i < frames * (passes - 1)) continue;
    out.left[at] += wetLeft * scale;
    out.right[at] += wetRight * scale;
  }
  return out;
}
