// ogg_encoder.cpp: libvorbisenc encoding and a vorbisfile read-back of the result.
#include "ogg_encoder.h"

#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

// VBR quality for vorbis_encode_init_vbr, whose range is -0.1 to 1.0; one fixed value keeps every
// run's bytes the same.
constexpr float kQuality = 0.4f;
// Frames fed per buffer; the last chunk takes what is left, so 2500 frames go in as 1024, 1024 and
// 452.
constexpr int kChunkFrames = 1024;

// A page goes out header first, then body, as the Ogg format lays it out.
void AppendPage(const ogg_page& page, std::vector<unsigned char>* bytes) {
  bytes->insert(bytes->end(), page.header, page.header + page.header_len);
  bytes->insert(bytes->end(), page.body, page.body + page.body_len);
}

// Moves every block the encoder has ready into packets and every full page into `bytes`.
void DrainEncoder(vorbis_dsp_state* dsp, vorbis_block* block, ogg_stream_state* stream,
                  std::vector<unsigned char>* bytes) {
  ogg_packet packet;
  ogg_page page;
  while (vorbis_analysis_blockout(dsp, block) == 1) {
    // With no packet argument the block goes to the bitrate manager, and
    // vorbis_bitrate_flushpacket below drains whatever it releases.
    vorbis_analysis(block, nullptr);
    vorbis_bitrate_addblock(block);
    while (vorbis_bitrate_flushpacket(dsp, &packet)) {
      // Pages come out only once full, so some packets wait in `stream` until EncodeOggVorbis
      // flushes it.
      ogg_stream_packetin(stream, &packet);
      while (ogg_stream_pageout(stream, &page)) AppendPage(page, bytes);
    }
  }
}

// A read-only view of encoded bytes for vorbisfile's callbacks.
struct MemoryFile {
  const std::vector<unsigned char>* bytes;
  size_t position;
};

size_t ReadMemory(void* into, size_t size, size_t count, void* source) {
  MemoryFile* file = (MemoryFile*)source;
  size_t wanted = size * count;
  // Cannot wrap, because ReadMemory and SeekMemory keep position within the vector's size.
  size_t left = file->bytes->size() - file->position;
  size_t taken = std::min(wanted, left);
  std::memcpy(into, file->bytes->data() + file->position, taken);
  file->position += taken;
  // Returns whole items as fread does: 100 bytes left with size 1 and count 4096 gives 100, 0 at
  // the end means end of file, and a zero size gives 0.
  return size ? taken / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  MemoryFile* file = (MemoryFile*)source;
  ogg_int64_t base = whence == SEEK_SET ? 0
                     : whence == SEEK_CUR ? (ogg_int64_t)file->position
                                          : (ogg_int64_t)file->bytes->size();
  ogg_int64_t target = base + offset;
  // Targets outside 0..size fail with -1; the end itself is allowed, so SEEK_END with offset -10
  // on 500 bytes lands on 490.
  if (target < 0 || target > (ogg_int64_t)file->bytes->size()) return -1;
  file->position = (size_t)target;
  return 0;
}

long TellMemory(void* source) { return (long)((MemoryFile*)source)->position; }

// Decodes the bytes and counts their frames, both as the stream reports and as decoded.
bool CheckDecodedLength(const std::vector<unsigned char>& bytes, int64_t frames,
                        std::string* error) {
  MemoryFile file = {&bytes, 0};
  // Read, seek, close, tell; there is no close because the caller owns the bytes, and the seek
  // callback lets vorbisfile read the last page for ov_pcm_total.
  ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
  OggVorbis_File vorbisFile;
  if (ov_open_callbacks(&file, &vorbisFile, nullptr, 0, callbacks) != 0) {
    *error = "the encoded stream does not open";
    return false;
  }
  bool good = true;
  vorbis_info* info = ov_info(&vorbisFile, -1);
  ogg_int64_t reported = ov_pcm_total(&vorbisFile, -1);
  int64_t decoded = 0;
  float** pcm;
  int section;
  // ov_read_float returns frames per channel, 0 at the end and a negative code on error; both stop
  // the loop, so an error shows as a short decoded count.
  long got;
  while ((got = ov_read_float(&vorbisFile, &pcm, 4096, &section)) > 0) decoded += got;
  if (info->rate != kSampleRate || info->channels != 2) {
    *error = "the stream is not 44.1 kHz stereo";
    good = false;
  } else if (reported != frames || decoded != frames) {
    *error = "rendered " + std::to_string(frames) + " frames but the stream holds " +
             std::to_string(reported) + " (decoded " + std::to_string(decoded) + ")";
    good = false;
  }
  ov_clear(&vorbisFile);
  return good;
}

}  // namespace

bool EncodeOggVorbis(const StereoMix& mix, int serial, std::vector<unsigned char>* bytes,
                     std::string* error) {
  bytes->clear();
  vorbis_info info;
  vorbis_info_init(&info);
  // Two channels at kSampleRate; if the settings are refused only `info` exists yet, so only it is
  // cleared.
  if (vorbis_encode_init_vbr(&info, 2, kSampleRate, kQuality) != 0) {
    vorbis_info_clear(&info);
    *error = "the encoder refuses its settings";
    return false;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, serial);

  ogg_packet identification, comments, codebooks;
  // Libvorbis makes the three header packets in the order decoders need, identification, comments
  // and codebooks; the comment carries no tags.
  vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
  ogg_stream_packetin(&stream, &identification);
  ogg_stream_packetin(&stream, &comments);
  ogg_stream_packetin(&stream, &codebooks);
  ogg_page page;
  // The headers stand on pages of their own, as decoders expect.
  while (ogg_stream_flush(&stream, &page)) AppendPage(page, bytes);

  int64_t frames = MixFrames(mix);
  for (int64_t at = 0; at < frames; at += kChunkFrames) {
    int count = (int)std::min<int64_t>(kChunkFrames, frames - at);
    float** buffer = vorbis_analysis_buffer(&dsp, count);
    // The right channel is copied with the same count, so it must be at least as long as the left,
    // which MixFrames measures.
    std::memcpy(buffer[0], mix.left.data() + at, sizeof(float) * count);
    std::memcpy(buffer[1], mix.right.data() + at, sizeof(float) * count);
    vorbis_analysis_wrote(&dsp, count);
    DrainEncoder(&dsp, &block, &stream, bytes);
  }
  // The end of input: the last page carries the exact frame count, which trims the final block.
  vorbis_analysis_wrote(&dsp, 0);
  DrainEncoder(&dsp, &block, &stream, bytes);
  while (ogg_stream_flush(&stream, &page)) AppendPage(page, bytes);

  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return CheckDecodedLength(*bytes, frames, error);
}
