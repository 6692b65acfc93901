/* shell_fixture.h: a game folder with sounds and the shell loaded as start-up leaves it. */
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "shell/glyph_font.h"
#include "shell/run_game.h"
#include "shell/settings.h"
#include "shell/sound_bank.h"
#include "shell/title.h"
#include "test_support.h"

class ShellTest : public GameTest {
 protected:
  /* A stand-in Ogg file: the script backend makes a sound of anything that
     starts with "OggS". Each file gets its own length so loads can be told apart. */
  static std::vector<uint8_t> FakeOgg(size_t extra) {
    std::vector<uint8_t> bytes = {'O', 'g', 'g', 'S'};
    bytes.resize(4 + extra, 0x5A);
    return bytes;
  }
  static std::string MusicPath(int n) { return "sound/b" + std::to_string(n) + ".ogg"; }
  static std::string EffectPath(int n) { return "sound/e" + std::to_string(n) + ".ogg"; }

  /* Music n is 10 + n bytes long, effect n 20 + n. */
  void WriteSounds() {
    for (int n = 0; n < 5; ++n) {
      WriteFile(MusicPath(n), FakeOgg(6 + n));
      WriteFile(EffectPath(n), FakeOgg(16 + n));
    }
  }

  /* What start-up does before the loop: pictures, sounds, settings, title. */
  void StartShell() {
    LoadGlyphFont();
    LoadTitleImages();
    LoadSettingImages();
    LoadSoundBank();
    ReadConfig();
    SceneId = SCENE_TITLE;
    ReturnToTitle(1);
  }

  SoundHandle Music(int n) const { return soundBank.musicHandles[n]; }
  SoundHandle Effect(int n) const { return soundBank.effectHandles[n]; }

  /* Every PLAY call since the sounds were last cleared, by any handle. */
  static int CountAllPlays() {
    int n = 0;
    for (const ScriptSoundCall& c : ScriptSounds())
      if (c.op == ScriptSoundCall::PLAY) ++n;
    return n;
  }
};
