/* sdl_audio.cpp: sounds from Ogg Vorbis files, streamed and mixed in SDL's audio callback. */
#include <vorbis/vorbisfile.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/platform.h"
#include "platform/sdl/sdl_internal.h"
#include "platform/sdl/sdl_testing.h"

namespace {

enum {
  kMixRate = 44100,
  kDeviceFrames = 1024,    /* about 23 ms a callback */
  kMixChunkFrames = 1024,  /* the mixer works in pieces of this size */
  kMaxSounds = 64,
  kSourceFrames = 2048,    /* decoded stereo frames kept ahead, at the file's rate */
  kDecodeSamples = 8192,   /* one vorbisfile read, all channels */
  kUnityGain = 65536,      /* gains are 16.16 fixed point */
};

/* The sound's own copy of the file, read by vorbisfile through the
 * callbacks below; seek and tell make the stream seekable. */
struct MemoryFile {
  unsigned char* data;
  size_t size;
  size_t position;
};

/* One sound and its one voice. Lives on the heap and never moves: an open
 * OggVorbis_File points into itself. Every field but the gain is changed
 * under the audio device's lock. */
struct Sound {
  MemoryFile file;
  OggVorbis_File vorbis;
  uint32_t step;  /* source frames per output frame, 16.16 */
  bool playing;
  bool loop;
  bool atEnd;     /* the decoder has nothing more before a rewind */
  std::atomic<int32_t> gain;
  int16_t source[kSourceFrames * 2]; /* stereo, at the file's rate */
  int sourceCount;
  int sourceIndex;  /* frame under the play position */
  uint32_t fraction; /* position between sourceIndex and the next frame, 0.16 */
  long played;      /* output frames since the start of the sound */
  int16_t decoded[kDecodeSamples];
};

Sound* sounds[kMaxSounds + 1]; /* by handle; slot 0 is never issued */
int soundCount;
SDL_AudioDeviceID device;

/* Mixing space, sized here so that the callback never allocates. */
int32_t mixSum[kMixChunkFrames * 2];
int16_t voiceOut[kMixChunkFrames * 2];

size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
  MemoryFile* f = static_cast<MemoryFile*>(source);
  if (size == 0) return 0;
  size_t items = (f->size - f->position) / size;
  if (items > count) items = count;
  memcpy(out, f->data + f->position, items * size);
  f->position += items * size;
  return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  MemoryFile* f = static_cast<MemoryFile*>(source);
  ogg_int64_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(f->position)
                                          : static_cast<ogg_int64_t>(f->size);
  ogg_int64_t target = base + offset;
  if (target < 0 || target > static_cast<ogg_int64_t>(f->size)) return -1;
  f->position = static_cast<size_t>(target);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->position); }

Sound* FindSound(SoundHandle h) {
  if (h < 1 || h > soundCount) return nullptr;
  return sounds[h];
}

void Lock() {
  if (device) SDL_LockAudioDevice(device);
}
void Unlock() {
  if (device) SDL_UnlockAudioDevice(device);
}

/* v of 0..255 is an attenuation of 1000 log10(v / 255) hundredths of a
 * decibel, truncated toward zero: close to sqrt(v / 255). */
int32_t GainForVolume(int v) {
  if (v <= 0) return 0;
  if (v >= 255) return kUnityGain;
  double hundredthsDb = std::trunc(1000.0 * std::log10(v / 255.0));
  return static_cast<int32_t>(std::lround(kUnityGain * std::pow(10.0, hundredthsDb / 2000.0)));
}

void Rewind(Sound* s) {
  s->atEnd = ov_pcm_seek(&s->vorbis, 0) != 0;
  s->sourceCount = 0;
  s->sourceIndex = 0;
  s->fraction = 0;
  s->played = 0;
}

/* Drops the frames already passed and decodes up to a full source buffer,
 * as stereo: a mono file goes to both sides, channels past two are left out. */
void Refill(Sound* s) {
  int passed = s->sourceIndex < s->sourceCount ? s->sourceIndex : s->sourceCount;
  if (passed > 0) {
    memmove(s->source, s->source + 2 * passed,
            static_cast<size_t>(s->sourceCount - passed) * 2 * sizeof(int16_t));
    s->sourceCount -= passed;
    s->sourceIndex -= passed;
  }
  int holes = 0;
  while (s->sourceCount < kSourceFrames && !s->atEnd) {
    vorbis_info* info = ov_info(&s->vorbis, -1);
    int channels = info && info->channels > 0 ? info->channels : 1;
    int bytes = (kSourceFrames - s->sourceCount) * channels * 2;
    if (bytes > static_cast<int>(sizeof s->decoded)) bytes = sizeof s->decoded;
    int link = 0;
    long got = ov_read(&s->vorbis, reinterpret_cast<char*>(s->decoded), bytes,
                       SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1, &link);
    if (got == OV_HOLE && ++holes < 8) continue; /* a gap in the data: read on */
    if (got <= 0) {
      s->atEnd = true;
      break;
    }
    info = ov_info(&s->vorbis, link);
    channels = info && info->channels > 0 ? info->channels : 1;
    int frames = static_cast<int>(got / (channels * 2));
    if (frames > kSourceFrames - s->sourceCount) frames = kSourceFrames - s->sourceCount;
    int16_t* to = s->source + 2 * s->sourceCount;
    for (int i = 0; i < frames; ++i) {
      const int16_t* from = s->decoded + i * channels;
      to[2 * i] = from[0];
      to[2 * i + 1] = channels > 1 ? from[1] : from[0];
    }
    s->sourceCount += frames;
  }
}

/* Writes up to `frames` stereo frames of the voice at the mixing rate,
 * resampled linearly; fewer only when a once-sound has ended. A loop goes
 * back to the start, unless the file gave nothing since the last time. */
int Render(Sound* s, int16_t* out, int frames) {
  int done = 0;
  int lastRestart = -1;
  while (done < frames) {
    if (s->sourceIndex + 1 >= s->sourceCount && !s->atEnd) Refill(s);
    if (s->sourceIndex >= s->sourceCount) {
      if (!s->loop || lastRestart == done) break;
      lastRestart = done;
      Rewind(s);
      continue;
    }
    const int16_t* a = s->source + 2 * s->sourceIndex;
    const int16_t* b = s->sourceIndex + 1 < s->sourceCount ? a + 2 : a;
    int32_t t = static_cast<int32_t>(s->fraction);
    out[2 * done] = static_cast<int16_t>(a[0] + (((b[0] - a[0]) * t) >> 16));
    out[2 * done + 1] = static_cast<int16_t>(a[1] + (((b[1] - a[1]) * t) >> 16));
    ++done;
    ++s->played;
    s->fraction += s->step;
    s->sourceIndex += static_cast<int>(s->fraction >> 16);
    s->fraction &= 0xFFFF;
  }
  return done;
}

/* Every playing voice, at its gain, summed and clipped. The caller holds
 * the device lock (or there is no device). */
void Mix(int16_t* out, int frames) {
  while (frames > 0) {
    int n = frames < kMixChunkFrames ? frames : kMixChunkFrames;
    memset(mixSum, 0, sizeof(int32_t) * 2 * n);
    for (int h = 1; h <= soundCount; ++h) {
      Sound* s = sounds[h];
      if (!s->playing) continue;
      int got = Render(s, voiceOut, n);
      int32_t gain = s->gain.load(std::memory_order_relaxed);
      for (int i = 0; i < 2 * got; ++i) mixSum[i] += (voiceOut[i] * gain) >> 16;
      if (got < n) { /* a once-sound ended: ready to play again from its start */
        s->playing = false;
        Rewind(s);
      }
    }
    for (int i = 0; i < 2 * n; ++i)
      out[i] = static_cast<int16_t>(mixSum[i] > 32767 ? 32767 : mixSum[i] < -32768 ? -32768 : mixSum[i]);
    out += 2 * n;
    frames -= n;
  }
}

void AudioCallback(void*, Uint8* stream, int length) {
  Mix(reinterpret_cast<int16_t*>(stream), length / 4);
}

SDL_AudioDeviceID OpenDevice() {
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = kMixRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = kDeviceFrames;
  want.callback = AudioCallback;
  SDL_AudioSpec have;
  return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); /* SDL converts if it must */
}

void FreeSound(Sound* s) {
  ov_clear(&s->vorbis);
  free(s->file.data);
  delete s;
}

}  // namespace

/* Without a sound card the game still runs, silent, on the dummy driver. */
void StartAudio() {
  device = 0;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) device = OpenDevice();
  if (!device) {
    SDL_AudioQuit();
    if (SDL_AudioInit("dummy") == 0) device = OpenDevice();
  }
  if (device) SDL_PauseAudioDevice(device, 0);
}

void EndAudio() {
  if (device) SDL_CloseAudioDevice(device);
  device = 0;
  for (int h = 1; h <= soundCount; ++h) FreeSound(sounds[h]);
  soundCount = 0;
  SDL_AudioQuit();
}

SoundHandle CreateSoundFromMemory(const void* data, int size, int) {
  if (!data || size <= 0 || soundCount >= kMaxSounds) return -1;
  Sound* s = new (std::nothrow) Sound();
  if (!s) return -1;
  s->file.data = static_cast<unsigned char*>(malloc(static_cast<size_t>(size)));
  if (!s->file.data) {
    delete s;
    return -1;
  }
  memcpy(s->file.data, data, static_cast<size_t>(size));
  s->file.size = static_cast<size_t>(size);
  ov_callbacks callbacks = {ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&s->file, &s->vorbis, nullptr, 0, callbacks) != 0) {
    free(s->file.data); /* vorbisfile has already cleared itself */
    delete s;
    return -1;
  }
  vorbis_info* info = ov_info(&s->vorbis, -1);
  if (!info || info->channels < 1 || info->rate < 1) {
    FreeSound(s);
    return -1;
  }
  s->step = static_cast<uint32_t>((static_cast<uint64_t>(info->rate) << 16) / kMixRate);
  if (s->step == 0) s->step = 1;
  s->gain.store(kUnityGain);
  Lock();
  sounds[++soundCount] = s;
  SoundHandle handle = soundCount;
  Unlock();
  return handle;
}

int PlaySoundHandle(SoundHandle sound, int type, int fromStart) {
  Sound* s = FindSound(sound);
  if (!s || (type != 1 && type != 3)) return -1;
  Lock();
  if (fromStart) { /* one voice: a sounding sound starts again */
    Rewind(s);
    s->playing = true;
    s->loop = type == 3;
  } else if (!s->playing) {
    s->playing = true;
    s->loop = type == 3;
  }
  Unlock();
  return 0;
}

int StopSoundHandle(SoundHandle sound) {
  Sound* s = FindSound(sound);
  if (!s) return -1;
  Lock();
  s->playing = false; /* the decoder keeps its place for a continue */
  Unlock();
  return 0;
}

int IsSoundPlaying(SoundHandle sound) {
  Sound* s = FindSound(sound);
  if (!s) return -1;
  Lock();
  int playing = s->playing ? 1 : 0;
  Unlock();
  return playing;
}

/* Takes effect from the next callback, also on a sounding sound. */
int SetSoundVolume(int volume, SoundHandle sound) {
  Sound* s = FindSound(sound);
  if (!s) return -1;
  s->gain.store(GainForVolume(volume), std::memory_order_relaxed);
  return 0;
}

/* ---- test hooks ---- */

void MixSoundsForTesting(int16_t* out, int frames) {
  Lock();
  Mix(out, frames);
  Unlock();
}

void HoldAudioDeviceForTesting(int hold) {
  if (device) SDL_PauseAudioDevice(device, hold ? 1 : 0);
}

long SoundPositionForTesting(SoundHandle sound) {
  Sound* s = FindSound(sound);
  if (!s) return -1;
  Lock();
  long played = s->played;
  Unlock();
  return played;
}
