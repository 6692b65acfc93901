// ogg_encoder.h: Ogg Vorbis encoding of a finished mix, checked by decoding it back.
#pragma once
#include <string>
#include <vector>

#include "synth.h"

// Encodes `mix` (44.1 kHz stereo) at VBR quality 0.4 into `bytes`, on a stream with the fixed
// serial number `serial`, so that the same mix always gives the same bytes. Then decodes the
// bytes and checks that they hold exactly as many frames as the mix, so that a looping track's
// loop point falls where it was rendered. Returns false with a reason in `error`.
bool EncodeOggVorbis(const StereoMix& mix, int serial, std::vector<unsigned char>* bytes,
                     std::string* error);
