/* sound_bank_test.cpp: loading sounds, effects, and the rule of music changes. */
#include "shell/sound_bank.h"

#include <cstdlib>
#include <filesystem>

#include "shell/settings.h"
#include "shell_fixture.h"

namespace {

// The fixture does not write any sounds, so each test writes or removes the sound files it needs
// before LoadSoundBank.
class SoundBankTest : public ShellTest {};

TEST_F(SoundBankTest, LoadsEachFileWholeMusicFirstAndLeavesBadFilesSilent) {
  WriteSounds();
  // Each bad file takes a different path: a missing file gets handle 0, bytes not starting with
  // "OggS" are refused with -1, a directory opens but cannot be read and gets 0, and an empty file
  // gets -1.
  std::filesystem::remove("sound/b2.ogg");                /* missing: handle 0 */
  WriteFile("sound/e1.ogg", {'R', 'I', 'F', 'F', 0, 0});  /* refused: handle -1 */
  std::filesystem::remove("sound/e3.ogg");
  std::filesystem::create_directories("sound/e3.ogg");   /* opens, cannot be read */
  WriteFile("sound/e4.ogg", {});                          /* empty: refused */
  LoadSoundBank();

  EXPECT_EQ(soundBank.currentMusic, -1);
  EXPECT_EQ(Music(2), 0);
  EXPECT_EQ(Effect(1), -1);
  EXPECT_EQ(Effect(3), 0);
  EXPECT_EQ(Effect(4), -1);
  // Each sound's size equals its whole file length (10 + n for music, 20 + n for effects), so
  // every file is loaded in full.
  for (int n : {0, 1, 3, 4}) EXPECT_EQ(ScriptSoundSize(Music(n)), 10 + n) << "music " << n;
  for (int n : {0, 2}) EXPECT_EQ(ScriptSoundSize(Effect(n)), 20 + n) << "effect " << n;
  /* Music is made before any effect. */
  EXPECT_LT(Music(4), Effect(0));
  // Handles rise in load order, so the last music handle being below the first effect handle shows
  // that music is loaded before effects.
  EXPECT_EQ(fileImage, nullptr); /* every block released */

  ScriptClearSounds();
  // EFFECT_OPEN is on one of the effects left without a sound, and playing it adds no call to the
  // log.
  PlayEffect(EFFECT_OPEN); /* a silent effect does nothing */
  EXPECT_TRUE(ScriptSounds().empty());
}

TEST_F(SoundBankTest, WholeFileLoaderRefusesWhileABlockIsHeld) {
  WriteFile("a.bin", {1, 2, 3});
  WriteFile("b.bin", {4, 5});
  // A load returns 1 and keeps the file in fileImage and its length in fileImageSize.
  ASSERT_EQ(ReadWholeFile("a.bin"), 1);
  EXPECT_EQ(fileImageSize, 3);
  EXPECT_EQ(fileImage[2], 3);
  // While fileImage is set, a second load returns 0 and leaves the block and its size as they
  // were.
  EXPECT_EQ(ReadWholeFile("b.bin"), 0);
  EXPECT_EQ(fileImageSize, 3);
  // The caller owns the block: it frees it with std::free and must null fileImage before the next
  // load will work.
  std::free(fileImage);
  fileImage = nullptr;
  // A missing file returns 0 and leaves fileImage null.
  EXPECT_EQ(ReadWholeFile("missing.bin"), 0);
  EXPECT_EQ(fileImage, nullptr);
}

TEST_F(SoundBankTest, EffectPlaysOnceFromItsStartEvenWhileSounding) {
  WriteSounds();
  LoadSoundBank();
  ScriptClearSounds();
  PlayEffect(EFFECT_CONFIRM);
  PlayEffect(EFFECT_CONFIRM);
  // Playing twice makes two calls with nothing merged; each call plays once (type 1) from the
  // start.
  ASSERT_EQ(ScriptSounds().size(), 2u);
  for (const ScriptSoundCall& c : ScriptSounds()) {
    EXPECT_EQ(c.handle, Effect(1));
    EXPECT_EQ(c.type, 1);
    EXPECT_EQ(c.fromStart, 1);
  }
}

TEST_F(SoundBankTest, SwitchStartsOtherTracksFromTheBeginningAndLeavesTheCurrentOneAlone) {
  WriteSounds();
  LoadSoundBank();
  ScriptClearSounds();

  // MENU1 is music handle 4 and loops (type 3); with no current track there is nothing to stop.
  SwitchMusic(MUSIC_MENU1); /* the first switch stops nothing */
  ASSERT_EQ(ScriptSounds().size(), 1u);
  EXPECT_EQ(ScriptSounds()[0].op, ScriptSoundCall::PLAY);
  EXPECT_EQ(ScriptSounds()[0].handle, Music(4));
  EXPECT_EQ(ScriptSounds()[0].type, 3);
  EXPECT_EQ(ScriptSounds()[0].fromStart, 1);

  SwitchMusic(MUSIC_MENU1);
  // Stopping the sound does not change currentMusic, so the next switch to MENU1 is skipped.
  StopSoundHandle(Music(4)); /* stopped, yet still current */
  ScriptClearSounds();
  SwitchMusic(MUSIC_MENU1);
  EXPECT_TRUE(ScriptSounds().empty());
  EXPECT_EQ(soundBank.currentMusic, MUSIC_MENU1);

  SwitchMusic(MUSIC_GOAL); /* the goal tune plays once */
  // The old track is stopped first, then the goal tune (music handle 2) is played once from its
  // start.
  ASSERT_EQ(ScriptSounds().size(), 2u);
  EXPECT_EQ(ScriptSounds()[0].op, ScriptSoundCall::STOP);
  EXPECT_EQ(ScriptSounds()[0].handle, Music(4));
  EXPECT_EQ(ScriptSounds()[1].handle, Music(2));
  EXPECT_EQ(ScriptSounds()[1].type, 1);
  EXPECT_EQ(ScriptSounds()[1].fromStart, 1);

  ScriptSetSoundEnded(Music(2)); /* silence until the next switch */
  ScriptClearSounds();
  // The goal tune is current even though it has ended, so switching to it again plays nothing.
  SwitchMusic(MUSIC_GOAL);
  EXPECT_TRUE(ScriptSounds().empty());
  // Once another track has become current, switching back restarts MENU1 from the beginning.
  SwitchMusic(MUSIC_MENU1); /* current a moment ago: from its start again */
  ASSERT_EQ(ScriptSounds().size(), 2u);
  EXPECT_EQ(ScriptSounds()[1].handle, Music(4));
  EXPECT_EQ(ScriptSounds()[1].fromStart, 1);
}

TEST_F(SoundBankTest, MissingGoalTuneStopsThePlayMusicAndLeavesSilence) {
  WriteSounds();
  std::filesystem::remove("sound/b2.ogg");
  LoadSoundBank();
  SwitchMusic(MUSIC_PLAY1);
  ScriptClearSounds();
  SwitchMusic(MUSIC_GOAL);
  // The goal tune has handle 0, so only the stop is logged, and GOAL still becomes current.
  ASSERT_EQ(ScriptSounds().size(), 1u);
  EXPECT_EQ(ScriptSounds()[0].op, ScriptSoundCall::STOP);
  EXPECT_FALSE(ScriptSoundPlaying(Music(3)));
  EXPECT_EQ(soundBank.currentMusic, MUSIC_GOAL);
}

TEST_F(SoundBankTest, MenuAndPlayTracksFollowTheMusicChoices) {
  struct Case { uint8_t menuChoice, playChoice; int menuTrack, playTrack; };
  // Choice 0 gives menu track 1 and play track 0; choice 1 gives menu track 4 and play track 3.
  const Case cases[] = {{0, 0, 1, 0}, {1, 1, 4, 3}, {0, 1, 1, 3}, {1, 0, 4, 0}};
  WriteSounds();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "choices " << int(c.menuChoice) << int(c.playChoice));
    // LoadSoundBank is called again for each case, which sets currentMusic back to -1 so no case
    // starts from the one before.
    LoadSoundBank();
    settings.menuMusicChoice = c.menuChoice;
    settings.playMusicChoice = c.playChoice;
    SwitchToMenuMusic();
    EXPECT_EQ(soundBank.currentMusic, c.menuTrack);
    SwitchToPlayMusic();
    EXPECT_EQ(soundBank.currentMusic, c.playTrack);
  }
}

TEST_F(SoundBankTest, ResumeContinuesAStoppedTrackOnly) {
  WriteSounds();
  LoadSoundBank();
  ScriptClearSounds();
  // With no current track, ResumeMusic does nothing.
  ResumeMusic(); /* before any switch */
  EXPECT_TRUE(ScriptSounds().empty());

  SwitchMusic(MUSIC_PLAY1);
  ScriptClearSounds();
  ResumeMusic(); /* sounding */
  EXPECT_TRUE(ScriptSounds().empty());

  StopSoundHandle(Music(3));
  ScriptClearSounds();
  // A stopped track is played again without fromStart, so it continues where it stopped, and the
  // looping type 3 is kept.
  ResumeMusic();
  ASSERT_EQ(ScriptSounds().size(), 1u);
  EXPECT_EQ(ScriptSounds()[0].handle, Music(3));
  EXPECT_EQ(ScriptSounds()[0].type, 3); /* keeps looping */
  EXPECT_EQ(ScriptSounds()[0].fromStart, 0);

  SwitchMusic(MUSIC_GOAL);
  ScriptSetSoundEnded(Music(2));
  ScriptClearSounds();
  // The goal tune is resumed with type 1, the same play-once type it was started with.
  ResumeMusic(); /* the goal tune goes on as a once-sound */
  ASSERT_EQ(ScriptSounds().size(), 1u);
  EXPECT_EQ(ScriptSounds()[0].type, 1);
}

}  // namespace
