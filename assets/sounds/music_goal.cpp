// music_goal.cpp: the goal fanfare, played once when the player reaches the goal.
#include <cassert>

#include "instruments.h"
#include "score.h"
#include "sounds.h"

// C major at 135 beats a minute (4900 frames a sixteenth): a brass call climbing the C chord,
// then A and B over F and G up to a held top C over C, with a cymbal and a bell sparkle; about
// 3.9 seconds with its ring.
StereoMix RenderGoalTune() {
  Song song = MakeSong(4900, 16, 2, false, 13230);
  int end = PlayLine(song, kBrass, 0, "G4:2 C5:2 E5:2 G5:4 A5:2 B5:2 C6:14", 1.0f,
                     {-0.05f, 0.35f}, 0.92f);
  assert(end == 28);
  PlayLine(song, kBrass, 0, "E4:2 G4:2 C5:2 E5:4 F5:2 G5:2 E5:14", 0.55f, {0.2f, 0.35f}, 0.92f);
  PlayLine(song, kSoftPad, 0, "[C4 E4 G4]:10 [C4 F4 A4]:2 [D4 G4 B4]:2 [C4 E4 G4 C5]:14", 0.9f,
           {0.0f, 0.5f}, 1.0f);
  PlayLine(song, kSoftBass, 0, "C3:2 C3:2 C3:2 C3:4 F2:2 G2:2 C2:14", 0.5f, {0.0f, 0.1f}, 0.9f);
  PlayLine(song, kBell, 14, "C6:0.5 E6:0.5 G6:0.5 C7:4", 0.45f, {0.35f, 0.6f}, 1.0f);
  PlayDrumRow(song, "K.k.k.....k.K...", 0, 1, 0.55f, {0.0f, 0.1f});
  PlayDrumRow(song, "..............C.", 0, 1, 0.25f, {0.1f, 0.4f});
  return FinishSong(song, 0.8f, 0.6f, 0.7f);
}
