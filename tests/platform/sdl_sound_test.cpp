/* sdl_sound_test.cpp: Ogg Vorbis sounds through the real mixer, on PCM read back. */
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdlib>
#include <functional>

#include "tests/platform/sdl_fixture.h"

namespace {

/* A whole Ogg Vorbis file of `frames` frames of `sample`(frame, channel). */
std::vector<unsigned char> EncodeOgg(int channels, long rate, int frames,
                                     const std::function<float(int, int)>& sample) {
  vorbis_info info;
  vorbis_info_init(&info);
  // ASSERT_* cannot be used here because gtest only allows it in functions that return void, so a
  // failed setup is reported with EXPECT and encoding goes on.
  EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  ogg_stream_init(&stream, 7);
  std::vector<unsigned char> file;
  ogg_page page;
  // Each Ogg page is stored as its header bytes followed by its body bytes, in the order the
  // stream hands the pages out.
  auto append = [&]() {
    file.insert(file.end(), page.header, page.header + page.header_len);
    file.insert(file.end(), page.body, page.body + page.body_len);
  };
  ogg_packet header, commentHeader, codeHeader;
  // The three Vorbis headers are flushed onto their own pages before any audio, so a reader meets
  // all of them first.
  vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &commentHeader);
  ogg_stream_packetin(&stream, &codeHeader);
  while (ogg_stream_flush(&stream, &page)) append();
  // The loop runs one pass past the last frame: that pass has n == 0 and tells the encoder the
  // stream has ended. For frames = 4410 it writes 1024 four times, then 314, then the end mark,
  // and leaves with done = 4411.
  for (int done = 0; done <= frames;) {
    int n = frames - done < 1024 ? frames - done : 1024;
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
      ++done;
    } else {
      float** buffer = vorbis_analysis_buffer(&dsp, n);
      for (int i = 0; i < n; ++i)
        for (int c = 0; c < channels; ++c) buffer[c][i] = sample(done + i, c);
      vorbis_analysis_wrote(&dsp, n);
      done += n;
    }
    // Every finished block is analysed and its packets are paged out at once, so the output grows
    // as the frames go in.
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
        ogg_stream_packetin(&stream, &packet);
        while (ogg_stream_pageout(&stream, &page)) append();
      }
    }
  }
  while (ogg_stream_flush(&stream, &page)) append();
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return file;
}

/* A 441 Hz tone at half scale: 100 samples a period at 44100 Hz. */
std::vector<unsigned char> Tone(double seconds, int channels = 2, long rate = 44100) {
  // The frame count is truncated from seconds times rate: Tone(0.1) gives 4410 frames, and
  // Tone(0.1, 1, 22050) gives 2205.
  return EncodeOgg(channels, rate, static_cast<int>(seconds * rate), [rate](int i, int) {
    // The channel argument is ignored, so every channel carries the same sine. Its RMS is 0.5/√2
    // of full scale, about 11585 in 16-bit samples.
    return 0.5f * static_cast<float>(std::sin(2 * M_PI * 441.0 * i / rate));
  });
}

const int kSecond = 44100; /* output frames */

class SdlSoundTest : public SdlPlatformTest {
 protected:
  SoundHandle Create(const std::vector<unsigned char>& file) {
    return CreateSoundFromMemory(file.data(), static_cast<int>(file.size()), -1);
  }
  /* Runs the mixer for `frames` frames; the output is kept in `out`. */
  void Mix(int frames) {
    // The output is interleaved stereo with two samples per frame, zeroed before each run so that
    // Silent and Rms see only that run.
    out.assign(2 * frames, 0);
    MixSoundsForTesting(out.data(), frames);
  }
  double Rms(int channel = 0) const {
    double sum = 0;
    // Steps by 2 from the chosen side and divides by the frame count, not by the sample count.
    for (size_t i = channel; i < out.size(); i += 2) sum += double(out[i]) * out[i];
    return std::sqrt(sum / (out.size() / 2));
  }
  bool Silent() const {
    for (int16_t v : out)
      if (v) return false;
    return true;
  }
  std::vector<int16_t> out;
};

TEST_F(SdlSoundTest, ASoundKeepsItsOwnCopyAndPlaysAtItsLevel) {
  std::vector<unsigned char> file = Tone(0.5);
  SoundHandle h = Create(file);
  ASSERT_GT(h, 0);
  // Overwriting and freeing the caller's bytes before any mixing makes the later tone fail if the
  // sound still read from that buffer.
  std::fill(file.begin(), file.end(), 0xAB); /* the caller frees its buffer at once */
  file.clear();
  file.shrink_to_fit();
  Mix(1000);
  EXPECT_TRUE(Silent()) << "nothing plays before it is asked to";
  EXPECT_EQ(IsSoundPlaying(h), 0);
  ASSERT_EQ(PlaySoundHandle(h, 1, 1), 0);
  EXPECT_EQ(IsSoundPlaying(h), 1);
  Mix(4410);
  EXPECT_NEAR(Rms(0), 0.5 * 32768 / std::sqrt(2.0), 300);
  EXPECT_NEAR(Rms(1), 0.5 * 32768 / std::sqrt(2.0), 300);
}

TEST_F(SdlSoundTest, AOnceSoundEndsAndIsReadyAtItsStart) {
  SoundHandle h = Create(Tone(0.1)); /* 4410 frames */
  PlaySoundHandle(h, 1, 1);
  // 4000 of the 4410 frames are played, so the sound is still going. After 1000 more it has run
  // out.
  Mix(4000);
  EXPECT_EQ(IsSoundPlaying(h), 1);
  Mix(1000);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  EXPECT_EQ(SoundPositionForTesting(h), 0);
  Mix(1000);
  EXPECT_TRUE(Silent());
  PlaySoundHandle(h, 1, 0); /* a continue after the end plays it again from the start */
  Mix(100);
  EXPECT_EQ(SoundPositionForTesting(h), 100);
  EXPECT_FALSE(Silent());
}

TEST_F(SdlSoundTest, ALoopWrapsAroundWithoutStopping) {
  SoundHandle h = Create(Tone(0.1));
  PlaySoundHandle(h, 3, 1);
  // 22050 + 1000 = 23050 frames, and 23050 − 5 × 4410 = 1000, which is the position expected after
  // five wraps.
  Mix(kSecond / 2 + 1000); /* five times through, and 1000 frames */
  EXPECT_EQ(IsSoundPlaying(h), 1);
  EXPECT_EQ(SoundPositionForTesting(h), 1000) << "each pass is the file's 4410 frames";
  Mix(1000);
  EXPECT_GT(Rms(), 5000) << "still sounding after the wraps";
}

TEST_F(SdlSoundTest, StopKeepsThePlaceAndContinueGoesOnFromIt) {
  SoundHandle h = Create(Tone(1.0));
  PlaySoundHandle(h, 3, 1);
  Mix(3000);
  EXPECT_EQ(StopSoundHandle(h), 0);
  EXPECT_EQ(IsSoundPlaying(h), 0);
  Mix(2000);
  EXPECT_TRUE(Silent());
  EXPECT_EQ(SoundPositionForTesting(h), 3000);
  PlaySoundHandle(h, 3, 0);
  Mix(1000);
  EXPECT_EQ(SoundPositionForTesting(h), 4000);
  PlaySoundHandle(h, 3, 0); /* leaves a sounding sound alone */
  Mix(500);
  EXPECT_EQ(SoundPositionForTesting(h), 4500);
  PlaySoundHandle(h, 1, 1); /* from the start restarts even a sounding sound */
  Mix(100);
  EXPECT_EQ(SoundPositionForTesting(h), 100);
}

TEST_F(SdlSoundTest, VolumeIsAnAttenuationInHundredthsOfADecibel) {
  SoundHandle h = Create(Tone(0.5));
  PlaySoundHandle(h, 1, 1);
  Mix(4410);
  double full = Rms();
  ASSERT_GT(full, 10000);
  struct Case {
    int volume;
    // Worked for 115: 1000·log10(115/255) ≈ −345.85, truncated to −345, and 10^(−345/2000) ≈
    // 0.6722. Volume 0 gives a gain of 0.
    double gain; /* 10^(trunc(1000 log10(v/255)) / 2000) */
  } cases[] = {{231, 0.9528}, {208, 0.9036}, {115, 0.6722}, {23, 0.3006}, {1, 0.0627},
               {0, 0.0},      {255, 1.0}};
  for (const Case& c : cases) {
    ASSERT_EQ(SetSoundVolume(c.volume, h), 0);
    // Each case restarts from the start, so it measures the same first 4410 frames as `full`.
    PlaySoundHandle(h, 1, 1);
    Mix(4410);
    EXPECT_NEAR(Rms() / full, c.gain, 0.001) << "volume " << c.volume;
  }
  SetSoundVolume(0, h);
  PlaySoundHandle(h, 1, 1);
  Mix(1000);
  EXPECT_TRUE(Silent()) << "0 is silence";
  SetSoundVolume(255, h); /* at once, while sounding */
  Mix(1000);
  EXPECT_NEAR(Rms(), full, 300);
}

TEST_F(SdlSoundTest, AFileOfAnotherRateAndOneChannelPlaysForItsLength) {
  SoundHandle h = Create(Tone(0.1, 1, 22050)); /* 2205 frames: 4410 at 44100 */
  PlaySoundHandle(h, 1, 1);
  // 4380 frames is just short of the 4410 output frames. The 60 that follow carry it past the end.
  Mix(4380);
  EXPECT_EQ(IsSoundPlaying(h), 1);
  for (size_t i = 0; i < out.size(); i += 2) ASSERT_EQ(out[i], out[i + 1]) << "mono to both sides";
  EXPECT_NEAR(Rms(), 0.5 * 32768 / std::sqrt(2.0), 300);
  Mix(60);
  EXPECT_EQ(IsSoundPlaying(h), 0);
}

TEST_F(SdlSoundTest, ValuesThatAreNoSoundAreRefused) {
  SoundHandle h = Create(Tone(0.1));
  // With the only handle at 1, the values 2 and 999 name no sound, just as 0 and −1 do.
  ASSERT_EQ(h, 1) << "handles start at 1";
  for (SoundHandle bad : {0, -1, 2, 999}) {
    EXPECT_EQ(PlaySoundHandle(bad, 1, 1), -1) << bad;
    EXPECT_EQ(StopSoundHandle(bad), -1) << bad;
    EXPECT_EQ(IsSoundPlaying(bad), -1) << bad;
    EXPECT_EQ(SetSoundVolume(100, bad), -1) << bad;
  }
}

TEST_F(SdlSoundTest, DataVorbisRefusesGivesMinusOneAndSilence) {
  std::vector<unsigned char> good = Tone(0.5);
  std::vector<unsigned char> junk(5000);
  for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<unsigned char>(i * 37 + 11);
  // 30 bytes, which the test takes to stop inside the first header page.
  std::vector<unsigned char> headOnly(good.begin(), good.begin() + 30);
  std::vector<unsigned char> setupCut(good.begin(), good.begin() + good.size() / 2);
  EXPECT_EQ(Create(junk), -1);
  EXPECT_EQ(Create(headOnly), -1);
  EXPECT_EQ(Create(setupCut), -1) << "half of a short file cuts into its codebooks";
  EXPECT_EQ(CreateSoundFromMemory(good.data(), 0, -1), -1);
  EXPECT_EQ(CreateSoundFromMemory(nullptr, 100, -1), -1);
  EXPECT_EQ(CreateSoundFromMemory(good.data(), -5, -1), -1);
  Mix(1000);
  EXPECT_TRUE(Silent());

  /* A file cut short in its audio plays what it holds, then ends. */
  std::vector<unsigned char> longer = Tone(10.0);
  std::vector<unsigned char> cut(longer.begin(), longer.begin() + longer.size() / 2);
  SoundHandle h = Create(cut);
  // A handle of 1 shows that none of the six refused creations took a handle.
  ASSERT_EQ(h, 1) << "refused data used up no handle";
  PlaySoundHandle(h, 1, 1);
  Mix(2000);
  EXPECT_GT(Rms(), 5000);
  Mix(6 * kSecond);
  EXPECT_EQ(IsSoundPlaying(h), 0);
}

}  // namespace
