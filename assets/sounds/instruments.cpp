// instruments.cpp: the settings of every instrument (see Instrument in synth.h for the fields).
#include "instruments.h"

// clang-format off
//                                    harmonics 1..8                         fm: ratio index floor decay  attack decay sustain release  vibrato cents rate  detune  level
const Instrument kSoftPad       = {{1, 0.5f, 0.33f, 0.2f, 0.12f, 0.07f, 0.04f, 0.02f}, 0, 0, 0, 0,           0.5f, 1.6f, 0.75f, 0.9f,    0, 0,               12,     0.10f};
// Only the fundamental is listed, so its colour comes from the FM columns (ratio 4, index 1.3);
// with sustain 0 the note dies out over its 0.3 decay however long it is held.
const Instrument kMarimba       = {{1},                                                4, 1.3f, 0, 0.025f,   0.002f, 0.3f, 0, 0.06f,     0, 0,               0,      0.32f};
// Unlike the marimba, a sustain of 0.12 keeps a held note faintly sounding, and a detune of 5
// thickens it.
const Instrument kElectricPiano = {{1},                                                1, 1.8f, 0.25f, 0.35f, 0.003f, 1.1f, 0.12f, 0.35f, 0, 0,               5,      0.26f};
// The FM ratio of 3.5 is not a whole number, unlike every other FM row here.
const Instrument kBell          = {{1},                                                3.5f, 2.2f, 0, 0.45f, 0.001f, 0.9f, 0, 0.4f,      0, 0,               0,      0.16f};
const Instrument kMusicBox      = {{1},                                                4, 1.1f, 0, 0.12f,    0.001f, 1.0f, 0, 0.5f,      0, 0,               0,      0.24f};
// Harmonics are set directly with falling weights and the FM columns are all zero.
const Instrument kHarp          = {{1, 0.45f, 0.22f, 0.1f, 0.05f, 0.02f},              0, 0, 0, 0,           0.003f, 0.8f, 0, 0.35f,     0, 0,               0,      0.26f};
const Instrument kSoftBass      = {{1, 0.3f, 0.08f},                                   0, 0, 0, 0,           0.012f, 0.7f, 0.6f, 0.1f,   0, 0,               0,      0.5f};
const Instrument kPluckBass     = {{1, 0.5f, 0.22f, 0.1f, 0.04f},                      0, 0, 0, 0,           0.004f, 0.22f, 0.35f, 0.06f, 0, 0,              0,      0.42f};
// This row, the soft lead and the brass are the only ones in this table with vibrato (here 14
// cents at a rate of 5).
const Instrument kFlute         = {{1, 0.22f, 0.07f, 0.03f},                           0, 0, 0, 0,           0.05f, 0.5f, 0.8f, 0.16f,   14, 5.0f,           0,      0.28f};
const Instrument kSoftLead      = {{1, 0, 0.3f, 0, 0.15f, 0, 0.07f, 0},                0, 0, 0, 0,           0.012f, 0.3f, 0.65f, 0.12f, 10, 5.5f,           6,      0.22f};
const Instrument kBrass         = {{1, 0.7f, 0.5f, 0.35f, 0.24f, 0.15f, 0.09f, 0.05f}, 0, 0, 0, 0,           0.03f, 0.4f, 0.75f, 0.22f,  8, 5.0f,            8,      0.2f};
// clang-format on
