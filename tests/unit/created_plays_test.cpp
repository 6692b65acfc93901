/* created_plays_test.cpp: plays of created stages, and when and how they are saved. */
#include <cstdio>

#include "create_fixture.h"
#include "editor/create_scene.h"
#include "editor/created_plays.h"
#include "editor/stage_editor.h"
#include "platform/platform.h"
#include "puzzle/movement.h"
#include "puzzle/stage_set.h"
#include "shell/sound_bank.h"

namespace {

/* Cleared with one push (goal below column 1) or two (goal below column 2):
 * the colour-0 player pushes the colour-1 tile on along the top row. */
const StageText kTwoRoutes = {{"2100", "#66#"}, 0, 0, 5};

StageText WithPar(StageText stage, int par) {
  stage.par = par;
  return stage;
}

class CreatedPlaysTest : public CreateModeTest {
 protected:
  /* One key press, and time for the move it starts to finish. */
  void Act(int key) { Press(key, 1, 11); }
  /* Plays kTwoRoutes to its goal with 1 or 2 pushes; the clear screen shows. */
  void PlayToGoal(int pushes) {
    Act(DIK_RIGHT); /* turn */
    Act(DIK_Z);
    Act(DIK_RIGHT);
    if (pushes == 2) {
      Act(DIK_Z);
      Act(DIK_RIGHT);
    }
    Act(DIK_DOWN); /* turn */
    Act(DIK_DOWN);
    ASSERT_EQ(playState.boardPhase, PHASE_CLEAR);
    ASSERT_EQ(playState.stepCount, pushes);
  }
  void LeaveThroughPause() {
    Press(DIK_RETURN, 1, 1);
    Press(DIK_DOWN, 1, 1);
    Press(DIK_DOWN, 1, 1);
    Press(DIK_Z, 1, 0);
  }
  /* The stage file with one byte more than a save writes, so a rewrite shows. */
  void WriteMarkedStage(const StageText& stage) {
    std::vector<uint8_t> bytes = StageBytes(stage);
    bytes.push_back(0xAB);
    WriteFile("data/create/00.qob", bytes);
  }
  std::vector<uint8_t> MarkedBytes(const StageText& stage) {
    std::vector<uint8_t> bytes = StageBytes(stage);
    bytes.push_back(0xAB);
    return bytes;
  }
};

TEST_F(CreatedPlaysTest, RecordingPlaySetsTheParDownOrUpAndSaves) {
  WriteStage(0, kTwoRoutes);
  EnterCreateMode();
  ChooseListItem(2);
  for (int pushes : {1, 2}) {
    SCOPED_TRACE(pushes);
    ChooseEditorItem(1);
    ASSERT_EQ(CreateScreen, CREATE_RECORD_PLAY);
    EXPECT_FALSE(ScriptDropAccepted());
    PlayToGoal(pushes);
    Press(DIK_Z, 1, 0);
    EXPECT_EQ(CreateScreen, CREATE_EDITOR);
    EXPECT_TRUE(ScriptDropAccepted());
    EXPECT_EQ(editorState.menuItem, 0);
    EXPECT_EQ(soundBank.currentMusic, MUSIC_MENU1);
    EXPECT_EQ(ReadFile("data/create/00.qob"), StageBytes(WithPar(kTwoRoutes, pushes)));
    EXPECT_EQ(stageSet.records[0].par, pushes);
    EXPECT_EQ(stageSet.records[0].state, STAGE_VALID);
    EXPECT_EQ(EditorBuffer.par, pushes);
    EXPECT_EQ(EditorBuffer.startX, 0); /* the cursor as before the play */
    EXPECT_EQ(stageSet.createCount, 2);
    Run();
  }
}

TEST_F(CreatedPlaysTest, ListPlaySavesOnlyWhenBelowThePar) {
  struct Case {
    int par, pushes, clearKey;
    bool saved;
  } cases[] = {
      {1, 1, DIK_Z, false}, /* at par */
      {2, 1, DIK_Z, true},
      {5, 2, DIK_X, true}, /* cleared and back */
      {0, 1, DIK_RETURN, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "par " << c.par << ", pushes " << c.pushes);
    const StageText stage = WithPar(kTwoRoutes, c.par);
    WriteMarkedStage(stage);
    EnterCreateMode();
    ChooseListItem(1);
    ASSERT_EQ(CreateScreen, CREATE_LIST_PLAY);
    PlayToGoal(c.pushes);
    Press(c.clearKey, 1, 0);
    EXPECT_EQ(CreateScreen, CREATE_LIST);
    EXPECT_EQ(ListMenuCursor, 0);
    if (c.saved) {
      EXPECT_EQ(ReadFile("data/create/00.qob"), StageBytes(WithPar(stage, c.pushes)));
      EXPECT_EQ(stageSet.records[0].par, c.pushes);
    } else {
      EXPECT_EQ(ReadFile("data/create/00.qob"), MarkedBytes(stage));
      EXPECT_EQ(stageSet.records[0].par, c.par);
    }
    Run();
    EXPECT_EQ(GlyphTextAt(LastFrame(), 416, 64),
              c.saved ? (c.pushes == 1 ? "STEP:001" : "STEP:002")
                      : (c.par == 1 ? "STEP:001" : "STEP:000"));
  }
}

TEST_F(CreatedPlaysTest, TestPlaysAndLeftPlaysSaveNothing) {
  struct Case {
    const char* name;
    int editorItem; /* 0: played from the list */
    bool cleared;
    int32_t backTo;
  } cases[] = {
      {"test play cleared", 2, true, CREATE_EDITOR},
      {"test play left", 2, false, CREATE_EDITOR},
      {"recording play left", 1, false, CREATE_EDITOR},
      {"list play left", 0, false, CREATE_LIST},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteMarkedStage(kTwoRoutes);
    EnterCreateMode();
    if (c.editorItem == 0) {
      ChooseListItem(1);
    } else {
      ChooseListItem(2);
      ChooseEditorItem(c.editorItem);
    }
    ASSERT_NE(CreateScreen, CREATE_LIST);
    ASSERT_NE(CreateScreen, CREATE_EDITOR);
    if (c.cleared) {
      PlayToGoal(1);
      Press(DIK_Z, 1, 0);
    } else {
      Act(DIK_RIGHT);
      Act(DIK_Z); /* a push on the play's own copy */
      LeaveThroughPause();
    }
    EXPECT_EQ(CreateScreen, c.backTo);
    EXPECT_EQ(ReadFile("data/create/00.qob"), MarkedBytes(kTwoRoutes));
    EXPECT_EQ(stageSet.records[0].par, 5);
    EXPECT_EQ(EditorBuffer.par, 5);
    EXPECT_EQ(EditorBuffer.cells[CellIndex(1, 0)], 1); /* the play ran on a copy */
    if (c.backTo == CREATE_EDITOR) {
      EXPECT_TRUE(ScriptDropAccepted());
    }
  }
}

TEST_F(CreatedPlaysTest, SavingTheNewSlotAddsTheNextOne) {
  struct Case {
    int createCount, slot, expected;
  } cases[] = {{99, 98, 100}, {100, 99, 100}, {3, 2, 4}, {3, 0, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << " of " << c.createCount);
    EnterCreateMode();
    stageSet.createCount = static_cast<uint8_t>(c.createCount);
    stageSet.currentIndex = static_cast<uint8_t>(c.slot);
    ResetStageRecord(&EditorBuffer);
    EditorBuffer.cells[CellIndex(0, 0)] = CELL_FLOOR1;
    EditorBuffer.cells[CellIndex(0, 1)] = CELL_GOAL1;
    EditorBuffer.par = 3;
    EXPECT_EQ(SaveEditedStage(), 1);
    EXPECT_EQ(stageSet.createCount, c.expected);
    EXPECT_EQ(stageSet.records[c.slot].state, STAGE_VALID);
    char name[32];
    std::snprintf(name, sizeof name, "data/create/%02d.qob", c.slot);
    EXPECT_EQ(ReadFile(name), StageBytes({{"3", "7"}, 0, 0, 3}));
  }
}

TEST_F(CreatedPlaysTest, UnplayableBufferIsNotSaved) {
  EnterCreateMode();
  ResetStageRecord(&EditorBuffer); /* walls only: no goal */
  EXPECT_EQ(SaveEditedStage(), 0);
  EXPECT_EQ(stageSet.records[0].state, STAGE_ABSENT);
  EXPECT_EQ(stageSet.createCount, 1);
  EXPECT_FALSE(FileExists("data/create/00.qob"));
}

TEST_F(CreatedPlaysTest, FailedSaveKeepsTheStageSavedBefore) {
  WriteStage(0, kTwoRoutes);
  EnterCreateMode();
  ChooseListItem(2);
  ChooseEditorItem(1);
  PlayToGoal(1);
  {
    FileWritesFail full;
    Press(DIK_Z, 1, 0);
  }
  EXPECT_EQ(CreateScreen, CREATE_EDITOR);
  EXPECT_EQ(ReadFile("data/create/00.qob"), StageBytes(kTwoRoutes));
  EXPECT_EQ(TreeOf("data/create"), (std::vector<std::string>{".keep", "00.qob"}));
  EXPECT_EQ(stageSet.records[0].par, 1); /* the scene goes on with the new par */
}

TEST_F(CreatedPlaysTest, NewStageIsPaintedRecordedAndListed) {
  EnterCreateMode();
  ChooseListItem(2);
  /* Floor of colour 0 under the cursor, a goal of colour 0 to its right. */
  Press(DIK_X, 11, 0); /* kind 2 */
  Press(DIK_Z, 1, 0);
  Press(DIK_RIGHT, 1, 9);
  Press(DIK_X, 31, 0); /* kind 6 */
  Press(DIK_Z, 1, 0);
  Press(DIK_LEFT, 1, 9); /* the start back on the floor */
  ASSERT_EQ(EditorBuffer.cells[CellIndex(0, 0)], CELL_FLOOR0);
  ASSERT_EQ(EditorBuffer.cells[CellIndex(1, 0)], CELL_GOAL0);
  ASSERT_EQ(EditorBuffer.startX, 0);

  ChooseEditorItem(1);
  ASSERT_EQ(CreateScreen, CREATE_RECORD_PLAY);
  Press(DIK_RIGHT, 20, 0); /* turn, then walk onto the goal without a push */
  ASSERT_EQ(playState.boardPhase, PHASE_CLEAR);
  Press(DIK_Z, 1, 0);
  EXPECT_EQ(CreateScreen, CREATE_EDITOR);
  EXPECT_EQ(ReadFile("data/create/00.qob"), StageBytes({{"26"}, 0, 0, 0}));
  EXPECT_EQ(stageSet.createCount, 2);
  Run();
  EXPECT_TRUE(HasBlit(LastFrame(), "image/puzzle/base.bmp", 6, 40, 16));

  ChooseEditorItem(4);
  Run();
  const auto& frame = LastFrame();
  EXPECT_EQ(GlyphTextAt(frame, 416, 64), "STEP:000");
  EXPECT_TRUE(HasBlit(frame, "image/puzzle/mbase.bmp", 6, 40, 64));
  EXPECT_TRUE(HasBlit(frame, "image/select/stage.bmp", 2, 384, 156));
  EXPECT_TRUE(HasBlit(frame, "image/select/stage.bmp", 1, 432, 156));
}

}  // namespace
