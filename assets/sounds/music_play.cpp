// music_play.cpp: the two play tracks: steady, light grooves to think along to.
#include <cassert>

#include "instruments.h"
#include "score.h"
#include "sounds.h"

namespace {

constexpr float kMusicPeak = 0.7f;  // headroom for the codec and for effects mixed on top

}  // namespace

// A minor at 126 beats a minute (5250 frames a sixteenth), 16 bars: a marimba ostinato over a
// four-to-the-floor pulse; a bell motif for four bars, then the tune, which ends on the leading
// tone over E so that the loop falls back home to A minor.
StereoMix RenderPlayMusicMinor() {
  Song song = MakeSong(5250, 16, 16, true, 0);
  static const char* const chords[32] = {
      "A2 A3 C4 E4 G4", "A2 A3 C4 E4 G4", "F2 F3 A3 C4 E4", "F2 F3 A3 C4 E4",  // 1-2
      "C3 G3 C4 E4 G4", "C3 G3 C4 E4 G4", "G2 G3 B3 D4 G4", "G2 G3 B3 D4 G4",  // 3-4
      "A2 A3 C4 E4 G4", "A2 A3 C4 E4 G4", "F2 F3 A3 C4 E4", "F2 F3 A3 C4 E4",  // 5-6
      "C3 G3 C4 E4 G4", "C3 G3 C4 E4 G4", "G2 G3 B3 D4 G4", "G2 G3 B3 D4 G4",  // 7-8
      "D2 F3 A3 C4 D4", "D2 F3 A3 C4 D4", "A2 A3 C4 E4 G4", "A2 A3 C4 E4 G4",  // 9-10
      "F2 F3 A3 C4 E4", "F2 F3 A3 C4 E4", "E2 E3 A3 B3 E4", "E2 E3 G#3 B3 E4", // 11-12
      "A2 A3 C4 E4 G4", "A2 A3 C4 E4 G4", "F2 F3 A3 C4 E4", "F2 F3 A3 C4 E4",  // 13-14
      "D2 F3 A3 C4 D4", "D2 F3 A3 C4 D4", "E2 E3 A3 B3 E4", "E2 E3 G#3 B3 E4", // 15-16
  };
  Progression progression = {chords, 32, 8};

  PlayPad(song, kSoftPad, progression, 0.55f, {0.0f, 0.45f});
  static const int ostinato[8] = {4, 6, 5, 7, 6, 8, 7, 6};
  PlayArpeggio(song, kMarimba, progression, ostinato, 8, 1, 1.5f, 0.42f, {0.35f, 0.25f});
  static const BassHit bass[4] = {{0, 0, 1.6f}, {2, 0, 1.6f}, {4, 12, 1.6f}, {6, 0, 1.6f}};
  PlayBass(song, kPluckBass, progression, bass, 4, 0.8f, {0.0f, 0.05f});

  PlayDrumRow(song, "K...k...K...k...", 0, 16, 0.5f, {0.0f, 0.0f});
  PlayDrumRow(song, "..h...h...h...H.", 0, 16, 0.16f, {0.25f, 0.1f});
  PlayDrumRow(song, ".s.s.s.s.s.s.s.s", 0, 16, 0.05f, {-0.35f, 0.1f});
  PlayDrumRow(song, "....r.......r...", 4, 16, 0.12f, {-0.1f, 0.3f});

  PlayLine(song, kBell, 0,
           "r:8 E6:2 C6:2 A5:4 | r:8 E6:2 C6:2 A5:4 | r:8 G6:2 E6:2 C6:4 | r:8 D6:2 B5:2 G5:4",
           0.5f, {-0.3f, 0.5f}, 0.9f);
  int end = PlayLine(song, kSoftLead, 64,
           "A4:3 C5:3 E5:2 D5:2 C5:2 B4:2 C5:2 | A4:6 G4:2 A4:2 C5:2 E5:4 |"
           "G5:3 E5:3 C5:2 D5:2 E5:2 G5:4 | D5:6 B4:2 G4:4 r:4 |"
           "F5:3 E5:3 D5:2 C5:2 D5:2 F5:4 | E5:6 C5:2 A4:4 r:4 |"
           "A5:3 G5:3 F5:2 E5:2 F5:2 A5:4 | A5:4 B5:2 A5:2 G#5:4 E5:4 |"
           "A4:3 C5:3 E5:2 A5:4 G5:2 E5:2 | F5:6 E5:2 C5:4 A4:4 |"
           "D5:3 F5:3 A5:2 G5:2 F5:2 E5:2 D5:2 | E5:4 D5:2 C5:2 B4:4 G#4:4",
           0.75f, {-0.1f, 0.35f}, 0.85f);
  assert(end == 16 * 16);
  return FinishSong(song, 0.78f, 0.5f, kMusicPeak);
}

// G major at 108 beats a minute (6125 frames a sixteenth), 12 bars: a flute tune over marimba,
// off-beat keys and a light shuffle of shaker and rim. Two phrases, the second home on G, then a
// bridge that climbs to D and hands back to the start.
StereoMix RenderPlayMusicMajor() {
  Song song = MakeSong(6125, 16, 12, true, 0);
  static const char* const chords[24] = {
      "G2 G3 B3 D4 G4", "G2 G3 B3 D4 G4", "E2 G3 B3 D4 E4", "E2 G3 B3 D4 E4",      // 1-2
      "C3 G3 B3 C4 E4", "C3 G3 B3 C4 E4", "D2 F#3 A3 D4 F#4", "D2 F#3 A3 D4 F#4",  // 3-4
      "G2 G3 B3 D4 G4", "G2 G3 B3 D4 G4", "E2 G3 B3 D4 E4", "E2 G3 B3 D4 E4",      // 5-6
      "A2 G3 A3 C4 E4", "D2 F#3 A3 C4 D4", "G2 G3 B3 D4 G4", "G2 G3 B3 D4 G4",     // 7-8
      "C3 G3 B3 C4 E4", "C3 G3 B3 C4 E4", "B2 F#3 A3 B3 D4", "B2 F#3 A3 B3 D4",    // 9-10
      "A2 G3 A3 C4 E4", "A2 G3 A3 C4 E4", "D2 G3 A3 D4 G4", "D2 F#3 A3 D4 F#4",    // 11-12
  };
  Progression progression = {chords, 24, 8};

  PlayPad(song, kSoftPad, progression, 0.4f, {0.0f, 0.5f});
  PlayStabs(song, kElectricPiano, progression, "..x...x.", 1.2f, 0.32f, {-0.3f, 0.3f});
  static const int broken[8] = {4, 5, 6, 7, 8, 7, 6, 5};
  PlayArpeggio(song, kMarimba, progression, broken, 8, 2, 2.0f, 0.4f, {0.35f, 0.3f});
  static const BassHit bass[4] = {{0, 0, 2.5f}, {3, 0, 1.0f}, {4, 7, 2.5f}, {6, 12, 1.5f}};
  PlayBass(song, kSoftBass, progression, bass, 4, 0.7f, {0.0f, 0.05f});

  PlayDrumRow(song, "K.......k.k.....", 0, 12, 0.5f, {0.0f, 0.0f});
  PlayDrumRow(song, "sSssSsssSsssSsss", 0, 12, 0.06f, {0.3f, 0.1f});
  PlayDrumRow(song, "....R.......R..r", 0, 12, 0.12f, {-0.15f, 0.3f});
  PlayDrumRow(song, "..h...h...h...h.", 0, 12, 0.1f, {-0.3f, 0.1f});

  const char* tune =
      "B4:2 D5:2 G5:4 F#5:2 E5:2 D5:4 | E5:2 G5:2 B5:4 A5:2 G5:2 E5:4 |"
      "E5:4 D5:2 C5:2 B4:4 G4:4 | A4:6 B4:2 A4:4 r:4 |"
      "B4:2 D5:2 G5:4 F#5:2 G5:2 A5:4 | B5:4 A5:2 G5:2 E5:4 D5:4 |"
      "C5:2 E5:2 A5:4 F#5:2 E5:2 D5:2 C5:2 | B4:4 D5:4 G5:8 |"
      "E5:2 G5:2 B5:4 A5:2 G5:2 E5:4 | D5:2 F#5:2 A5:4 B5:2 A5:2 F#5:4 |"
      "E5:2 C5:2 A4:4 C5:2 E5:2 G5:4 | F#5:6 E5:2 D5:4 A4:4";
  int end = PlayLine(song, kFlute, 0, tune, 0.8f, {-0.1f, 0.4f}, 0.9f);
  PlayLineShifted(song, kMusicBox, 0, tune, 12.0f, 0.16f, {0.2f, 0.5f}, 0.9f);
  assert(end == 12 * 16);
  return FinishSong(song, 0.8f, 0.5f, kMusicPeak);
}
