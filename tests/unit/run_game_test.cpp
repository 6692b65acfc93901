/* run_game_test.cpp: start-up, the main loop, the start-up error and the scene start. */
#include "shell/run_game.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "editor/create_scene.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;

// Adds to the shell fixture a way to run the whole game and a listing of the working folder, so a
// test can check what a run left on disk.
class RunGameTest : public ShellTest {
 protected:
  // Runs the game with null arguments and a zero; the tests read only the returned code and what
  // the scripted platform recorded.
  int Run() { return RunGame(nullptr, nullptr, nullptr, 0); }
  /* Every file under the working folder, as relative paths. */
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    // The recursive walk lists folders as well as files, so "data" appears beside
    // "data/config.dat".
    for (const auto& e : fs::recursive_directory_iterator(folder))
      out.push_back(fs::relative(e.path(), folder).string());
    // Sorted so that a comparison with a fixed list does not depend on the order in which the
    // directory is walked.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(RunGameTest, StartUpLoadsInOrderAndOpensThePressScreenWithMenuMusic) {
  WriteSounds();
  WriteFile("data/config.dat", {7, 3, 1, 0});
  // Closing in frame 2 leaves two presented frames, as checked below, while a quit key in frame 3
  // still presents that frame and leaves four.
  ScriptOnFrame([](int frame) {
    if (frame == 2) ScriptCloseWindow();
  });
  EXPECT_EQ(Run(), 0);

  const std::vector<std::string>& loads = ScriptLoadedImages();
  // 35 loads: the glyph picture at 0, nine title and manual pictures at 1 to 9, twenty puzzle
  // pictures at 10 to 29 and five settings pictures at 30 to 34; the checks below test the edges
  // of each group.
  ASSERT_EQ(loads.size(), 1u + 9 + 20 + 5);
  EXPECT_EQ(loads[0], "image/txt.bmp");
  EXPECT_EQ(loads[1], "image/title/back.bmp");
  EXPECT_EQ(loads[9], "image/manual/04.bmp");
  EXPECT_EQ(loads[10], "image/puzzle/base.bmp");
  EXPECT_EQ(loads[29], "image/list/unite.bmp");
  EXPECT_EQ(loads[30], "image/setting/back.bmp");
  EXPECT_EQ(loads[34], "image/setting/list.bmp");

  /* Sounds made, then the saved volumes, then the menu track from its start. */
  const std::vector<ScriptSoundCall>& calls = ScriptSounds();
  // Ten sounds are made, each then gets a volume, and one play follows: 21 calls.
  ASSERT_EQ(calls.size(), 10u + 10u + 1u);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(calls[i].op, ScriptSoundCall::CREATE);
  for (int i = 10; i < 20; ++i) EXPECT_EQ(calls[i].op, ScriptSoundCall::VOLUME);
  // Integer division: 7 * 255 / 11 = 162 and 3 * 255 / 11 = 69, so the first volume call takes the
  // first saved byte and the sixth takes the second.
  EXPECT_EQ(calls[10].volume, 7 * 255 / 11);
  EXPECT_EQ(calls[15].volume, 3 * 255 / 11);
  EXPECT_EQ(calls[20].op, ScriptSoundCall::PLAY);
  EXPECT_EQ(calls[20].handle, 5); /* track 4, the fifth sound made */
  EXPECT_EQ(calls[20].type, 3);
  EXPECT_EQ(calls[20].fromStart, 1);

  // 255 is the press screen, not a menu item.
  EXPECT_EQ(titleCursor, 255);
  EXPECT_TRUE(ScriptDropAccepted());
  EXPECT_EQ(ScriptPresentCount(), 2);
  EXPECT_EQ(ScriptEndCount(), 1);
}

TEST_F(RunGameTest, KeyHeldThroughStartUpIsNoFreshPressInTheFirstFrame) {
  Hold(DIK_RETURN);
  // Static so that the captureless callback can reach them; -1 shows whether the callback never
  // ran.
  static int32_t countInFirstFrame;
  static uint8_t cursorAfterFirstFrame;
  countInFirstFrame = -1;
  ScriptOnFrame([](int frame) {
    if (frame == 1) {
      countInFirstFrame = KeyCounters[DIK_RETURN];
      cursorAfterFirstFrame = titleCursor;
      ScriptCloseWindow();
    }
  });
  EXPECT_EQ(Run(), 0);
  // A key held from before start-up reads 2, and the unchanged cursor shows the press screen
  // ignored it.
  EXPECT_EQ(countInFirstFrame, 2);
  EXPECT_EQ(cursorAfterFirstFrame, 255); /* still the press screen */
}

TEST_F(RunGameTest, QuittingPresentsThatFrameAndEndsWithoutAnotherPump) {
  WriteSounds();
  ScriptOnFrame([](int frame) {
    if (frame == 3) ScriptSetKey(DIK_X, true); /* quit from the press screen */
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ScriptPresentCount(), 4);
  // Equal pump and present counts show the loop ended after presenting the quitting frame, without
  // pumping again.
  EXPECT_EQ(ScriptPumpCount(), 4);
  EXPECT_EQ(ScriptEndCount(), 1);
  EXPECT_FALSE(ScriptStarted());
  EXPECT_TRUE(HasBlit(ScriptLastFrame(), "image/title/back.bmp", 0, 0, 0));
  EXPECT_EQ(CountPlays(Effect(EFFECT_CANCEL)), 1);
}

TEST_F(RunGameTest, ClosingTheWindowWritesNothing) {
  WriteFile("data/config.dat", {5, 5, 1, 1});
  /* Into the settings, lower a volume, then close instead of saving. */
  ScriptOnFrame([](int frame) {
    // Keys are released every frame and steps are two frames apart, so each entry is a separate
    // press: Return enters the settings, Down twice, Return, then Left lowers a volume from 5 to
    // 4.
    const int script[][2] = {{0, DIK_RETURN}, {2, DIK_DOWN},  {4, DIK_DOWN},
                             {6, DIK_RETURN}, {8, DIK_LEFT}};
    ScriptReleaseAllKeys();
    for (const auto& step : script)
      if (step[0] == frame) ScriptSetKey(step[1], true);
    if (frame == 10) ScriptCloseWindow();
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(SceneId, SCENE_SETTINGS);
  EXPECT_EQ(settings.effectVolume, 4);
  // The lowered volume lives only in memory; the saved bytes and the folder, with no temporary
  // file, stay as they were.
  EXPECT_EQ(ReadFile("data/config.dat"), (std::vector<uint8_t>{5, 5, 1, 1}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"data", "data/config.dat"}));
  EXPECT_EQ(ScriptEndCount(), 1);
}

TEST_F(RunGameTest, MissingPictureShowsTheLoadErrorAndEndsWithZero) {
  // loadsBefore is the missing picture's place in the start-up order, so the failed load must be
  // the last one tried.
  struct Case { const char* missing; size_t loadsBefore; };
  const Case cases[] = {
      {"image/txt.bmp", 0},
      {"image/manual/02.bmp", 7},
      {"image/puzzle/base.bmp", 10},   /* first of the puzzle set */
      {"image/select/tag.bmp", 23},
      {"image/list/unite.bmp", 29},    /* last of the puzzle set */
      {"image/setting/list.bmp", 34},  /* a cut settings picture */
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.missing);
    // Clears what the previous case recorded before the next failure is set.
    ScriptReset();
    ScriptFailImage(c.missing);
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(ScriptMessageBoxes().size(), 1u);
    EXPECT_EQ(ScriptMessageBoxes()[0].text, "読込に失敗しました");
    EXPECT_EQ(ScriptMessageBoxes()[0].caption, "エラー");
    EXPECT_EQ(ScriptMessageBoxes()[0].type, MB_OK);
    ASSERT_EQ(ScriptLoadedImages().size(), c.loadsBefore + 1); /* nothing after it */
    EXPECT_EQ(ScriptLoadedImages().back(), c.missing);
    // The error path ends the platform once, without pumping, presenting or making any sound.
    EXPECT_EQ(ScriptPumpCount(), 0);
    EXPECT_EQ(ScriptPresentCount(), 0);
    EXPECT_EQ(ScriptEndCount(), 1);
    EXPECT_TRUE(ScriptSounds().empty());
  }
}

TEST_F(RunGameTest, PlatformThatCannotStartEndsWithMinusOneAndNoMessage) {
  ScriptFailStart(true);
  EXPECT_EQ(Run(), -1);
  EXPECT_TRUE(ScriptMessageBoxes().empty());
  EXPECT_TRUE(ScriptLoadedImages().empty());
  // A platform that never started is not ended.
  EXPECT_EQ(ScriptEndCount(), 0);
}

TEST_F(RunGameTest, PuzzlePicturesCutAsTheirFilesAreLaidOut) {
  LoadPuzzleImages();
  const std::vector<std::string>& loads = ScriptLoadedImages();
  ASSERT_EQ(loads.size(), 20u);
  const char* order[] = {
      "image/puzzle/base.bmp",  "image/puzzle/mbase.bmp", "image/puzzle/player.bmp",
      "image/puzzle/back.bmp",  "image/puzzle/cCsr.bmp",  "image/puzzle/clear.bmp",
      "image/list/puzzle.bmp",  "image/list/csr.bmp",     "image/select/stage.bmp",
      "image/select/nmb.bmp",   "image/select/arrow.bmp", "image/select/error.bmp",
      "image/select/gauge.bmp", "image/select/tag.bmp",   "image/select/back.bmp",
      "image/select/csr.bmp",   "image/select/star.bmp",  "image/list/select.bmp",
      "image/list/create.bmp",  "image/list/unite.bmp"};
  // The same order as places 10 to 29 of a full start-up.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(loads[i], order[i]) << i;
  /* Every cell handle is filled, to the last cell of each picture. */
  EXPECT_GT(puzzlePictures.miniMapCells[9], 0);
  EXPECT_GT(puzzlePictures.tagDigits[19], 0);
  EXPECT_GT(puzzlePictures.stageErrors[2], 0);
  EXPECT_GT(puzzlePictures.uniteMenu, 0);
  // The two cursors come from different files, list/csr and select/csr, so their handles differ.
  EXPECT_NE(puzzlePictures.menuCursor, puzzlePictures.selectCursor);
}

// Each part starts from the globals the part before left behind, so the order of the parts
// matters.
TEST_F(RunGameTest, SceneStartPreparesEachScene) {
  /* Extra: only the player's place and the screen; the step count stays. */
  playState.playerX = 5;
  playState.facing = 3;
  playState.pushFrame = 4;
  playState.stepCount = 12;
  playState.pauseCursor = 2;
  stageSet.currentIndex = 40;
  PuzzleScreen = PUZZLE_PLAY;
  StartScene(SCENE_EXTRA);
  EXPECT_EQ(playState.playerX, 0);
  EXPECT_EQ(playState.facing, 0);
  EXPECT_EQ(playState.pushFrame, 0);
  EXPECT_EQ(playState.pauseCursor, 0);
  // 12 survives: an extra start resets only the position fields, the pause cursor and the screen.
  EXPECT_EQ(playState.stepCount, 12);
  EXPECT_EQ(stageSet.currentIndex, 0);
  EXPECT_EQ(PuzzleScreen, PUZZLE_SELECT);

  /* Puzzle: select screen at stage 0. */
  playState.pauseCursor = 2;
  stageSet.currentIndex = 40;
  PuzzleScreen = PUZZLE_PLAY;
  StartScene(SCENE_PUZZLE);
  EXPECT_EQ(PuzzleScreen, PUZZLE_SELECT);
  EXPECT_EQ(playState.pauseCursor, 0);
  EXPECT_EQ(stageSet.currentIndex, 0);

  /* Create: the list with its menu closed; the puzzle screen untouched. */
  CreateScreen = CREATE_EDITOR;
  ListMenuCursor = 3;
  PuzzleScreen = PUZZLE_PLAY;
  StartScene(SCENE_CREATE);
  EXPECT_EQ(CreateScreen, CREATE_LIST);
  EXPECT_EQ(ListMenuCursor, 0);
  // Starting the create scene leaves the puzzle screen where it was.
  EXPECT_EQ(PuzzleScreen, PUZZLE_PLAY);

  /* Back to the puzzle after a play in the create scene: a fresh play state. */
  playState.stepCount = 9;
  playState.timeShown = 20;
  playState.boardPhase = PHASE_CLEAR;
  playState.stepState = STEP_WALK;
  playState.source = SOURCE_EDITOR;
  playState.clockStart = 1234;
  playState.grid.best = 7;
  playState.grid.state = 1;
  playState.colour = 1;
  // Every field set above returns to zero or its first value, and the folder path returns to the
  // built-in "data/map".
  StartScene(SCENE_PUZZLE);
  EXPECT_EQ(playState.stepCount, 0);
  EXPECT_EQ(playState.timeShown, 0);
  EXPECT_EQ(playState.boardPhase, PHASE_PLAYING);
  EXPECT_EQ(playState.stepState, STEP_INPUT);
  EXPECT_EQ(playState.source, SOURCE_SET);
  EXPECT_EQ(playState.clockStart, 0);
  EXPECT_EQ(playState.grid.best, 0);
  EXPECT_EQ(playState.grid.state, 0);
  EXPECT_EQ(playState.colour, 0);
  EXPECT_EQ(std::string(stageSet.folderPath), "data/map");

  /* Title: the menu at its first item; the scene number is the caller's. */
  SceneId = SCENE_CREATE;
  titleCursor = 255;
  StartScene(SCENE_TITLE);
  EXPECT_EQ(titleCursor, 0);
  // StartScene does not set SceneId; the caller does.
  EXPECT_EQ(SceneId, SCENE_CREATE);
}

}  // namespace
