/* stage_editor.cpp: the grid editor: cursor slides, painting, its menu and dropped maps. */
#include "editor/stage_editor.h"

#include <cstring>

#include "editor/create_scene.h"
#include "platform/platform.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/sound_bank.h"

StageRecord EditorBuffer;
EditorState editorState;

enum EditorMenuItem : uint8_t {
  EDIT_MENU_CLOSED = 0,
  EDIT_RECORD_PLAY = 1, /* test play that records the par and saves */
  EDIT_TEST_PLAY = 2,
  EDIT_CLOSE_MENU = 3,
  EDIT_BACK_TO_LIST = 4,
};

enum : uint8_t {
  kLastCell = kGridSize - 1,
  kSlideFrames = 8, /* 4 pixels a frame, 32 in all */
  kBlinkFrames = 30,
  kBlinkFrameShown = 15, /* below: the cursor frame; from here: the current kind */
};

/* Holds the whole of any path the platform can drop; zeroed before each take. */
static char dropPath[kPathBufferSize];

void ResetEditorState() { editorState = EditorState{}; }

/* A stage file or a dropped map may bring any start bytes; the cursor (and so
 * every paint) must stay on the 196 cells, so such a start is pulled onto the
 * nearest edge. */
static void KeepCursorOnBoard() {
  if (EditorBuffer.startX > kLastCell) EditorBuffer.startX = kLastCell;
  if (EditorBuffer.startY > kLastCell) EditorBuffer.startY = kLastCell;
}

/* Whether the cell next to the cursor in that direction is on the board.
 * Unsigned bytes: a step off the left or top edge gives 255. */
static bool NeighbourOnBoard(uint8_t direction) {
  uint8_t x = static_cast<uint8_t>(EditorBuffer.startX + DirectionColumnStep(direction));
  uint8_t y = static_cast<uint8_t>(EditorBuffer.startY + DirectionRowStep(direction));
  return x <= kLastCell && y <= kLastCell;
}

void StartCursorSlide(uint8_t direction) {
  if (direction > DIR_DOWN || !NeighbourOnBoard(direction)) return;
  editorState.slideDirection = direction;
  editorState.slideFrame = 1;
}

/* The last frame of a slide: the cursor arrives on the neighbour. */
static void FinishCursorSlide() {
  if (NeighbourOnBoard(editorState.slideDirection)) {
    EditorBuffer.startX =
        static_cast<uint8_t>(EditorBuffer.startX + DirectionColumnStep(editorState.slideDirection));
    EditorBuffer.startY =
        static_cast<uint8_t>(EditorBuffer.startY + DirectionRowStep(editorState.slideDirection));
  }
  editorState.slideFrame = 0;
}

static void StepKindEveryTenFrames() {
  if (KeyCounters[DIK_X] % 10 == 1)
    editorState.currentKind = static_cast<uint8_t>((editorState.currentKind + 1) % CELL_KIND_COUNT);
}

/* A frame with the menu closed: the menu keys, then sliding or resting. */
static void RunBoardFrame() {
  EditorState& s = editorState;
  if (KeyCounters[DIK_RETURN] == 1 || KeyCounters[DIK_SPACE] == 1) {
    PlayEffect(EFFECT_OPEN);
    s.blinkCount = 0;
    s.menuItem = EDIT_RECORD_PLAY;
  } else if (s.slideFrame != 0) {
    StepKindEveryTenFrames();
    if (s.slideFrame == kSlideFrames)
      FinishCursorSlide();
    else
      s.slideFrame += 1;
  } else {
    /* A Z held from before entering the editor paints nothing until pressed afresh. */
    if (s.paintArmed == 0 && KeyCounters[DIK_Z] == 1) s.paintArmed = 1;
    if (s.paintArmed == 1 && KeyCounters[DIK_Z] != 0)
      EditorBuffer.cells[CellIndex(EditorBuffer.startX, EditorBuffer.startY)] = s.currentKind;
    StepKindEveryTenFrames(); /* after the paint: the old kind is painted */
    int32_t arrow = PickRecentKey(4, DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN);
    if (arrow != 0 && KeyCounters[arrow] % 10 == 1) {
      uint8_t direction = arrow == DIK_LEFT ? DIR_LEFT
                        : arrow == DIK_UP   ? DIR_UP
                        : arrow == DIK_RIGHT ? DIR_RIGHT
                                             : DIR_DOWN;
      StartCursorSlide(direction);
    }
  }
  s.blinkCount = static_cast<uint8_t>((s.blinkCount + 1) % kBlinkFrames);
  DrawEditor();
}

/* Leaves for a test play when the stage is playable; else refuses. */
static void StartTestPlay(int32_t screen) {
  if (StartStage(SOURCE_EDITOR) == 1) {
    CreateScreen = screen;
    SetDropAccept(0);
    PlayEffect(EFFECT_CONFIRM);
  } else {
    PlayEffect(EFFECT_CANCEL);
  }
}

/* A frame with the menu open: drawn first, then one fresh key acts. The
 * blink and any slide under way stand still. */
static void RunMenuFrame() {
  DrawEditor();
  int32_t key = PickRecentKey(9, DIK_RETURN, DIK_SPACE, DIK_BACK, DIK_Z, DIK_X, DIK_LEFT, DIK_UP,
                              DIK_RIGHT, DIK_DOWN);
  if (key == 0 || KeyCounters[key] != 1) return;
  uint8_t& item = editorState.menuItem;
  switch (key) {
    case DIK_RETURN:
    case DIK_SPACE:
    case DIK_BACK:
    case DIK_X:
      PlayEffect(EFFECT_CLOSE);
      item = EDIT_MENU_CLOSED;
      return;
    case DIK_UP:
    case DIK_LEFT:
      if (item > EDIT_RECORD_PLAY) {
        PlayEffect(EFFECT_CURSOR);
        item -= 1;
      }
      return;
    case DIK_RIGHT:
    case DIK_DOWN:
      if (item < EDIT_BACK_TO_LIST) {
        PlayEffect(EFFECT_CURSOR);
        item += 1;
      }
      return;
    default: /* DIK_Z */
      break;
  }
  switch (item) {
    case EDIT_RECORD_PLAY:
      StartTestPlay(CREATE_RECORD_PLAY);
      return;
    case EDIT_TEST_PLAY:
      StartTestPlay(CREATE_TEST_PLAY);
      return;
    case EDIT_CLOSE_MENU:
      item = EDIT_MENU_CLOSED;
      PlayEffect(EFFECT_CONFIRM);
      return;
    default: /* EDIT_BACK_TO_LIST: the unsaved edits are dropped */
      CreateScreen = CREATE_LIST;
      SetDropAccept(0);
      PlayEffect(EFFECT_CONFIRM);
      return;
  }
}

/* Imports the newest dropped map into the buffer; of several dropped
 * together only the last one counts. */
static void TakeDroppedMap() {
  if (CountDroppedFiles() > 0) {
    std::memset(dropPath, 0, sizeof dropPath);
    if (TakeDroppedFile(dropPath, sizeof dropPath) == 0) {
      ImportDroppedMap(dropPath, &EditorBuffer);
      KeepCursorOnBoard();
      /* A slide under way goes on from the map's start, unless it would
       * leave the board from there: then the cursor rests at once. */
      if (editorState.slideFrame != 0 && !NeighbourOnBoard(editorState.slideDirection))
        editorState.slideFrame = 0;
    }
  }
  ClearDroppedFiles();
}

void RunStageEditor() {
  KeepCursorOnBoard();
  if (editorState.menuItem == EDIT_MENU_CLOSED)
    RunBoardFrame();
  else
    RunMenuFrame();
  TakeDroppedMap();
}

void DrawEditor() {
  const EditorState& s = editorState;
  BlitImage(0, 0, puzzlePictures.playBack, 1);
  DrawGlyphText(464, 0, "  NO.", 2);
  DrawNumber(3, stageSet.currentIndex, 568, 0, 2);

  /* A value beyond the cell kinds, which only a file made outside the game
   * can bring, shows as a wall, as on the play board. */
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      uint8_t kind = EditorBuffer.cells[CellIndex(x, y)];
      if (kind >= CELL_KIND_COUNT) kind = CELL_WALL;
      BlitImage(8 + 32 * x, 16 + 32 * y, puzzlePictures.boardCells[kind], 1);
    }

  int x = 8 + 32 * EditorBuffer.startX + 4 * s.slideFrame * DirectionColumnStep(s.slideDirection);
  int y = 16 + 32 * EditorBuffer.startY + 4 * s.slideFrame * DirectionRowStep(s.slideDirection);
  if (s.blinkCount < kBlinkFrameShown) {
    SetBlendAlpha(1, 128);
    BlitImage(x, y, puzzlePictures.editCursor, 1);
    SetBlendAlpha(0, 0);
  } else {
    BlitImage(x, y, puzzlePictures.boardCells[s.currentKind % CELL_KIND_COUNT], 1);
  }

  if (s.menuItem != EDIT_MENU_CLOSED) {
    BlitImage(192, 168, puzzlePictures.editorMenu, 1);
    BlitImage(200, 144 + 32 * s.menuItem, puzzlePictures.menuCursor, 1);
  }
}
