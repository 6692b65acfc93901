// music_menu.cpp: the two menu tracks: calm, warm and unhurried.
#include <cassert>

#include "instruments.h"
#include "score.h"
#include "sounds.h"

namespace {

constexpr float kMusicPeak = 0.7f;  // headroom for the codec and for effects mixed on top

}  // namespace

// F major at 84 beats a minute (7875 frames a sixteenth), 8 bars: electric piano broken chords
// under a pad, a round bass and a slow flute tune that settles on C over C, the dominant, so the
// loop leans back into F.
StereoMix RenderMenuMusicCalm() {
  Song song = MakeSong(7875, 16, 8, true, 0);
  static const char* const chords[16] = {
      "F2 F3 A3 C4 E4", "F2 F3 A3 C4 E4", "A2 G3 A3 C4 E4", "A2 G3 A3 C4 E4",          // 1-2
      "Bb2 F3 A3 Bb3 D4", "Bb2 F3 A3 Bb3 D4", "G2 F3 G3 Bb3 D4", "C3 E3 G3 Bb3 C4",    // 3-4
      "F2 F3 A3 C4 E4", "F2 F3 A3 C4 E4", "D2 F3 A3 C4 D4", "D2 F3 A3 C4 D4",          // 5-6
      "Bb2 F3 A3 Bb3 D4", "Bb2 F3 A3 Bb3 D4", "C3 F3 G3 C4 F4", "C3 E3 G3 C4 E4",      // 7-8
  };
  Progression progression = {chords, 16, 8};

  PlayPad(song, kSoftPad, progression, 0.6f, {0.0f, 0.6f});
  static const int broken[8] = {0, 2, 1, 3, 4, 3, 2, 1};
  PlayArpeggio(song, kElectricPiano, progression, broken, 8, 2, 3.0f, 0.42f, {0.25f, 0.45f});
  static const BassHit bass[2] = {{0, 0, 5.5f}, {6, 7, 2.0f}};
  PlayBass(song, kSoftBass, progression, bass, 2, 0.6f, {0.0f, 0.1f});
  PlayDrumRow(song, "..s...s...s...s.", 0, 8, 0.035f, {0.4f, 0.3f});

  int end = PlayLine(song, kFlute, 0,
                     "A4:4 C5:4 E5:6 D5:2 | C5:8 r:2 A4:2 C5:2 D5:2 |"
                     "D5:6 C5:2 Bb4:4 A4:4 | Bb4:6 A4:2 G4:8 |"
                     "A4:4 C5:4 F5:6 E5:2 | F5:6 E5:2 D5:4 C5:4 |"
                     "D5:4 F5:4 A5:6 G5:2 | G5:4 F5:4 E5:8",
                     0.7f, {-0.15f, 0.55f}, 0.92f);
  assert(end == 8 * 16);
  return FinishSong(song, 0.84f, 0.7f, kMusicPeak);
}

// D major waltz at 90 beats a minute (7350 frames a sixteenth, 12 a bar), 16 bars: harp broken
// chords and an oom-pah-pah of bass and soft keys, a flute tune doubled by a music box an octave
// above. The tune comes home to D in bar 15 and turns on A7 for the way round.
StereoMix RenderMenuMusicWaltz() {
  Song song = MakeSong(7350, 12, 16, true, 0);
  static const char* const chords[16] = {
      "D2 F#3 A3 D4 F#4", "B2 F#3 B3 D4 F#4", "G2 G3 B3 D4 G4", "A2 E3 A3 C#4 E4",     // 1-4
      "D2 F#3 A3 D4 F#4", "F#2 F#3 A3 C#4 F#4", "G2 G3 B3 D4 G4", "A2 E3 A3 C#4 E4",   // 5-8
      "B2 F#3 B3 D4 F#4", "G2 G3 B3 D4 G4", "D2 F#3 A3 D4 F#4", "A2 E3 A3 C#4 E4",     // 9-12
      "G2 G3 B3 D4 G4", "A2 E3 A3 C#4 E4", "D2 F#3 A3 D4 F#4", "A2 G3 A3 C#4 E4",      // 13-16
  };
  Progression progression = {chords, 16, 12};

  PlayPad(song, kSoftPad, progression, 0.45f, {0.0f, 0.6f});
  static const int broken[6] = {0, 1, 2, 3, 2, 1};
  PlayArpeggio(song, kHarp, progression, broken, 6, 2, 3.0f, 0.5f, {0.3f, 0.45f});
  static const BassHit bass[1] = {{0, 0, 4.0f}};
  PlayBass(song, kSoftBass, progression, bass, 1, 0.65f, {0.0f, 0.1f});
  PlayStabs(song, kElectricPiano, progression, "....x...x...", 1.5f, 0.16f, {-0.3f, 0.4f});

  const char* tune =
      "F#5:8 A5:4 | B5:8 A5:2 F#5:2 | G5:8 D5:4 | E5:12 |"
      "F#5:8 A5:4 | C#6:8 A5:4 | B5:6 A5:2 G5:4 | A5:12 |"
      "D6:8 C#6:2 B5:2 | B5:8 A5:2 G5:2 | A5:8 F#5:2 D5:2 | E5:8 r:4 |"
      "D5:4 G5:4 B5:4 | C#6:6 B5:2 A5:4 | D6:12 | A5:4 G5:4 E5:4";
  int end = PlayLineShifted(song, kFlute, 0, tune, -12.0f, 0.75f, {-0.15f, 0.5f}, 0.92f);
  PlayLine(song, kMusicBox, 0, tune, 0.3f, {0.2f, 0.6f}, 0.9f);
  assert(end == 16 * 12);
  return FinishSong(song, 0.84f, 0.7f, kMusicPeak);
}
