// score.h: a small step sequencer over the synthesiser: note lines, chord parts and drum rows.
#pragma once
#include <cstdint>

#include "synth.h"

// A piece on a grid of steps (usually sixteenths). A looping piece is exactly `bars` long; a
// piece that plays once gets `tailFrames` of room after its last bar for the ring to die away.
struct Song {
  MixPair mix;
  int64_t stepFrames;
  int stepsPerBar;
  int bars;
  NoiseSource noise;
};

Song MakeSong(int64_t stepFrames, int stepsPerBar, int bars, bool loops, int64_t tailFrames);
int64_t StepFrame(const Song& song, double step);

// Plays a line of notes from `startStep`. Tokens, separated by spaces:
//   C5:2        a note (letter, optional # or b, octave) held for 2 steps (":n" may be left off: 1)
//   r:2         a rest of 2 steps
//   [C4 E4]:8   notes struck together
//   |           a bar mark, for the reader only
// Each note sounds for `gate` of its steps before its release. Returns the step after the line.
int PlayLine(Song& song, const Instrument& instrument, int startStep, const char* line,
             float velocity, Placement place, float gate);
// The same, every note moved by `semitones` (a doubling an octave away).
int PlayLineShifted(Song& song, const Instrument& instrument, int startStep, const char* line,
                    float semitones, float velocity, Placement place, float gate);

// A chord for a stretch of steps: "A2 A3 C4 E4 G4" is a bass root (the first note) and the
// notes that the chord parts voice (the rest).
struct Chord {
  float bass;
  float tones[8];
  int toneCount;
};
Chord ParseChord(const char* text);

// A chord part over a progression of `count` chords, each lasting `slotSteps`.
struct Progression {
  const char* const* chords;
  int count;
  int slotSteps;
};

// Held chords, each kept across repeats of the same chord.
void PlayPad(Song& song, const Instrument& instrument, const Progression& progression,
             float velocity, Placement place);
// Broken chords: every `everySteps` the next entry of `pattern` picks a chord tone (counting on
// past the top into higher octaves); -1 is a rest. Each note is held `holdSteps`.
void PlayArpeggio(Song& song, const Instrument& instrument, const Progression& progression,
                  const int* pattern, int patternLength, int everySteps, float holdSteps,
                  float velocity, Placement place);

// Whole chords struck where `rhythm` (one character a step, repeated in every chord) has an 'x',
// each held `holdSteps`.
void PlayStabs(Song& song, const Instrument& instrument, const Progression& progression,
               const char* rhythm, float holdSteps, float velocity, Placement place);

// One bass note of a pattern that repeats in every chord: at `step` into the chord, the root
// moved by `semitones`, for `steps`.
struct BassHit {
  int step;
  int semitones;
  float steps;
};
void PlayBass(Song& song, const Instrument& instrument, const Progression& progression,
              const BassHit* pattern, int hitCount, float velocity, Placement place);

// A drum row for bars [firstBar, lastBar): one character a step, repeated every bar:
// k kick, h hat, o open hat, s shaker, r rim, c cymbal, '.' nothing; upper case is accented.
void PlayDrumRow(Song& song, const char* row, int firstBar, int lastBar, float velocity,
                 Placement place);

StereoMix FinishSong(Song& song, float roomSize, float reverbAmount, float peak);
