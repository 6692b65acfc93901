// score.cpp: note lines, chord parts and drum rows laid onto a song's step grid.
#include "score.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Stops the generator on a malformed score: a typo must fail the build, not make a wrong note.
[[noreturn]] void ScoreError(const char* what, const char* at) {
  std::fprintf(stderr, "sound generator: %s at \"%.20s\"\n", what, at);
  std::exit(1);
}

// Bar marks and newlines count as spaces and carry no time; a tab is not skipped, so it fails as
// unexpected text.
const char* SkipSpaces(const char* text) {
  while (*text == ' ' || *text == '|' || *text == '\n') text++;
  return text;
}

// Reads a note name such as "C#4" or "Bb3" into a MIDI note number (C4 = 60).
float ReadNote(const char** cursor) {
  static const int letterSemitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char* text = *cursor;
  if (*text < 'A' || *text > 'G') ScoreError("expected a note", text);
  int semitone = letterSemitones[*text - 'A'];
  text++;
  // One accidental only: in "C##4" the second '#' is not a digit and fails as a missing octave.
  if (*text == '#') {
    semitone++;
    text++;
  } else if (*text == 'b') {
    semitone--;
    text++;
  }
  if (!std::isdigit((unsigned char)*text)) ScoreError("expected an octave", text);
  int octave = 0;
  while (std::isdigit((unsigned char)*text)) octave = octave * 10 + (*text++ - '0');
  *cursor = text;
  // C4 gives 12*5+0 = 60 and A4 gives 69; "Cb4" gives 59, the same as B3.
  return (float)(12 * (octave + 1) + semitone);
}

// Reads ":n" (a length in steps, possibly fractional) or nothing (one step).
float ReadLength(const char** cursor) {
  const char* text = *cursor;
  if (*text != ':') return 1.0f;
  char* end = nullptr;
  // strtof takes fractions such as ":0.5"; no number, zero or a negative length stops the
  // generator.
  float length = std::strtof(text + 1, &end);
  if (end == text + 1 || length <= 0.0f) ScoreError("expected a length", text);
  *cursor = end;
  return length;
}

int64_t HeldFrames(const Song& song, float steps, float gate) {
  // Rounds to the nearest frame: 5512 frames a step, 2 steps and gate 0.9 give 9921.6, so 9922.
  return (int64_t)std::lround(song.stepFrames * steps * gate);
}

}  // namespace

Song MakeSong(int64_t stepFrames, int stepsPerBar, int bars, bool loops, int64_t tailFrames) {
  // With 5000 frames a step, 16 steps and 4 bars, a loop is 320000 frames and a one-shot with a
  // 44100 tail is 364100; the fixed noise seed repeats the drums.
  int64_t frames = stepFrames * stepsPerBar * bars + (loops ? 0 : tailFrames);
  Song song = {MakeMixPair(frames, loops), stepFrames, stepsPerBar, bars, {0x2545F491u}};
  return song;
}

int64_t StepFrame(const Song& song, double step) { return (int64_t)std::llround(step * song.stepFrames); }

int PlayLine(Song& song, const Instrument& instrument, int startStep, const char* line,
             float velocity, Placement place, float gate) {
  return PlayLineShifted(song, instrument, startStep, line, 0.0f, velocity, place, gate);
}

int PlayLineShifted(Song& song, const Instrument& instrument, int startStep, const char* line,
                    float semitones, float velocity, Placement place, float gate) {
  double step = startStep;
  const char* text = SkipSpaces(line);
  while (*text) {
    // Up to eight notes a chord; a ninth stops the generator before it is stored.
    float notes[8];
    int noteCount = 0;
    bool rest = false;
    if (*text == 'r') {
      rest = true;
      text++;
    } else if (*text == '[') {
      text = SkipSpaces(text + 1);
      // The length goes after the bracket: in "[C4 E4:2]" the ':' is neither a space nor a note,
      // so ReadNote fails.
      while (*text && *text != ']') {
        if (noteCount == 8) ScoreError("too many notes in a chord", text);
        notes[noteCount++] = ReadNote(&text);
        text = SkipSpaces(text);
      }
      if (*text != ']') ScoreError("unclosed chord", line);
      text++;
    } else {
      notes[noteCount++] = ReadNote(&text);
    }
    float length = ReadLength(&text);
    // A token must end at a space, bar mark, newline or the end, so "C4x" fails here.
    if (*text && *text != ' ' && *text != '|' && *text != '\n') ScoreError("unexpected text", text);
    // A rest only advances the step.
    if (!rest) {
      for (int i = 0; i < noteCount; i++) {
        // Every note of a chord starts on the same frame and is held the same length.
        PlayNote(song.mix, instrument, StepFrame(song, step), HeldFrames(song, length, gate),
                 notes[i] + semitones, velocity, place);
      }
    }
    step += length;
    text = SkipSpaces(text);
  }
  // Rounded half away from zero: a line from step 16 lasting 7.5 steps returns 24.
  return (int)std::lround(step);
}

// The first note is the bass; a bass alone fails, so the `% chord.toneCount` in PlayArpeggio never
// divides by zero.
Chord ParseChord(const char* text) {
  Chord chord = {};
  const char* cursor = SkipSpaces(text);
  chord.bass = ReadNote(&cursor);
  cursor = SkipSpaces(cursor);
  while (*cursor) {
    if (chord.toneCount == 8) ScoreError("too many chord tones", cursor);
    chord.tones[chord.toneCount++] = ReadNote(&cursor);
    cursor = SkipSpaces(cursor);
  }
  if (chord.toneCount == 0) ScoreError("a chord needs tones", text);
  return chord;
}

void PlayPad(Song& song, const Instrument& instrument, const Progression& progression,
             float velocity, Placement place) {
  int slot = 0;
  while (slot < progression.count) {
    // Slots with exactly equal strings merge into one held chord, so two equal slots of 16 steps
    // sound as one chord held 32; spacing differences prevent a merge.
    int runEnd = slot + 1;
    while (runEnd < progression.count &&
           std::strcmp(progression.chords[runEnd], progression.chords[slot]) == 0) {
      runEnd++;
    }
    Chord chord = ParseChord(progression.chords[slot]);
    int64_t start = StepFrame(song, slot * progression.slotSteps);
    // Held 97% of the run, so the release begins just before the next chord.
    int64_t held = HeldFrames(song, (float)((runEnd - slot) * progression.slotSteps), 0.97f);
    for (int i = 0; i < chord.toneCount; i++) {
      PlayNote(song.mix, instrument, start, held, chord.tones[i], velocity, place);
    }
    slot = runEnd;
  }
}

void PlayArpeggio(Song& song, const Instrument& instrument, const Progression& progression,
                  const int* pattern, int patternLength, int everySteps, float holdSteps,
                  float velocity, Placement place) {
  int totalSteps = progression.count * progression.slotSteps;
  int count = 0;
  // `count` advances on rests too, so each pattern entry stays tied to its step; the chord is the
  // one whose slot holds that step.
  for (int step = 0; step < totalSteps; step += everySteps, count++) {
    int entry = pattern[count % patternLength];
    if (entry < 0) continue;
    Chord chord = ParseChord(progression.chords[step / progression.slotSteps]);
    // Entries past the top climb an octave: with tones 60, 64 and 67, entry 4 gives tones[1] + 12
    // = 76.
    float note = chord.tones[entry % chord.toneCount] + 12.0f * (float)(entry / chord.toneCount);
    // Notes on the beat lean a little harder than those between.
    float accent = (step % 4 == 0) ? 1.0f : 0.82f;
    PlayNote(song.mix, instrument, StepFrame(song, step), HeldFrames(song, holdSteps, 1.0f), note,
             velocity * accent, place);
  }
}

void PlayStabs(Song& song, const Instrument& instrument, const Progression& progression,
               const char* rhythm, float holdSteps, float velocity, Placement place) {
  int rhythmLength = (int)std::strlen(rhythm);
  for (int slot = 0; slot < progression.count; slot++) {
    Chord chord = ParseChord(progression.chords[slot]);
    // Rhythm characters past the slot length are ignored, and a shorter rhythm leaves the rest of
    // the slot silent.
    for (int i = 0; i < progression.slotSteps && i < rhythmLength; i++) {
      if (rhythm[i] != 'x') continue;
      int64_t start = StepFrame(song, slot * progression.slotSteps + i);
      for (int t = 0; t < chord.toneCount; t++) {
        PlayNote(song.mix, instrument, start, HeldFrames(song, holdSteps, 1.0f), chord.tones[t],
                 velocity, place);
      }
    }
  }
}

void PlayBass(Song& song, const Instrument& instrument, const Progression& progression,
              const BassHit* pattern, int hitCount, float velocity, Placement place) {
  for (int slot = 0; slot < progression.count; slot++) {
    Chord chord = ParseChord(progression.chords[slot]);
    for (int i = 0; i < hitCount; i++) {
      // A hit at or past the slot length is dropped, not carried into the next chord.
      if (pattern[i].step >= progression.slotSteps) continue;
      int step = slot * progression.slotSteps + pattern[i].step;
      // Root plus offset, held 90% of its steps: bass A2 (45) and 7 semitones give 52.
      PlayNote(song.mix, instrument, StepFrame(song, step), HeldFrames(song, pattern[i].steps, 0.9f),
               chord.bass + (float)pattern[i].semitones, velocity, place);
    }
  }
}

void PlayDrumRow(Song& song, const char* row, int firstBar, int lastBar, float velocity,
                 Placement place) {
  int length = (int)std::strlen(row);
  for (int bar = firstBar; bar < lastBar; bar++) {
    // Characters past the bar are ignored, and a short row leaves the rest of the bar silent.
    for (int i = 0; i < length && i < song.stepsPerBar; i++) {
      char mark = row[i];
      if (mark == '.') continue;
      float strength = std::isupper((unsigned char)mark) ? 1.0f : 0.7f;
      // The default branch never returns, so PlayDrum only ever gets one of the six kinds.
      DrumKind kind = kDrumKindCount;
      switch (std::tolower((unsigned char)mark)) {
        case 'k': kind = kDrumKick; break;
        case 'h': kind = kDrumHat; break;
        case 'o': kind = kDrumOpenHat; break;
        case 's': kind = kDrumShaker; break;
        case 'r': kind = kDrumRim; break;
        case 'c': kind = kDrumCymbal; break;
        default: ScoreError("unknown drum", row + i);
      }
      // Every noise-based hit draws from the song's one noise source, so the sound depends on the
      // order of all drum calls.
      PlayDrum(song.mix, kind, StepFrame(song, bar * song.stepsPerBar + i), velocity * strength,
               place, song.noise);
    }
  }
}

StereoMix FinishSong(Song& song, float roomSize, float reverbAmount, float peak) {
  StereoMix out = FinishMix(song.mix, roomSize, reverbAmount);
  // A piece that plays once ends in silence, whatever still rings at its last frame.
  if (!out.loops) FadeOutMix(out, kSampleRate / 4);
  NormaliseMix(out, peak);
  return out;
}
