// sounds_test.cpp: the generated music and effects, decoded with vorbisfile as the game does.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Holds a whole decoded file as two float channels of equal length. A mono stream is copied into
// both, so later checks can always read left and right side by side.
struct DecodedSound {
  bool opened = false;
  long rate = 0;
  int channels = 0;
  long long reportedFrames = 0;  // ov_pcm_total: what a seek to the end would find
  std::vector<float> left;
  std::vector<float> right;
};

// Returns with opened false and empty channels when ov_fopen fails. Otherwise it appends blocks
// until ov_read_float returns 0 at the end or a negative error. A stream that breaks partway
// therefore yields a short sound, which the reportedFrames check then exposes.
DecodedSound DecodeSound(const std::string& path) {
  DecodedSound sound;
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return sound;
  sound.opened = true;
  vorbis_info* info = ov_info(&file, -1);
  sound.rate = info->rate;
  sound.channels = info->channels;
  sound.reportedFrames = ov_pcm_total(&file, -1);
  float** pcm;
  int section;
  long got;
  while ((got = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
    sound.left.insert(sound.left.end(), pcm[0], pcm[0] + got);
    // A mono stream has only pcm[0], so that channel fills the right side too.
    const float* right = sound.channels > 1 ? pcm[1] : pcm[0];
    sound.right.insert(sound.right.end(), right, right + got);
  }
  ov_clear(&file);
  return sound;
}

std::string SoundPath(const std::string& name) {
  return std::string(TOLVI_GAME_DIR) + "/sound/" + name + ".ogg";
}

// Assumes 44100 frames per second whatever sound.rate says, so it is only meaningful once the rate
// check passes. For example, 88200 frames give 2.0 seconds.
double Seconds(const DecodedSound& sound) { return (double)sound.left.size() / 44100.0; }

// Indexes right by left's size, which DecodeSound keeps equal.
float Peak(const DecodedSound& sound) {
  float peak = 0.0f;
  for (size_t i = 0; i < sound.left.size(); i++) {
    peak = std::max(peak, std::max(std::fabs(sound.left[i]), std::fabs(sound.right[i])));
  }
  return peak;
}

// Root mean square over the half-open range [from, to). An empty range gives 0 instead of dividing
// by zero.
double Rms(const std::vector<float>& samples, size_t from, size_t to) {
  double sum = 0.0;
  for (size_t i = from; i < to; i++) sum += (double)samples[i] * samples[i];
  return to > from ? std::sqrt(sum / (double)(to - from)) : 0.0;
}

// The step between neighbouring samples that `fraction` of all steps stay within.
float StepPercentile(const std::vector<float>& samples, double fraction) {
  std::vector<float> steps;
  for (size_t i = 1; i < samples.size(); i++) steps.push_back(std::fabs(samples[i] - samples[i - 1]));
  // Picks a rank in the sorted order of steps. With 1001 samples there are 1000 steps, and a
  // fraction of 0.9 picks index 899. nth_element places just that rank, without a full sort.
  auto at = steps.begin() + (ptrdiff_t)(fraction * (double)(steps.size() - 1));
  std::nth_element(steps.begin(), at, steps.end());
  return *at;
}

std::vector<char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct SoundCase {
  const char* name;
  bool loops;
  double shortest;  // seconds
  double longest;
};

// Looping music must last at least 20 and under 60 seconds. b2 plays once and lasts 2 to 5
// seconds. Effects last 0.02 to 0.5 seconds.
const SoundCase kSoundCases[] = {
    {"b0", true, 20.0, 60.0},  {"b1", true, 20.0, 60.0}, {"b2", false, 2.0, 5.0},
    {"b3", true, 20.0, 60.0},  {"b4", true, 20.0, 60.0}, {"e0", false, 0.02, 0.5},
    {"e1", false, 0.02, 0.5},  {"e2", false, 0.02, 0.5}, {"e3", false, 0.02, 0.5},
    {"e4", false, 0.02, 0.5},
};

TEST(GeneratedSounds, EveryFileDecodesAt44kHzWithItsLengthAndNoClipping) {
  for (const SoundCase& c : kSoundCases) {
    SCOPED_TRACE(c.name);
    DecodedSound sound = DecodeSound(SoundPath(c.name));
    ASSERT_TRUE(sound.opened) << SoundPath(c.name) << " does not open as Ogg Vorbis";
    EXPECT_EQ(sound.rate, 44100);
    EXPECT_EQ(sound.channels, 2);
    // The game loops by seeking to frame 0 at the end: the stream must hold what it says.
    EXPECT_EQ(sound.reportedFrames, (long long)sound.left.size());
    // The length bounds are half-open: at least shortest, and under longest.
    EXPECT_GE(Seconds(sound), c.shortest);
    EXPECT_LT(Seconds(sound), c.longest);
    float peak = Peak(sound);
    // The peak must land between 0.2 and 0.95 of full scale.
    EXPECT_LT(peak, 0.95f) << "too close to clipping";
    EXPECT_GT(peak, 0.2f) << "nearly silent";
  }
}

TEST(GeneratedSounds, LoopingTracksJoinEndToStartWithoutAClick) {
  for (const SoundCase& c : kSoundCases) {
    if (!c.loops) continue;
    SCOPED_TRACE(c.name);
    DecodedSound sound = DecodeSound(SoundPath(c.name));
    ASSERT_TRUE(sound.opened);
    // Requiring more than one second keeps the two 4410-frame edges below from overlapping, and
    // keeps frames - edge from wrapping.
    ASSERT_GT(sound.left.size(), 44100u);
    for (const std::vector<float>* channel : {&sound.left, &sound.right}) {
      // The jump across the wrap point may be no larger than the step that 90% of ordinary
      // neighbouring steps stay within.
      float jump = std::fabs(channel->front() - channel->back());
      float typicalStep = StepPercentile(*channel, 0.9);
      EXPECT_LE(jump, typicalStep) << "the last sample does not meet the first";
    }
    // A tail that was cut instead of wrapped leaves the start quieter than the end.
    size_t edge = 4410;
    size_t frames = sound.left.size();
    double startLevel = Rms(sound.left, 0, edge) + Rms(sound.right, 0, edge);
    double endLevel = Rms(sound.left, frames - edge, frames) + Rms(sound.right, frames - edge, frames);
    EXPECT_GT(startLevel, endLevel * 0.5) << "the start has lost the ring of the end";
  }
}

TEST(GeneratedSounds, SoundsThatPlayOnceEndInSilence) {
  for (const SoundCase& c : kSoundCases) {
    if (c.loops) continue;
    SCOPED_TRACE(c.name);
    DecodedSound sound = DecodeSound(SoundPath(c.name));
    ASSERT_TRUE(sound.opened);
    size_t frames = sound.left.size();
    // The assert below makes frames - tail safe to compute.
    size_t tail = 220;  // the last 5 ms
    ASSERT_GT(frames, tail);
    // Each channel's last 220 frames must have an RMS under 0.01.
    EXPECT_LT(Rms(sound.left, frames - tail, frames), 0.01);
    EXPECT_LT(Rms(sound.right, frames - tail, frames), 0.01);
    // And they start at once: an effect answers a key within its first 30 ms.
    EXPECT_GT(Rms(sound.left, 0, 1323) + Rms(sound.right, 0, 1323), 0.01);
  }
}

TEST(GeneratedSounds, TheGeneratorWritesTheSameBytesOnEveryRun) {
  // Runs the built generator twice, each time into a fresh folder, with the paths single-quoted
  // for the shell.
  std::string generator = std::string(TOLVI_BUILD_DIR) + "/assets/sounds/tolvi_sounds_gen";
  char firstTemplate[] = "/tmp/tolvi_sounds_a_XXXXXX";
  char secondTemplate[] = "/tmp/tolvi_sounds_b_XXXXXX";
  // mkdtemp rewrites the XXXXXX in place, so each array then holds the name of the folder it
  // created.
  ASSERT_NE(mkdtemp(firstTemplate), nullptr);
  ASSERT_NE(mkdtemp(secondTemplate), nullptr);
  std::string folders[2] = {firstTemplate, secondTemplate};
  for (const std::string& folder : folders) {
    ASSERT_EQ(std::system(("'" + generator + "' '" + folder + "'").c_str()), 0);
  }
  for (const SoundCase& c : kSoundCases) {
    SCOPED_TRACE(c.name);
    std::vector<char> first = ReadBytes(folders[0] + "/" + c.name + ".ogg");
    std::vector<char> second = ReadBytes(folders[1] + "/" + c.name + ".ogg");
    ASSERT_FALSE(first.empty());
    // Every file must match byte for byte, both across the two runs and against the copy in the
    // game folder.
    EXPECT_TRUE(first == second) << "two runs wrote different bytes";
    EXPECT_TRUE(first == ReadBytes(SoundPath(c.name))) << "the built file differs from a fresh run";
  }
  for (const std::string& folder : folders) {
    // Only the expected .ogg names are removed. rmdir removes only an empty folder, so any other
    // file the generator wrote would leave the folder in place.
    for (const SoundCase& c : kSoundCases) std::remove((folder + "/" + c.name + ".ogg").c_str());
    rmdir(folder.c_str());
  }
}

}  // namespace
