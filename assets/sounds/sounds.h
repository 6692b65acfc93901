// sounds.h: every music track and effect of the game, each rendered to a finished stereo mix.
#pragma once
#include "synth.h"

// Music (sound/b0.ogg .. b4.ogg). The four looping tracks are a whole number of bars long and
// wrap their ringing tails into their starts.
StereoMix RenderPlayMusicMinor();  // track 0: play music, A minor, driving and light
StereoMix RenderMenuMusicCalm();   // track 1: menu music, F major, calm keys
StereoMix RenderGoalTune();        // track 2: the goal fanfare, C major, plays once
StereoMix RenderPlayMusicMajor();  // track 3: play music, G major, bright and steady
StereoMix RenderMenuMusicWaltz();  // track 4: menu music, D major waltz

// Effects (sound/e0.ogg .. e4.ogg), each well under half a second.
StereoMix RenderCursorTick();  // 0: a cursor moves
StereoMix RenderConfirm();     // 1: a choice is taken
StereoMix RenderCancel();      // 2: back, or a refusal
StereoMix RenderMenuOpen();    // 3: a menu opens
StereoMix RenderMenuClose();   // 4: a menu closes
