/* create_list_test.cpp: the create list: slots, pages, cursor, menu, and the unite drawing. */
#include <filesystem>

#include "create_fixture.h"
#include "editor/create_scene.h"
#include "editor/stage_editor.h"
#include "editor/unite.h"
#include "platform/platform.h"
#include "puzzle/movement.h"
#include "puzzle/stage_set.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/sound_bank.h"
#include "shell/title.h"

namespace {

/* Playable: start on a floor of colour 1, a goal of colour 0. */
const StageText kStage = {{"3#", "#6"}, 0, 0, 7};
/* No goal: read as an invalid stage. */
const StageText kNoGoal = {{"22"}, 0, 0, 3};

class CreateListTest : public CreateModeTest {
 protected:
  /* Exactly `count` stages in the folder, 00 upward. */
  void WriteStages(int count) {
    // Clears the folder so that slots written by an earlier case do not remain.
    std::filesystem::remove_all("data/create");
    for (int slot = 0; slot < count; ++slot) WriteStage(slot, kStage);
  }
};

// 25 slots a page in 5 columns and 5 rows, 48 pixels apart from (384, 156); slot 99 is position
// 24, column 4 and row 4, at (576, 348).
int IconX(int n) { return 384 + 48 * (n % 25 % 5); }
int IconY(int n) { return 156 + 48 * (n % 25 / 5); }

TEST_F(CreateListTest, EmptyFolderHasOnlyTheNewSlotAndRefusesPlay) {
  EnterCreateMode();
  // An empty folder still counts one slot, the new one.
  EXPECT_EQ(stageSet.createCount, 1);
  Run();
  const auto& frame = LastFrame();
  EXPECT_EQ(GlyphTextAt(frame, 16, 16), "CREATE MODE");
  EXPECT_EQ(GlyphTextAt(frame, 416, 32), "  NO.000");
  EXPECT_TRUE(HasBlit(frame, "image/select/stage.bmp", 1, 384, 156));
  EXPECT_TRUE(HasBlit(frame, "image/select/error.bmp", 2, 16, 48));
  EXPECT_EQ(GlyphTextAt(frame, 416, 64), "");
  EXPECT_TRUE(BlitsOf(frame, "image/puzzle/mbase.bmp").empty());
  EXPECT_TRUE(BlitsOf(frame, "image/select/arrow.bmp").empty());

  // With only the new slot, no arrow moves the selection and no cursor sound plays.
  for (int key : {DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN}) Press(key, 1, 1);
  EXPECT_EQ(stageSet.currentIndex, 0);
  EXPECT_EQ(Effects(EFFECT_CURSOR), 0);

  // Play on the new slot is refused with the cancel sound, and the menu closes.
  ChooseListItem(1);
  EXPECT_EQ(Effects(EFFECT_CANCEL), 1);
  EXPECT_EQ(CreateScreen, CREATE_LIST);
  EXPECT_EQ(ListMenuCursor, 0);

  ClearEffects();
  ChooseListItem(3); /* unite with nothing to unite: the menu just closes */
  // Two confirms: the Z that opened the menu and the Z that chose the item.
  EXPECT_EQ(Effects(EFFECT_CONFIRM), 2); /* the opening Z and the item */
  EXPECT_EQ(CreateScreen, CREATE_LIST);
  EXPECT_EQ(ListMenuCursor, 0);

  ChooseListItem(2);
  EXPECT_EQ(CreateScreen, CREATE_EDITOR);
  EXPECT_TRUE(ScriptDropAccepted());
  Run();
  // A new stage opens as 196 walls with start (0, 0) and par 0.
  EXPECT_EQ(BlitsOf(LastFrame(), "image/puzzle/base.bmp", 4).size(), 196u);
  EXPECT_EQ(EditorBuffer.startX, 0);
  EXPECT_EQ(EditorBuffer.startY, 0);
  EXPECT_EQ(EditorBuffer.par, 0);
}

TEST_F(CreateListTest, AllHundredStagesLeaveNoNewSlot) {
  WriteStages(100);
  EnterCreateMode();
  EXPECT_EQ(stageSet.createCount, 100);
  // With 100 stages the slot after the last is no slot at all.
  EXPECT_EQ(ClassifySlot(99), SLOT_STAGE);
  EXPECT_EQ(ClassifySlot(100), SLOT_NONE);

  stageSet.currentIndex = 99;
  Press(DIK_RIGHT, 1, 1);
  Press(DIK_DOWN, 1, 0);
  EXPECT_EQ(stageSet.currentIndex, 99);
  EXPECT_EQ(Effects(EFFECT_CURSOR), 0);
  const auto& frame = LastFrame();
  EXPECT_TRUE(HasBlit(frame, "image/select/stage.bmp", 2, 576, 348));
  // The two digits sit 3 and 16 pixels right of the icon and 5 below it; the cursor frame sits 2
  // up and 2 left of it.
  EXPECT_TRUE(HasBlit(frame, "image/select/nmb.bmp", 9, 579, 353));
  EXPECT_TRUE(HasBlit(frame, "image/select/nmb.bmp", 9, 592, 353));
  EXPECT_TRUE(HasBlit(frame, "image/select/csr.bmp", 0, 574, 346));
  EXPECT_TRUE(HasBlit(frame, "image/select/arrow.bmp", 0, 384, 124));
  EXPECT_TRUE(BlitsOf(frame, "image/select/arrow.bmp", 1).empty());

  ChooseListItem(3);
  EXPECT_EQ(CreateScreen, CREATE_UNITE);
  // Unite from a stage slot keeps the selection where it is.
  EXPECT_EQ(stageSet.currentIndex, 99);
}

TEST_F(CreateListTest, PageArrowsShowWhereAnotherPageHoldsStages) {
  struct Case {
    int stages, selected;
    bool earlier, later;
  } cases[] = {
      {25, 0, false, false}, /* page 1 would hold only the new slot */
      {26, 0, false, true},
      {25, 25, true, false},
      {50, 25, true, false},
      {51, 25, true, true},
  };
  // A later arrow needs a stage on the next page, not only the new slot: 25 stages put just the
  // new slot 25 there, 26 stages put stage 25 there.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stages << " stages, slot " << c.selected);
    WriteStages(c.stages);
    EnterCreateMode();
    stageSet.currentIndex = static_cast<uint8_t>(c.selected);
    Run();
    const auto& frame = LastFrame();
    EXPECT_EQ(HasBlit(frame, "image/select/arrow.bmp", 0, 384, 124), c.earlier);
    EXPECT_EQ(HasBlit(frame, "image/select/arrow.bmp", 1, 384, 380), c.later);
  }
}

TEST_F(CreateListTest, LastPageShowsEveryPositionWithItsNumber) {
  WriteStages(80);
  EnterCreateMode();
  stageSet.currentIndex = 80; /* the new slot, on page 75 */
  Run();
  const auto& frame = LastFrame();
  EXPECT_EQ(BlitsOf(frame, "image/select/stage.bmp").size(), 25u);
  for (int n = 75; n < 100; ++n) {
    SCOPED_TRACE(n);
    // Icon cell 2 for stages 75 to 79, 1 for the new slot 80 and 0 for the empty places 81 to 99.
    int cell = n < 80 ? 2 : n == 80 ? 1 : 0;
    EXPECT_TRUE(HasBlit(frame, "image/select/stage.bmp", cell, IconX(n), IconY(n)));
    EXPECT_TRUE(HasBlit(frame, "image/select/nmb.bmp", n / 10, IconX(n) + 3, IconY(n) + 5));
    EXPECT_TRUE(HasBlit(frame, "image/select/nmb.bmp", n % 10, IconX(n) + 16, IconY(n) + 5));
  }
  EXPECT_TRUE(HasBlit(frame, "image/select/error.bmp", 2, 16, 48));
}

TEST_F(CreateListTest, ArrowsMoveOverEverySlotAndStopAtTheEnds) {
  struct Case {
    int stages, from, key, to;
  } cases[] = {
      {23, 3, DIK_UP, 0},       {23, 7, DIK_UP, 2},     {23, 20, DIK_DOWN, 23},
      {23, 2, DIK_LEFT, 1},     {25, 24, DIK_RIGHT, 25}, {25, 20, DIK_DOWN, 25},
      {25, 0, DIK_LEFT, 0},     {25, 25, DIK_RIGHT, 25}, {25, 25, DIK_DOWN, 25},
      {25, 0, DIK_UP, 0},
  };
  // Up and Down move 5 slots and stop at the first or last slot rather than refusing: Up from 3
  // gives 0, and Down from 20 with 23 stages gives the new slot 23.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stages << " stages, from " << c.from << ", key "
                                    << c.key);
    WriteStages(c.stages);
    EnterCreateMode();
    stageSet.currentIndex = static_cast<uint8_t>(c.from);
    ClearEffects();
    Press(c.key, 1, 1);
    EXPECT_EQ(stageSet.currentIndex, c.to);
    // The cursor sound plays only when the selection actually moves.
    EXPECT_EQ(Effects(EFFECT_CURSOR), c.to == c.from ? 0 : 1);
  }
}

TEST_F(CreateListTest, HeldArrowRepeatsEveryTenFramesAndThePageFollows) {
  WriteStages(40);
  EnterCreateMode();
  // A held key moves on its first frame and every tenth frame after, so 21 frames move three
  // slots.
  Press(DIK_RIGHT, 21, 0); /* moves on frames 1, 11 and 21 */
  EXPECT_EQ(stageSet.currentIndex, 3);
  stageSet.currentIndex = 20;
  Press(DIK_DOWN, 1, 1);
  // Down from 20 reaches 25, on the next page, and the page shown follows the selection.
  EXPECT_EQ(stageSet.currentIndex, 25);
  EXPECT_TRUE(HasBlit(LastFrame(), "image/select/csr.bmp", 0, 382, 154));
  EXPECT_EQ(GlyphTextAt(LastFrame(), 416, 32), "  NO.025");
}

TEST_F(CreateListTest, MenuOpensClosesAndMovesWithItsEffects) {
  WriteStages(3);
  EnterCreateMode();
  Press(DIK_RETURN, 1, 0);
  EXPECT_EQ(Effects(EFFECT_OPEN), 1);
  // The menu opens on item 1.
  EXPECT_EQ(ListMenuCursor, 1);
  Run();
  EXPECT_TRUE(HasBlit(LastFrame(), "image/list/select.bmp", 0, 192, 200));
  EXPECT_TRUE(HasBlit(LastFrame(), "image/list/csr.bmp", 0, 200, 208));

  Press(DIK_UP, 1, 1); /* already at the first item */
  EXPECT_EQ(Effects(EFFECT_CURSOR), 0);
  // Items are 32 pixels apart from 208, so item 4 is drawn at 304.
  Press(DIK_DOWN, 25, 1); /* every 10 frames: items 2, 3, 4 */
  EXPECT_EQ(ListMenuCursor, 4);
  EXPECT_EQ(Effects(EFFECT_CURSOR), 3);
  EXPECT_TRUE(HasBlit(LastFrame(), "image/list/csr.bmp", 0, 200, 304));
  Press(DIK_RIGHT, 1, 1); /* already at the last item */
  EXPECT_EQ(Effects(EFFECT_CURSOR), 3);

  Press(DIK_RETURN, 1, 1); /* Enter closes; it never carries out an item */
  EXPECT_EQ(ListMenuCursor, 0);
  EXPECT_EQ(Effects(EFFECT_CLOSE), 1);
  EXPECT_EQ(CreateScreen, CREATE_LIST);

  for (int key : {DIK_SPACE, DIK_Z}) {
    ClearEffects();
    Press(key, 1, 1);
    EXPECT_EQ(ListMenuCursor, 1);
    EXPECT_EQ(Effects(EFFECT_CONFIRM), 1);
    // The menu opened with Z is closed with X, the one opened with Space with Backspace.
    Press(key == DIK_Z ? DIK_X : DIK_BACK, 1, 1);
    EXPECT_EQ(ListMenuCursor, 0);
    EXPECT_EQ(Effects(EFFECT_CLOSE), 1);
  }
}

TEST_F(CreateListTest, KeysHeldFromBeforeDoNothingUntilPressedAgain) {
  WriteStages(3);
  EnterCreateMode();
  for (int key : {DIK_RETURN, DIK_SPACE, DIK_Z, DIK_BACK, DIK_X}) {
    SCOPED_TRACE(key);
    Hold(key);
    // Counting the key once while it is down makes it a key held from before, so neither its held
    // frames nor its release open the menu or leave the scene.
    UpdateKeyCounters(); /* held through the end of a play */
    Run(3);
    Release(key);
    Run();
    EXPECT_EQ(ListMenuCursor, 0);
    EXPECT_EQ(SceneId, SCENE_CREATE);
  }
  EXPECT_EQ(Effects(EFFECT_OPEN) + Effects(EFFECT_CONFIRM) + Effects(EFFECT_CANCEL), 0);
}

TEST_F(CreateListTest, BackspaceOrXReturnsToTheTitleMenu) {
  for (int key : {DIK_BACK, DIK_X}) {
    EnterCreateMode();
    ClearEffects();
    Press(key, 1, 0);
    EXPECT_EQ(SceneId, SCENE_TITLE);
    // The title menu comes back with its cursor on the first item.
    EXPECT_EQ(titleCursor, 0);
    EXPECT_EQ(Effects(EFFECT_CANCEL), 1);
  }
}

TEST_F(CreateListTest, ValidStageShowsItsMiniMapStartAndPar) {
  WriteStage(0, kStage);
  EnterCreateMode();
  Run();
  const auto& frame = LastFrame();
  // Mini map cells are 24 pixels apart from (16, 64): the start (0, 0) shows kind 3, the goal (1,
  // 1) lies at (40, 88) and the last cell (13, 13) at (328, 376).
  EXPECT_TRUE(HasBlit(frame, "image/puzzle/mbase.bmp", 3, 16, 64));
  EXPECT_TRUE(HasBlit(frame, "image/puzzle/mbase.bmp", 6, 40, 88));
  EXPECT_TRUE(HasBlit(frame, "image/puzzle/mbase.bmp", 4, 328, 376));
  // 196 map cells plus the start symbol.
  EXPECT_EQ(BlitsOf(frame, "image/puzzle/mbase.bmp").size(), 197u);
  /* The start symbol of the start cell's colour, over the map. */
  EXPECT_EQ(BlitsOf(frame, "image/puzzle/mbase.bmp").back().cell, 9);
  EXPECT_TRUE(HasBlit(frame, "image/puzzle/mbase.bmp", 9, 16, 64));
  EXPECT_EQ(GlyphTextAt(frame, 416, 64), "STEP:007");
  EXPECT_TRUE(BlitsOf(frame, "image/select/error.bmp").empty());
  EXPECT_TRUE(HasBlit(frame, "image/select/stage.bmp", 1, IconX(1), IconY(1)));
}

TEST_F(CreateListTest, InvalidStageIsListedButCannotBePlayed) {
  WriteStage(0, kNoGoal);
  EnterCreateMode();
  // The stage without a goal is still counted, with the new slot after it.
  EXPECT_EQ(stageSet.createCount, 2);
  Run();
  const auto& frame = LastFrame();
  EXPECT_TRUE(HasBlit(frame, "image/select/stage.bmp", 2, 384, 156));
  EXPECT_TRUE(HasBlit(frame, "image/select/error.bmp", 0, 16, 48));
  EXPECT_EQ(GlyphTextAt(frame, 416, 64), "");
  ChooseListItem(1);
  EXPECT_EQ(Effects(EFFECT_CANCEL), 1);
  EXPECT_EQ(CreateScreen, CREATE_LIST);
  EXPECT_EQ(EditorBuffer.par, 3); /* the buffer holds a copy of the slot all the same */
}

TEST_F(CreateListTest, PlayStartsAPlayOfTheSelectedStage) {
  WriteStages(2);
  EnterCreateMode();
  stageSet.currentIndex = 1;
  ChooseListItem(1);
  EXPECT_EQ(CreateScreen, CREATE_LIST_PLAY);
  EXPECT_EQ(ListMenuCursor, 0);
  EXPECT_EQ(Effects(EFFECT_CONFIRM), 2);
  EXPECT_EQ(playState.source, SOURCE_EDITOR);
  // The play's colour comes from the start cell, a floor of colour 1.
  EXPECT_EQ(playState.colour, 1);
}

TEST_F(CreateListTest, UniteFromTheNewSlotSelectsTheLastStage) {
  WriteStages(4);
  EnterCreateMode();
  stageSet.currentIndex = 4;
  ASSERT_EQ(ClassifySlot(4), SLOT_NEW);
  ChooseListItem(3);
  EXPECT_EQ(CreateScreen, CREATE_UNITE);
  // From the new slot the selection moves back to the last stage, slot 3.
  EXPECT_EQ(stageSet.currentIndex, 3);
  EXPECT_EQ(ListMenuCursor, 0);
}

TEST_F(CreateListTest, UniteScreenDrawsOrderTagsOfThisPageAndItsMenu) {
  WriteStages(40);
  EnterCreateMode();
  stageSet.currentIndex = 27;
  // Only the first uniteCount entries are tags: entries 0 to 10 point at page 0, while 11 and 12
  // point at slots 37 and 25, on the page shown for slot 27.
  uniteList.uniteCount = 13;
  for (int i = 0; i < 100; ++i) uniteList.uniteSlots[i] = 255;
  for (int i = 0; i < 11; ++i) uniteList.uniteSlots[i] = static_cast<uint8_t>(i); /* page 0 */
  uniteList.uniteSlots[11] = 37; /* tag 11 */
  uniteList.uniteSlots[12] = 25; /* tag 12 */

  CreateScreen = CREATE_LIST;
  DrawCreateList();
  // The plain list draws no tags and no UNITE line.
  EXPECT_TRUE(BlitsOf(ScriptBlits(), "image/select/tag.bmp").empty());
  EXPECT_EQ(GlyphTextAt(ScriptBlits(), 16, 440), "");
  PresentFrame();

  CreateScreen = CREATE_UNITE;
  ListMenuCursor = 2;
  DrawCreateList();
  // A copy, since the draws that follow add to the blits.
  const auto frame = ScriptBlits();
  // Two blits per tag on this page, for tags 11 and 12: the first carries the tens digit at icon x
  // + 24, the second 10 plus the units digit at + 32, so tag 12 gives cells 1 and 12.
  EXPECT_EQ(BlitsOf(frame, "image/select/tag.bmp").size(), 4u);
  /* Slot 37 is the 13th position of page 25: column 2, row 2. */
  EXPECT_TRUE(HasBlit(frame, "image/select/tag.bmp", 1, 408 + 96, 156 + 96));
  EXPECT_TRUE(HasBlit(frame, "image/select/tag.bmp", 11, 416 + 96, 156 + 96));
  EXPECT_TRUE(HasBlit(frame, "image/select/tag.bmp", 1, 408, 156));
  EXPECT_TRUE(HasBlit(frame, "image/select/tag.bmp", 12, 416, 156));
  EXPECT_EQ(GlyphTextAt(frame, 16, 440), "UNITE");
  EXPECT_TRUE(HasBlit(frame, "image/list/unite.bmp", 0, 192, 200));
  // Menu item 2 lies 32 pixels below item 1's cursor at 208.
  EXPECT_TRUE(HasBlit(frame, "image/list/csr.bmp", 0, 200, 240));
  EXPECT_TRUE(BlitsOf(frame, "image/list/select.bmp").empty());
  PresentFrame();

  stageSet.currentIndex = 0; /* page 0: tags 00 to 10 */
  uniteList.uniteCount = 1;
  DrawCreateList();
  // With uniteCount 1 only entry 0 is a tag, slot 0, drawn as cells 0 and 10.
  EXPECT_EQ(BlitsOf(ScriptBlits(), "image/select/tag.bmp").size(), 2u);
  EXPECT_TRUE(HasBlit(ScriptBlits(), "image/select/tag.bmp", 0, 408, 156));
  EXPECT_TRUE(HasBlit(ScriptBlits(), "image/select/tag.bmp", 10, 416, 156));
  /* The tag of the selected slot overlaps the cursor's frame: it is drawn after the cursor,
   * so the cursor never hides it. */
  const auto& blits = ScriptBlits();
  // Index of the first blit from the file, or the blit count when there is none.
  auto drawnAt = [&](const std::string& file) {
    for (size_t i = 0; i < blits.size(); ++i)
      if (blits[i].file == file) return i;
    return blits.size();
  };
  EXPECT_LT(drawnAt("image/select/csr.bmp"), drawnAt("image/select/tag.bmp"));
  PresentFrame();
}

}  // namespace
