/* unite_test.cpp: choosing created stages in order, and the pack written through the save dialog. */
#include "editor/unite.h"

#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "ascii_stage.h"
#include "editor/create_scene.h"
#include "platform/platform.h"
#include "puzzle/pack.h"
#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "shell/sound_bank.h"
#include "test_support.h"

namespace {

using ascii_stage::Bytes;
using ascii_stage::Stage;

// Every record gets a different step value (100 + n) and a cell value of n % 8, so the packs of
// different slots differ byte for byte.
class UniteTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Both are emptied so that the first dialog starts in the working folder with no file name.
    packDialogPath[0] = 0;
    packDialogFolder[0] = 0;
    for (int n = 0; n < kMaxStages; ++n) {
      ResetStageRecord(&stageSet.records[n]);
      stageSet.records[n] = Stage({"@g"}, static_cast<int16_t>(100 + n));
      stageSet.records[n].cells[CellIndex(5, 5)] = static_cast<uint8_t>(n % 8);
    }
    stageSet.createCount = 11; /* ten stages and the free slot */
    stageSet.currentIndex = 0;
    CreateScreen = CREATE_UNITE;
    ListMenuCursor = 0;
    ClearUniteList();
  }
  /* A fresh press: one frame down, one frame up. */
  void Press(int key) {
    // The second frame lets the release be seen, so the next Press counts as a new press rather
    // than a held key.
    Tap(key, RunUniteSelect);
    Frame(RunUniteSelect);
  }
  void Choose(std::initializer_list<int> slots) {
    for (int slot : slots) {
      // The cursor is set directly and Z toggles that slot in or out of the list.
      stageSet.currentIndex = static_cast<uint8_t>(slot);
      Press(DIK_Z);
    }
  }
  /* Opens the menu and takes its first item, with the dialog answering `path`. */
  void WriteThroughMenu(const std::string& path) {
    // Answer 1 accepts the dialog with the given path; 0, as used later, cancels it.
    ScriptSetDialogAnswer(1, path);
    Press(DIK_RETURN);
    Press(DIK_Z);
  }
  std::vector<uint8_t> PackOf(std::initializer_list<int> slots) {
    // The tag and the count byte, zero padding up to kPackHeaderSize, then each slot's 200 stage
    // bytes in the order given, so {3, 1, 2} stores slot 3 first.
    std::vector<uint8_t> bytes = {'v', 'a', 'n', 'k', static_cast<uint8_t>(slots.size())};
    bytes.resize(kPackHeaderSize, 0);
    for (int slot : slots) {
      std::vector<uint8_t> entry = Bytes(stageSet.records[slot]);
      bytes.insert(bytes.end(), entry.begin(), entry.end());
    }
    return bytes;
  }
  std::vector<int> Chosen() {
    // Only the first uniteCount entries are part of the choice.
    return std::vector<int>(uniteList.uniteSlots, uniteList.uniteSlots + uniteList.uniteCount);
  }
};

TEST_F(UniteTest, PackHoldsTheStagesInTheOrderChosen) {
  // Z chooses slot 3, two Lefts go to 1, Right goes to 2, and Space chooses just as Z does.
  stageSet.currentIndex = 3;
  Press(DIK_Z);
  Press(DIK_LEFT);
  Press(DIK_LEFT);
  Press(DIK_Z); /* slot 1 */
  Press(DIK_RIGHT);
  Press(DIK_SPACE); /* slot 2 */
  EXPECT_EQ(Chosen(), (std::vector<int>{3, 1, 2}));
  WriteThroughMenu(folder + "/three.vank");
  EXPECT_EQ(ReadFile("three.vank"), PackOf({3, 1, 2}));
  // After the write the screen goes back to the list, with the menu closed.
  EXPECT_EQ(CreateScreen, CREATE_LIST);
  EXPECT_EQ(ListMenuCursor, 0);
}

TEST_F(UniteTest, ChoosingASlotAgainTakesItOutAndClosesTheGap) {
  // Slot 1 chosen twice is removed and 7 moves up; every entry past the count holds 255.
  Choose({4, 1, 7, 1});
  EXPECT_EQ(Chosen(), (std::vector<int>{4, 7}));
  for (int i = 2; i < kMaxStages; ++i) ASSERT_EQ(uniteList.uniteSlots[i], 255) << i;
  Choose({4});
  EXPECT_EQ(Chosen(), (std::vector<int>{7}));
  ClearUniteList();
  EXPECT_EQ(uniteList.uniteCount, 0);
  EXPECT_EQ(uniteList.uniteSlots[0], 255);
}

TEST_F(UniteTest, NothingChosenShowsNoDialogAndGoesBackToTheList) {
  // With nothing chosen, the menu item still returns to the list, but no dialog opens and no file
  // is written.
  WriteThroughMenu(folder + "/none.vank");
  EXPECT_TRUE(ScriptDialogRequests().empty());
  EXPECT_FALSE(FileExists("none.vank"));
  EXPECT_EQ(CreateScreen, CREATE_LIST);
}

TEST_F(UniteTest, InvalidStageIsWrittenLikeTheOthersAndLoadsInvalid) {
  // The invalid record goes into the pack byte for byte; once the pack is loaded, position 0 holds
  // it and stays invalid, and position 1 holds former slot 0, which stays valid.
  stageSet.records[2] = Stage({"@.."}, 3);
  stageSet.records[2].state = STAGE_INVALID;
  Choose({2, 0});
  WriteThroughMenu(folder + "/mixed.vank");
  EXPECT_EQ(ReadFile("mixed.vank"), PackOf({2, 0}));
  char path[kPathBufferSize];
  std::snprintf(path, sizeof path, "%s/mixed.vank", folder.c_str());
  LoadDroppedPack(path);
  EXPECT_EQ(stageSet.records[0].state, STAGE_INVALID);
  EXPECT_EQ(stageSet.records[1].state, STAGE_VALID);
}

TEST_F(UniteTest, ArrowsStopAtTheLastStageAndAllHundredCanBeWritten) {
  // With 99 stages and the free slot, holding Right for 1000 frames stops at 98, and holding Down
  // from 90 also stops there; a single Up frame moves from 98 to 93, five slots back.
  stageSet.createCount = 100;
  Hold(DIK_RIGHT);
  Frames(1000, RunUniteSelect);
  Release(DIK_RIGHT);
  Frame(RunUniteSelect);
  EXPECT_EQ(stageSet.currentIndex, 98);
  stageSet.currentIndex = 90;
  Hold(DIK_DOWN);
  Frames(30, RunUniteSelect);
  Release(DIK_DOWN);
  Frame(RunUniteSelect);
  EXPECT_EQ(stageSet.currentIndex, 98);
  Hold(DIK_UP);
  Frame(RunUniteSelect);
  EXPECT_EQ(stageSet.currentIndex, 93);
  Release(DIK_UP);
  Frame(RunUniteSelect);

  // The cursor is set directly, so every slot can be chosen, including 99, which the arrows never
  // reach. The pack is 16 + 200 * 100 = 20016 bytes, with slot 99 first because it was chosen
  // first.
  for (int slot = 99; slot >= 0; --slot) Choose({slot});
  ASSERT_EQ(uniteList.uniteCount, 100);
  WriteThroughMenu(folder + "/all.vank");
  std::vector<uint8_t> pack = ReadFile("all.vank");
  ASSERT_EQ(pack.size(), 16u + 200u * 100u);
  EXPECT_EQ(pack[4], 100);
  EXPECT_EQ(std::vector<uint8_t>(pack.begin() + 16, pack.begin() + 216), Bytes(stageSet.records[99]));
}

TEST_F(UniteTest, BackspaceAndXDoNothingUntilTheMenuIsOpen) {
  // Backspace and X are ignored while the menu is closed, that is, while the cursor is 0.
  Press(DIK_BACK);
  Press(DIK_X);
  EXPECT_EQ(CreateScreen, CREATE_UNITE);
  EXPECT_EQ(ListMenuCursor, 0);
  Press(DIK_RETURN);
  EXPECT_EQ(ListMenuCursor, 1);
  Hold(DIK_DOWN);
  // Holding Down for 25 frames ends on 2, so the cursor stops at the second item.
  Frames(25, RunUniteSelect);
  Release(DIK_DOWN);
  EXPECT_EQ(ListMenuCursor, 2);
  Frame(RunUniteSelect);
  Press(DIK_UP);
  EXPECT_EQ(ListMenuCursor, 1);
  Press(DIK_X);
  EXPECT_EQ(ListMenuCursor, 0);
  EXPECT_EQ(CreateScreen, CREATE_UNITE);
  Press(DIK_RETURN);
  Press(DIK_DOWN);
  Press(DIK_Z); /* item 2: back without a dialog */
  EXPECT_EQ(CreateScreen, CREATE_LIST);
  EXPECT_TRUE(ScriptDialogRequests().empty());
}

TEST_F(UniteTest, DialogOffersTheWorkingFolderFirstAndTheLastPackAfter) {
  Choose({1});
  ASSERT_EQ(mkdir((folder + "/other").c_str(), 0700), 0);
  WriteThroughMenu(folder + "/other/first.vank");
  CreateScreen = CREATE_UNITE;
  ScriptSetDialogAnswer(0, "");
  // A cancelled dialog neither writes a file nor replaces the remembered path, so the third
  // request still offers first.vank.
  WritePack(); /* cancelled: nothing written, nothing remembered */
  WritePack();
  const std::vector<ScriptDialogRequest>& asked = ScriptDialogRequests();
  ASSERT_EQ(asked.size(), 3u);
  // Only the first request starts in the working folder with an empty file name; the later ones
  // start at the last written pack.
  EXPECT_EQ(asked[0].initialDir, folder);
  EXPECT_EQ(asked[0].file, "");
  EXPECT_EQ(asked[0].title, "Save Contents File");
  EXPECT_EQ(asked[0].filter, (std::vector<std::string>{"Tolvidata(*.vank)", "*.vank"}));
  EXPECT_EQ(asked[0].defExt, "vank");
  EXPECT_EQ(asked[0].flags, 6u);
  EXPECT_EQ(asked[0].filterIndex, 1u);
  EXPECT_EQ(asked[0].nMaxFile, static_cast<uint32_t>(kPathBufferSize));
  EXPECT_EQ(asked[0].owner, GetMainWindow());
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(asked[i].initialDir, folder + "/other");
    EXPECT_EQ(asked[i].file, folder + "/other/first.vank");
  }
  EXPECT_EQ(ReadFile("other/first.vank"), PackOf({1}));
}

TEST_F(UniteTest, GameFilesStillLandInTheWorkingFolderAfterADialogElsewhere) {
  Choose({0});
  ASSERT_EQ(mkdir((folder + "/elsewhere").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((folder + "/data").c_str(), 0700), 0);
  WriteThroughMenu(folder + "/elsewhere/p.vank");
  ASSERT_TRUE(FileExists("elsewhere/p.vank"));
  // The relative folderPath has to resolve against the working folder, not against the folder the
  // dialog went to.
  std::strcpy(stageSet.folderPath, "data/map");
  WriteProgressFile();
  EXPECT_TRUE(FileExists(folder + "/data/map.hjel"));
  EXPECT_FALSE(FileExists(folder + "/elsewhere/data"));
}

TEST_F(UniteTest, FailedPackWriteKeepsTheFileThatWasThere) {
  std::vector<uint8_t> old = {'o', 'l', 'd'};
  WriteFile("keep.vank", old);
  Choose({5});
  {
    // Scoped so that the file size limit is back to normal before the file is read again.
    FileWritesFail full;
    WriteThroughMenu(folder + "/keep.vank");
  }
  EXPECT_EQ(ReadFile("keep.vank"), old);
  // The failed write leaves no other file behind.
  EXPECT_EQ(TreeOf("."), std::vector<std::string>{"keep.vank"});
  /* A folder that does not exist: nothing written, nothing reported. */
  WriteThroughMenu(folder + "/no/such/p.vank");
  EXPECT_FALSE(FileExists("no"));
}

TEST_F(UniteTest, MusicStopsForTheDialogAndGoesOnAfterIt) {
  static const char ogg[] = "OggS-music";
  // Every music handle is made from the same small buffer, and the menu music is playing before
  // the dialog.
  for (SoundHandle& h : soundBank.musicHandles) h = CreateSoundFromMemory(ogg, sizeof ogg, 0);
  soundBank.currentMusic = MUSIC_MENU1;
  SoundHandle menu = soundBank.musicHandles[MUSIC_MENU1];
  PlaySoundHandle(menu, 3, 1);
  Choose({2});
  // Whether the dialog is accepted or cancelled, the music stops before it and plays again after
  // it, with fromStart 0, so it resumes instead of restarting.
  for (int answer : {1, 0}) {
    SCOPED_TRACE(answer);
    ScriptClearSounds();
    ScriptSetDialogAnswer(answer, folder + "/m.vank");
    WritePack();
    std::vector<ScriptSoundCall> calls;
    for (const ScriptSoundCall& c : ScriptSounds())
      if (c.op == ScriptSoundCall::STOP || c.op == ScriptSoundCall::PLAY) calls.push_back(c);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, ScriptSoundCall::STOP);
    EXPECT_EQ(calls[0].handle, menu);
    EXPECT_EQ(calls[1].op, ScriptSoundCall::PLAY);
    EXPECT_EQ(calls[1].handle, menu);
    EXPECT_EQ(calls[1].fromStart, 0);
    EXPECT_TRUE(ScriptSoundPlaying(menu));
  }
}

}  // namespace
