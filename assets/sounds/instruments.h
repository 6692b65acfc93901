// instruments.h: the instruments that the game's music and effects are played on.
#pragma once
#include "synth.h"

extern const Instrument kSoftPad;        // warm chorused chords with a slow swell
extern const Instrument kMarimba;        // wooden mallet with a bright knock
extern const Instrument kElectricPiano;  // soft FM keys
extern const Instrument kBell;           // clear inharmonic bell
extern const Instrument kMusicBox;       // small high chime
extern const Instrument kHarp;           // plucked strings
extern const Instrument kSoftBass;       // round sine bass
extern const Instrument kPluckBass;      // short bass with a little edge
extern const Instrument kFlute;          // breathy sine lead with vibrato
extern const Instrument kSoftLead;       // hollow square-ish lead
extern const Instrument kBrass;          // bright fanfare brass
