/* stage_editor_test.cpp: the grid editor: painting, kinds, cursor slides, menu and drops. */
#include <cstring>
#include <filesystem>

#include "create_fixture.h"
#include "editor/create_scene.h"
#include "editor/stage_editor.h"
#include "platform/platform.h"
#include "puzzle/stage_set.h"
#include "shell/sound_bank.h"

namespace {

// kCursor and kBoard are the images that CursorBlit looks for.
const char kCursor[] = "image/puzzle/cCsr.bmp";
const char kBoard[] = "image/puzzle/base.bmp";

class StageEditorTest : public CreateModeTest {
 protected:
  /* Into the editor on slot 0, which holds `stage` (or is the new slot),
   * and one frame in it with every key up. */
  void EnterEditor(const StageText* stage = nullptr) {
    // The stage is written before create mode opens so that slot 0 holds it when the list is
    // shown.
    if (stage) WriteStage(0, *stage);
    EnterCreateMode();
    ChooseListItem(2);
    ASSERT_EQ(CreateScreen, CREATE_EDITOR);
    // One frame runs with every key up, and the effect counts are cleared, so each test sees only
    // the sounds its own keys cause.
    Run();
    ClearEffects();
  }
  int AnyEffects() {
    int n = 0;
    // Adds the count of every effect from 0 to kEffects - 1.
    for (uint8_t e = 0; e < kEffects; ++e) n += Effects(e);
    return n;
  }
  /* A ".mp" map: rows of cells row by row, then the start. */
  std::string WriteMap(const std::string& name, uint8_t goalByte, uint8_t startX, uint8_t startY) {
    // The map is 198 bytes: 196 cells for the 14 by 14 board, all set to 2 except the one goal
    // byte, which is set to 6, then start x at byte 196 and start y at byte 197.
    std::vector<uint8_t> bytes(198, 2);
    bytes[goalByte] = 6;
    bytes[196] = startX;
    bytes[197] = startY;
    WriteFile(name, bytes);
    return folder + "/" + name;
  }
};

/* Where the cursor is drawn: the frame, or the current kind in the second half of the blink. */
const ScriptBlit* CursorBlit(const std::vector<ScriptBlit>& frame) {
  // The last matching blit wins, because the cursor is drawn after the board.
  const ScriptBlit* found = nullptr;
  for (const ScriptBlit& b : frame)
    if (b.file == kCursor || b.file == kBoard) found = &b; /* the cursor follows the board */
  return found;
}

TEST_F(StageEditorTest, ZHeldIntoTheEditorPaintsOnlyAfterAFreshPress) {
  EnterCreateMode();
  Press(DIK_Z, 1, 1);
  Press(DIK_DOWN, 1, 1);
  Hold(DIK_Z); /* the Z that chooses Edit stays down */
  Run(1);
  ASSERT_EQ(CreateScreen, CREATE_EDITOR);
  ClearEffects();
  // The Z held down from the list press paints nothing for 20 frames; the first cell is still a
  // wall.
  Run(20);
  EXPECT_EQ(EditorBuffer.cells[0], CELL_WALL);

  Release(DIK_Z);
  Run(1);
  Hold(DIK_Z);
  Run(1);
  EXPECT_EQ(EditorBuffer.cells[0], 0); /* kind 0, the movable tile of colour 0 */

  /* Held on, Z paints every cell the cursor rests on, none it slides over. */
  Hold(DIK_DOWN);
  // A slide takes ten frames, and Z paints only the cells where the cursor rests, so rows 0 to 2
  // are painted and rows 3 to 13 stay walls.
  Run(25); /* rests on row 1 in frames 10-11 and on row 2 in frames 20-21 */
  for (int y = 0; y < 14; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(EditorBuffer.cells[CellIndex(0, y)], y <= 2 ? 0 : CELL_WALL);
  }
  EXPECT_EQ(AnyEffects(), 0);
}

TEST_F(StageEditorTest, XStepsTheKindEveryTenFramesAlsoWhileSliding) {
  for (bool sliding : {false, true}) {
    SCOPED_TRACE(sliding ? "sliding" : "resting");
    EnterEditor();
    Hold(DIK_X);
    if (sliding) Hold(DIK_RIGHT);
    // The kind steps on frames 1, 11, 21 and so on; that is seven steps by frame 61, which leaves
    // kind 7 until frame 70.
    const int expected[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}; /* after frames 1 to 11 */
    for (int frame = 1; frame <= 11; ++frame) {
      Run();
      EXPECT_EQ(editorState.currentKind, expected[frame - 1]) << "frame " << frame;
    }
    Run(59);
    EXPECT_EQ(editorState.currentKind, 7);
    Run(1); /* frame 71: round to kind 0 */
    // On frame 71 the eighth step wraps kind 7 back to kind 0.
    EXPECT_EQ(editorState.currentKind, 0);
    if (sliding) {
      // Holding Right during the same 71 frames moves the start past column 5, so X keeps stepping
      // while the cursor slides.
      EXPECT_GT(EditorBuffer.startX, 5);
    }
    // All keys are released and one frame is run before the next pass.
    ScriptReleaseAllKeys();
    Run();
  }
}

TEST_F(StageEditorTest, KindChangeComesAfterThePaintOfTheSameFrame) {
  EnterEditor();
  Hold(DIK_Z);
  Hold(DIK_X);
  Run();
  // Z paints with kind 0 before X moves the kind on to 1 in the same frame.
  EXPECT_EQ(EditorBuffer.cells[0], 0);
  EXPECT_EQ(editorState.currentKind, 1);
}

TEST_F(StageEditorTest, SlideMovesFourPixelsAFrameThenRests) {
  EnterEditor();
  Hold(DIK_RIGHT);
  for (int frame = 1; frame <= 8; ++frame) {
    Run();
    const ScriptBlit* cursor = CursorBlit(LastFrame());
    ASSERT_NE(cursor, nullptr);
    // The cursor moves 4 pixels a frame from x 8, so 8 frames cover one 32-pixel cell; startX
    // changes only when the slide ends.
    EXPECT_EQ(cursor->x, 8 + 4 * frame) << "frame " << frame;
    EXPECT_EQ(cursor->y, 16);
    EXPECT_EQ(EditorBuffer.startX, 0);
  }
  Run(); /* frame 9: arrived */
  EXPECT_EQ(EditorBuffer.startX, 1);
  EXPECT_EQ(editorState.slideFrame, 0);
  // x 40 = 8 + 32 * 1.
  EXPECT_EQ(CursorBlit(LastFrame())->x, 40);
  Run(); /* frame 10: the resting frame */
  EXPECT_EQ(CursorBlit(LastFrame())->x, 40);
  Run(); /* frame 11: the next slide */
  // Each slide takes ten frames (eight moving, one arriving, one resting), so slide n ends on
  // frame 10n - 1.
  EXPECT_EQ(CursorBlit(LastFrame())->x, 44);

  Run(128 - 11);
  // After 128 frames, twelve slides have ended.
  EXPECT_EQ(EditorBuffer.startX, 12);
  Run(); /* frame 129 ends the 13th slide */
  EXPECT_EQ(EditorBuffer.startX, 13);
  Run(100);
  // Column 13 is the right edge, so holding the key longer moves nothing and plays no sound.
  EXPECT_EQ(EditorBuffer.startX, 13);
  EXPECT_EQ(editorState.slideFrame, 0);
  EXPECT_EQ(AnyEffects(), 0);
}

TEST_F(StageEditorTest, ArrowsStopAtTheFourEdges) {
  struct Case {
    int x, y, key;
  } cases[] = {{0, 5, DIK_LEFT}, {13, 5, DIK_RIGHT}, {5, 0, DIK_UP}, {5, 13, DIK_DOWN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    StageText stage = {{"6"}, c.x, c.y, 0};
    // The stage starts on an edge cell, and the arrow key points off the board.
    EnterEditor(&stage);
    Press(c.key, 1, 12);
    // The start stays the same, no slide is begun, and no sound is played.
    EXPECT_EQ(EditorBuffer.startX, c.x);
    EXPECT_EQ(EditorBuffer.startY, c.y);
    EXPECT_EQ(editorState.slideFrame, 0);
    EXPECT_EQ(AnyEffects(), 0);
  }
}

TEST_F(StageEditorTest, CursorFrameIsHalfTransparentThenShowsTheKind) {
  EnterEditor();
  editorState.currentKind = 5;
  // On this blink frame the cursor is drawn with alpha 128, half transparent.
  Run(13); /* blink 14 */
  const ScriptBlit* cursor = CursorBlit(LastFrame());
  ASSERT_EQ(cursor->file, kCursor);
  EXPECT_EQ(cursor->alphaOn, 1);
  EXPECT_EQ(cursor->alpha, 128);
  EXPECT_EQ(LastFrame().front().alphaOn, 0); /* the background and board are opaque */
  Run();
  cursor = CursorBlit(LastFrame());
  // On the next frame the cursor cell shows the current kind (5) from the board sheet, drawn
  // opaque.
  EXPECT_EQ(cursor->file, kBoard);
  EXPECT_EQ(cursor->cell, 5);
  EXPECT_EQ(cursor->alphaOn, 0);
  // The text at (464, 0) gives the number of slot 0.
  EXPECT_EQ(GlyphTextAt(LastFrame(), 464, 0), "  NO.000");
}

TEST_F(StageEditorTest, EnterMidSlideHoldsTheSlideUntilCloseCompletesIt) {
  EnterEditor();
  Press(DIK_RIGHT, 3, 0);
  // Enter opens the menu with the open sound, and the slide is held at frame 3.
  Press(DIK_RETURN, 1, 0);
  EXPECT_EQ(Effects(EFFECT_OPEN), 1);
  EXPECT_EQ(editorState.slideFrame, 3);
  Run(40); /* the menu stays; nothing moves, the cursor frame shows steadily */
  const auto& frame = LastFrame();
  EXPECT_TRUE(HasBlit(frame, "image/list/create.bmp", 0, 192, 168));
  EXPECT_TRUE(HasBlit(frame, "image/list/csr.bmp", 0, 200, 176));
  // The held cursor frame sits at x 20 = 8 + 4 * 3.
  EXPECT_TRUE(HasBlit(frame, kCursor, 0, 20, 16));
  EXPECT_TRUE(BlitsOf(frame, kBoard, 0).empty()); /* never the current kind */
  EXPECT_EQ(editorState.slideFrame, 3);

  Press(DIK_DOWN, 1, 1);
  Press(DIK_DOWN, 1, 1);
  // The menu opens on item 1, so two presses of Down reach item 3, and Z on item 3 closes the menu
  // (menuItem 0).
  Press(DIK_Z, 1, 0); /* item 3 closes the menu */
  EXPECT_EQ(editorState.menuItem, 0);
  EXPECT_EQ(Effects(EFFECT_CONFIRM), 1);
  // The held slide goes on from frame 4 and ends on the sixth frame, with no key held.
  Run(5); /* slide frames 4 to 8 */
  EXPECT_EQ(EditorBuffer.startX, 0);
  Run();
  EXPECT_EQ(EditorBuffer.startX, 1);
  Run(20);
  EXPECT_EQ(EditorBuffer.startX, 1);
}

TEST_F(StageEditorTest, MenuMovesOneItemPerPressAndStopsAtItsEnds) {
  EnterEditor();
  Press(DIK_RETURN, 1, 1);
  // Up on item 1 stays at item 1 and plays no cursor sound.
  Press(DIK_UP, 1, 1);
  EXPECT_EQ(editorState.menuItem, 1);
  EXPECT_EQ(Effects(EFFECT_CURSOR), 0);
  // Holding Down moves only one item, from 1 to 2.
  Press(DIK_DOWN, 30, 1); /* held: one item only */
  EXPECT_EQ(editorState.menuItem, 2);
  Press(DIK_RIGHT, 1, 1);
  Press(DIK_DOWN, 1, 1);
  Press(DIK_DOWN, 1, 1);
  // Right does nothing, and the two presses of Down reach item 4; that makes three cursor sounds
  // in all.
  EXPECT_EQ(editorState.menuItem, 4);
  EXPECT_EQ(Effects(EFFECT_CURSOR), 3);
  // Items are 32 pixels apart from y 176, so item 4 is at 176 + 32 * 3 = 272.
  EXPECT_TRUE(HasBlit(LastFrame(), "image/list/csr.bmp", 0, 200, 272));
  // From item 2, each of these four keys closes the menu with the close sound.
  for (int key : {DIK_RETURN, DIK_SPACE, DIK_BACK, DIK_X}) {
    editorState.menuItem = 2;
    Press(key, 1, 1);
    EXPECT_EQ(editorState.menuItem, 0) << key;
  }
  EXPECT_EQ(Effects(EFFECT_CLOSE), 4);
}

TEST_F(StageEditorTest, TestPlaysOfAStageWithoutAGoalAreRefused) {
  for (int item : {1, 2}) {
    SCOPED_TRACE(item);
    EnterEditor();
    // Items 1 and 2 start test plays; a new slot has no goal cell, so the choice is refused with
    // the cancel sound.
    ChooseEditorItem(item);
    EXPECT_EQ(Effects(EFFECT_CANCEL), 1);
    EXPECT_EQ(CreateScreen, CREATE_EDITOR);
    // The editor and the menu stay as they were, and drops are still accepted.
    EXPECT_EQ(editorState.menuItem, item);
    EXPECT_TRUE(ScriptDropAccepted());
  }
}

TEST_F(StageEditorTest, BackToTheListDropsUnsavedPaint) {
  const StageText stage = {{"26"}, 0, 0, 4};
  EnterEditor(&stage);
  Press(DIK_Z, 1, 1);
  // Z paints kind 0 over the stage's first cell, which was 2.
  EXPECT_EQ(EditorBuffer.cells[0], 0);
  ChooseEditorItem(4);
  EXPECT_EQ(CreateScreen, CREATE_LIST);
  // Back in the list, drops are no longer accepted and the file on disk is unchanged.
  EXPECT_FALSE(ScriptDropAccepted());
  EXPECT_EQ(ReadFile("data/create/00.qob"), StageBytes(stage));
  ChooseListItem(2);
  EXPECT_EQ(EditorBuffer.cells[0], 2);
  // Opening the editor again reloads the saved cell and leaves paintArmed at 0, so a held Z does
  // not paint until a fresh press.
  EXPECT_EQ(editorState.paintArmed, 0);
}

TEST_F(StageEditorTest, OnlyTheLastOfSeveralDroppedMapsIsImported) {
  EnterEditor();
  std::string first = WriteMap("first.mp", 17, 0, 0);
  std::string last = WriteMap("last.mp", 30, 4, 2);
  ScriptDropFile(first);
  ScriptDropFile(last);
  Run();
  // Both dropped files are taken from the queue in a single frame, and only the last one is
  // imported.
  EXPECT_EQ(CountDroppedFiles(), 0);
  /* Map byte 30 is row 2, column 2; byte 17 would be row 1, column 3. */
  EXPECT_EQ(EditorBuffer.cells[CellIndex(2, 2)], 6);
  // Cells are numbered row by row, 14 to a row: byte 30 = 2 * 14 + 2 and byte 17 = 1 * 14 + 3.
  EXPECT_EQ(EditorBuffer.cells[CellIndex(3, 1)], 2);
  EXPECT_EQ(EditorBuffer.startX, 4);
  EXPECT_EQ(EditorBuffer.startY, 2);
  // An imported map gets a par of 999.
  EXPECT_EQ(EditorBuffer.par, 999);
  Run();
  // The goal at column 2, row 2 is drawn at 8 + 32 * 2 and 16 + 32 * 2.
  EXPECT_TRUE(HasBlit(LastFrame(), kBoard, 6, 8 + 64, 16 + 64));
}

TEST_F(StageEditorTest, DroppedPathOfAnyLengthIsTakenWhole) {
  EnterEditor();
  std::string deep(180, 'd');
  std::filesystem::create_directories(deep + "/" + deep);
  std::string path = WriteMap(deep + "/" + deep + "/long.mp", 0, 1, 0);
  // The path is longer than 360 characters and is still read in full.
  ASSERT_GT(path.size(), 360u);
  ScriptDropFile(path);
  Run();
  // The goal byte 0 is cell (0, 0), and start x 1 is taken from byte 196.
  EXPECT_EQ(EditorBuffer.cells[CellIndex(0, 0)], 6);
  EXPECT_EQ(EditorBuffer.startX, 1);
}

TEST_F(StageEditorTest, StartsOffTheBoardArePulledOntoIt) {
  struct Case {
    const char* name;
    uint8_t startX, startY;
    bool midSlide; /* dropped while sliding right */
    int expectX, expectY;
  } cases[] = {
      {"far off", 200, 14, false, 13, 13},
      {"last column during a slide right", 13, 3, true, 13, 3},
      {"inside during a slide right", 5, 5, true, 6, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EnterEditor();
    // In the mid-slide cases the drop arrives while a slide to the right is under way.
    if (c.midSlide) Press(DIK_RIGHT, 1, 3);
    ScriptDropFile(WriteMap("map.mp", 100, c.startX, c.startY));
    for (int frame = 0; frame < 12; ++frame) {
      Run();
      // The start and the cursor stay on the board on every frame; column 13 is drawn at x 8 + 32
      // * 13 = 424.
      ASSERT_LE(EditorBuffer.startX, 13) << "frame " << frame;
      ASSERT_LE(EditorBuffer.startY, 13) << "frame " << frame;
      ASSERT_LE(CursorBlit(LastFrame())->x, 8 + 32 * 13) << "frame " << frame;
    }
    // A start of (200, 14) is pulled to (13, 13); a start of 13 in the last column stays there
    // during a slide to the right; a start of 5 ends at 6 once the slide finishes.
    EXPECT_EQ(EditorBuffer.startX, c.expectX);
    EXPECT_EQ(EditorBuffer.startY, c.expectY);
    Hold(DIK_Z);
    Run();
    Release(DIK_Z);
    Run();
    // A fresh press of Z paints the cell at the pulled-in start, and the cursor is drawn over that
    // cell.
    EXPECT_EQ(EditorBuffer.cells[CellIndex(c.expectX, c.expectY)], 0);
    const ScriptBlit* cursor = CursorBlit(LastFrame());
    EXPECT_EQ(cursor->x, 8 + 32 * c.expectX);
    EXPECT_EQ(cursor->y, 16 + 32 * c.expectY);
  }
}

TEST_F(StageEditorTest, StageFileWithAStartOffTheBoardEditsOnTheBoard) {
  StageText stage = {{"6"}, 20, 30, 0};
  EnterEditor(&stage);
  uint8_t before[sizeof(StageRecord)];
  Run();
  // The record is copied after one frame in the editor, so only what the paint changes is
  // compared.
  std::memcpy(before, &EditorBuffer, sizeof before);
  // A start of (20, 30) is drawn at column 13, row 13, the last cell.
  EXPECT_TRUE(HasBlit(LastFrame(), kCursor, 0, 8 + 32 * 13, 16 + 32 * 13));
  Press(DIK_Z, 1, 1);
  EXPECT_EQ(EditorBuffer.cells[kCellCount - 1], 0);
  /* Nothing but that one cell changed. */
  before[kCellCount - 1] = 0;
  // Painting there writes only the last cell, index kCellCount - 1, and leaves every other byte of
  // the record as it was.
  EXPECT_EQ(std::memcmp(before, &EditorBuffer, sizeof before), 0);
}

}  // namespace
