/* title_test.cpp: the press screen, the title menu, dropped files and the manual. */
#include "shell/title.h"

#include <algorithm>
#include <string>

#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "shell_fixture.h"

namespace {

// Starts the shell with its sound files in place, then clears the recorded sounds, so every test
// counts only the plays it causes itself.
class TitleTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    WriteSounds();
    StartShell();
    ScriptClearSounds();
  }
  void OpenMenu() {
    Tap(DIK_RETURN, RunTitleScene);
    // Without this frame a later Enter would still look held and would not count as a fresh press.
    Frame(RunTitleScene); /* the release is seen */
    ASSERT_EQ(titleCursor, 0);
    ScriptClearSounds();
  }
  /* A pack of one stage: the header, then 200 stage bytes. */
  static std::vector<uint8_t> Pack() {
    // Header: the four tag bytes and a stage count of 1; resize pads the vector to 216 bytes of
    // value 4, and fill then zeroes bytes 5 to 15, so only the 200 stage bytes stay 4.
    std::vector<uint8_t> bytes = {'v', 'a', 'n', 'k', 1};
    bytes.resize(16 + 200, 4);
    std::fill(bytes.begin() + 5, bytes.begin() + 16, 0);
    return bytes;
  }
  bool PressShown() const {
    return !BlitsOf(ScriptLastFrame(), "image/title/press.bmp").empty();
  }
};

TEST_F(TitleTest, EscapeQuitsAtOnceFromEitherScreenWithoutDrawingOrSound) {
  for (bool menu : {false, true}) {
    SCOPED_TRACE(menu ? "menu" : "press screen");
    // ReturnToTitle(0) starts on the menu with cursor 0, and 1 starts on the press screen with
    // cursor 255. Enter is held together with Escape to show that Escape wins.
    ReturnToTitle(menu ? 0 : 1);
    SceneId = SCENE_TITLE;
    ScriptClearSounds();
    Hold(DIK_ESCAPE);
    Hold(DIK_RETURN);
    Frame(RunTitleScene);
    ScriptReleaseAllKeys();
    // A scene that does nothing, so only the counters run.
    Frame([] {}); /* let the counters see the release */
    EXPECT_EQ(SceneId, SCENE_QUIT);
    EXPECT_EQ(titleCursor, menu ? 0 : 255);
    EXPECT_EQ(titleBlink, 0);
    EXPECT_EQ(CountAllPlays(), 0);
  }
}

TEST_F(TitleTest, EscapeFrameDrawsNothing) {
  Hold(DIK_ESCAPE);
  UpdateKeyCounters();
  // The scene is called directly, without the PresentFrame that Frame adds.
  RunTitleScene();
  EXPECT_TRUE(ScriptBlits().empty());
}

TEST_F(TitleTest, BackspaceOrXOnThePressScreenQuitsWithTheCancelSound) {
  for (int key : {DIK_BACK, DIK_X}) {
    SCOPED_TRACE(key);
    SceneId = SCENE_TITLE;
    ReturnToTitle(1);
    // Clearing the counters between cases keeps the previous key's count from making this tap look
    // like a held key.
    ClearKeyCounters();
    ScriptClearSounds();
    Tap(key, RunTitleScene);
    EXPECT_EQ(SceneId, SCENE_QUIT);
    EXPECT_EQ(CountPlays(Effect(EFFECT_CANCEL)), 1);
    EXPECT_TRUE(HasBlit(ScriptLastFrame(), "image/title/back.bmp", 0, 0, 0)); /* still drawn */
  }
}

TEST_F(TitleTest, EnterOpensTheMenuAndBackspaceGoesBackToThePressScreen) {
  // Z opens the menu as Enter does; the cursor is drawn 8 pixels right of and below the menu
  // picture.
  Tap(DIK_Z, RunTitleScene);
  EXPECT_EQ(titleCursor, 0);
  EXPECT_EQ(CountPlays(Effect(EFFECT_CONFIRM)), 1);
  EXPECT_TRUE(HasBlit(ScriptLastFrame(), "image/list/title.bmp", 0, 192, 272));
  EXPECT_TRUE(HasBlit(ScriptLastFrame(), "image/list/csr.bmp", 0, 200, 280));

  Tap(DIK_BACK, RunTitleScene);
  EXPECT_EQ(titleCursor, 255);
  EXPECT_EQ(SceneId, SCENE_TITLE);
  EXPECT_EQ(CountPlays(Effect(EFFECT_CANCEL)), 1);
}

TEST_F(TitleTest, HeldDownMovesEveryTenFramesAndStopsAtTheLastItem) {
  OpenMenu();
  Hold(DIK_DOWN);
  std::vector<int> movedAt;
  for (int frame = 1; frame <= 45; ++frame) {
    uint8_t before = titleCursor;
    Frame(RunTitleScene);
    if (titleCursor != before) movedAt.push_back(frame);
  }
  // The first press moves at once, and holding repeats every 10 frames: 0 to 4 at frames 1, 11, 21
  // and 31, after which frames 32 to 45 cannot move past item 4. The cursor's y is 280 + 32 *
  // item, here 408.
  EXPECT_EQ(movedAt, (std::vector<int>{1, 11, 21, 31}));
  EXPECT_EQ(titleCursor, 4);
  EXPECT_EQ(CountPlays(Effect(EFFECT_CURSOR)), 4);
  EXPECT_TRUE(HasBlit(ScriptLastFrame(), "image/list/csr.bmp", 0, 200, 280 + 32 * 4));
}

TEST_F(TitleTest, EnterWinsOverDownPressedInTheSameFrame) {
  OpenMenu();
  Hold(DIK_RETURN);
  Hold(DIK_DOWN);
  Frame(RunTitleScene);
  EXPECT_EQ(SceneId, SCENE_PUZZLE);
  EXPECT_EQ(titleCursor, 0);
  EXPECT_EQ(CountPlays(Effect(EFFECT_CURSOR)), 0);
}

TEST_F(TitleTest, MenuItemsStartTheirScenesOrQuit) {
  struct Case { uint8_t item; int32_t scene; int confirmSounds; };
  // Only the quit item plays no confirm sound.
  const Case cases[] = {{0, SCENE_PUZZLE, 1}, {1, SCENE_CREATE, 1}, {2, SCENE_SETTINGS, 1},
                        {3, SCENE_MANUAL, 1}, {4, SCENE_QUIT, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.item));
    SceneId = SCENE_TITLE;
    ReturnToTitle(0);
    titleCursor = c.item;
    // Non-zero values show that entering settings or the manual resets them to 0.
    settingsRow = 3;
    manualPage = 2;
    ClearKeyCounters();
    ScriptClearSounds();
    Tap(DIK_SPACE, RunTitleScene);
    EXPECT_EQ(SceneId, c.scene);
    EXPECT_EQ(titleCursor, c.item);
    EXPECT_EQ(CountPlays(Effect(EFFECT_CONFIRM)), c.confirmSounds);
    // Leaving the title turns drop acceptance off.
    EXPECT_FALSE(ScriptDropAccepted());
    EXPECT_TRUE(HasBlit(ScriptLastFrame(), "image/list/title.bmp", 0, 192, 272));
    if (c.scene == SCENE_SETTINGS) {
      EXPECT_EQ(settingsRow, 0);
    }
    if (c.scene == SCENE_MANUAL) {
      EXPECT_EQ(manualPage, 0);
    }
  }
}

TEST_F(TitleTest, PressPictureShowsThirtyFramesAndHidesThirty) {
  std::vector<int> hiddenAt;
  // Over 89 frames the picture shows for 1 to 29, hides for 30 to 59 and shows again for 60 to 89,
  // which gives exactly 30 hidden frames.
  for (int frame = 1; frame <= 89; ++frame) {
    Frame(RunTitleScene);
    if (!PressShown()) hiddenAt.push_back(frame);
  }
  ASSERT_EQ(hiddenAt.size(), 30u);
  EXPECT_EQ(hiddenAt.front(), 30); /* frames 1..29 after the start's 0 show it */
  EXPECT_EQ(hiddenAt.back(), 59);
  EXPECT_TRUE(HasBlit(ScriptLastFrame(), "image/title/press.bmp", 0, 146, 336));
}

TEST_F(TitleTest, ReturnToTitleRestartsTheBlinkAndTurnsDropsOn) {
  // Forty frames leave the blink partway through its cycle, and drops are turned off, so
  // ReturnToTitle has to reset both.
  Frames(40, RunTitleScene);
  SetDropAccept(0);
  ReturnToTitle(0);
  EXPECT_EQ(titleBlink, 0);
  EXPECT_EQ(titleCursor, 0);
  EXPECT_TRUE(ScriptDropAccepted());
}

/* Only the path dropped last reaches the pack loader; the rest are discarded. */
TEST_F(TitleTest, OnlyTheLastDroppedFileIsTakenAsAPack) {
  WriteFile("good.vank", Pack());
  WriteFile("junk.txt", {'x'});
  struct Case { const char* older; const char* newer; int32_t scene; };
  // A junk file dropped last keeps the title; a pack dropped last opens the extra scene with
  // folderPath set to the pack's path without ".vank".
  const Case cases[] = {{"good.vank", "junk.txt", SCENE_TITLE}, {"junk.txt", "good.vank", SCENE_EXTRA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newer);
    SceneId = SCENE_TITLE;
    ReturnToTitle(1);
    // Emptied so that a value left by the previous case cannot pass the check.
    stageSet.folderPath[0] = 0;
    ScriptDropFile(folder + "/" + c.older);
    ScriptDropFile(folder + "/" + c.newer);
    Frame(RunTitleScene);
    // Both dropped files are used up, whichever one was taken.
    EXPECT_EQ(CountDroppedFiles(), 0);
    EXPECT_EQ(SceneId, c.scene);
    EXPECT_EQ(std::string(stageSet.folderPath), c.scene == SCENE_EXTRA ? folder + "/good" : "");
  }
}

TEST_F(TitleTest, LongDroppedPathArrivesWhole) {
  std::string dir = folder + "/" + std::string(120, 'd');
  WriteFile(dir + "/pack.vank", Pack());
  // Ensures the dropped path is longer than 100 characters.
  ASSERT_GT(dir.size(), 100u);
  ScriptDropFile(dir + "/pack.vank");
  Frame(RunTitleScene);
  EXPECT_EQ(SceneId, SCENE_EXTRA);
  EXPECT_EQ(std::string(stageSet.folderPath), dir + "/pack");
  EXPECT_FALSE(ScriptDropAccepted());
}

class ManualTest : public TitleTest {
 protected:
  void SetUp() override {
    TitleTest::SetUp();
    SceneId = SCENE_MANUAL;
    StartScene(SCENE_MANUAL);
  }
  bool PageShown(int page) const {
    char path[32];
    // Page 2, for example, gives "image/manual/02.bmp".
    std::snprintf(path, sizeof path, "image/manual/%02d.bmp", page);
    return HasBlit(ScriptLastFrame(), path, 0, 0, 0);
  }
};

TEST_F(ManualTest, LeftAndRightTurnPagesWithinTheFive) {
  Frame(RunManualScene);
  EXPECT_TRUE(PageShown(0));
  Tap(DIK_LEFT, RunManualScene); /* already the first */
  EXPECT_EQ(manualPage, 0);
  // Left on the first page neither turns the page nor plays a sound.
  EXPECT_EQ(CountAllPlays(), 0);

  Hold(DIK_RIGHT); /* held: pages at frames 1, 11, 21, 31, then the last stays */
  Frames(45, RunManualScene);
  Release(DIK_RIGHT);
  EXPECT_EQ(manualPage, 4);
  EXPECT_TRUE(PageShown(4));
  // Each of the four page turns plays the confirm sound.
  EXPECT_EQ(CountPlays(Effect(EFFECT_CONFIRM)), 4);

  Tap(DIK_LEFT, RunManualScene);
  EXPECT_EQ(manualPage, 3);
}

TEST_F(ManualTest, EscapeBackspaceOrXReturnsToTheTitleMenu) {
  for (int key : {DIK_ESCAPE, DIK_BACK, DIK_X}) {
    SCOPED_TRACE(key);
    SceneId = SCENE_MANUAL;
    StartScene(SCENE_MANUAL);
    manualPage = 2;
    // Set to 255 to show that leaving the manual reopens the menu at item 0.
    titleCursor = 255;
    ClearKeyCounters();
    ScriptClearSounds();
    Tap(key, RunManualScene);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    EXPECT_EQ(titleCursor, 0);
    EXPECT_EQ(CountPlays(Effect(EFFECT_CANCEL)), 1);
    EXPECT_TRUE(PageShown(2)); /* the leaving frame still shows the page */
  }
}

}  // namespace
