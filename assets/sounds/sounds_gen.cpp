// sounds_gen.cpp: writes the game's music and effects as Ogg Vorbis files.
//
//   tolvi_sounds_gen <sound folder> [name ...]
//
// Writes b0.ogg .. b4.ogg and e0.ogg .. e4.ogg into the folder, or only the named ones (b0, e3,
// ...). Everything is rendered from code with fixed seeds and a fixed stream serial per file, so
// every run writes the same bytes. Without names the sounds are made on parallel threads.
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "ogg_encoder.h"
#include "sounds.h"

namespace {

struct SoundEntry {
  const char* name;
  StereoMix (*render)();
};

const SoundEntry kSounds[] = {
    {"b0", RenderPlayMusicMinor}, {"b1", RenderMenuMusicCalm}, {"b2", RenderGoalTune},
    {"b3", RenderPlayMusicMajor}, {"b4", RenderMenuMusicWaltz}, {"e0", RenderCursorTick},
    {"e1", RenderConfirm},        {"e2", RenderCancel},         {"e3", RenderMenuOpen},
    {"e4", RenderMenuClose},
};
constexpr int kSoundCount = (int)(sizeof(kSounds) / sizeof(kSounds[0]));
static_assert(kSoundCount == 10, "five tracks and five effects");

// Renders, encodes and writes one sound; prints why on failure.
bool MakeSound(const std::string& folder, int index) {
  const SoundEntry& entry = kSounds[index];
  StereoMix mix = entry.render();
  std::vector<unsigned char> bytes;
  std::string error;
  // Each file has its own fixed serial, so the bytes never depend on the clock or the run.
  if (!EncodeOggVorbis(mix, 0x70C0 + index, &bytes, &error)) {
    std::fprintf(stderr, "tolvi_sounds_gen: %s: %s\n", entry.name, error.c_str());
    return false;
  }
  std::string path = folder + "/" + entry.name + ".ogg";
  std::string temporary = path + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "tolvi_sounds_gen: cannot write %s\n", temporary.c_str());
    return false;
  }
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  written = std::fclose(file) == 0 && written;
  // A finished file replaces the old one whole, so a broken run never leaves half a sound.
  if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::fprintf(stderr, "tolvi_sounds_gen: cannot write %s\n", path.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

int FindSound(const char* name) {
  for (int i = 0; i < kSoundCount; i++) {
    if (std::strcmp(kSounds[i].name, name) == 0) return i;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tolvi_sounds_gen <sound folder> [b0..b4 e0..e4 ...]\n");
    return 2;
  }
  std::string folder = argv[1];
  std::vector<int> chosen;
  for (int i = 2; i < argc; i++) {
    int index = FindSound(argv[i]);
    if (index < 0) {
      std::fprintf(stderr, "tolvi_sounds_gen: no sound named %s\n", argv[i]);
      return 2;
    }
    chosen.push_back(index);
  }
  if (chosen.empty()) {
    for (int i = 0; i < kSoundCount; i++) chosen.push_back(i);
  }
  std::vector<char> made(chosen.size(), 0);
  std::vector<std::thread> workers;
  for (size_t i = 0; i < chosen.size(); i++) {
    workers.emplace_back([&, i] { made[i] = MakeSound(folder, chosen[i]); });
  }
  for (std::thread& worker : workers) worker.join();
  for (char ok : made) {
    if (!ok) return 1;
  }
  return 0;
}
