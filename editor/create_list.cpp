/* create_list.cpp: CREATE MODE's screen table, and the list of the player's own stages. */
#include <cassert>
#include <cstdio>

#include "editor/create_scene.h"
#include "editor/created_plays.h"
#include "editor/stage_editor.h"
#include "editor/unite.h"
#include "platform/platform.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/sound_bank.h"

// Indexes CreateScreenTable; RunCreateScene asserts that it is within range.
int32_t CreateScreen;
// The menu cursor is drawn at y = 176 + 32 * ListMenuCursor, so item 1 (play) sits at 208.
uint8_t ListMenuCursor;

// The values are also the cursor's rows. ITEM_PLAY and ITEM_CLOSE bound its moves.
enum ListMenuItem : uint8_t {
  ITEM_CLOSED = 0,
  ITEM_PLAY = 1,
  ITEM_EDIT = 2,
  ITEM_UNITE = 3,
  ITEM_CLOSE = 4,
};

/* The list, the unite screen and the select screen share this layout. */
enum : int {
  // A page is a 5 by 5 grid of icons 48 pixels apart. Slot c of row r is drawn at x = 384 + 48c, y
  // = 156 + 48r.
  kIconsPerPage = 25,
  kIconColumns = 5,
  kIconStep = 48,
  kIconLeft = 384,
  kIconTop = 156,
  kMiniCell = 24,
};

typedef void (*CreateScreenFunction)();
// Indexed by CreateScreen, so the entries must follow the CreateScreenNumber values.
static const CreateScreenFunction CreateScreenTable[CREATE_SCREENS] = {
    RunCreateList,       /* CREATE_LIST */
    RunStageEditor,      /* CREATE_EDITOR */
    RunCreatedStagePlay, /* CREATE_LIST_PLAY */
    RunEditorTestPlay,   /* CREATE_TEST_PLAY */
    RunEditorRecordPlay, /* CREATE_RECORD_PLAY */
    RunUniteSelect,      /* CREATE_UNITE */
};

void RunCreateScene() {
  assert(CreateScreen >= 0 && CreateScreen < CREATE_SCREENS);
  // The assert is compiled out when NDEBUG is defined.
  CreateScreenTable[CreateScreen]();
}

// Slots from createCount on are SLOT_NONE. Below it, a present stage is SLOT_STAGE, and only the
// last slot, when absent, is SLOT_NEW. With createCount 3, slot 2 is the new slot if empty, and
// slot 3 is SLOT_NONE.
uint8_t ClassifySlot(uint8_t slot) {
  if (slot >= stageSet.createCount) return SLOT_NONE;
  if (stageSet.records[slot].state != STAGE_ABSENT) return SLOT_STAGE;
  return (slot + 1 == stageSet.createCount) ? SLOT_NEW : SLOT_NONE;
}

/* The selected stage small, with its start symbol and par. A value beyond the
 * cell kinds, which only a file made outside the game can bring, shows as a
 * wall, as on the play board. */
static void DrawMiniMap(const StageRecord& record) {
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y) {
      uint8_t kind = record.cells[CellIndex(x, y)];
      if (kind >= CELL_KIND_COUNT) kind = CELL_WALL;
      BlitImage(16 + kMiniCell * x, 64 + kMiniCell * y, puzzlePictures.miniMapCells[kind], 1);
    }
  // A start outside the grid gets no start symbol, rather than one drawn off the map. The start
  // cell's kind % 2 picks miniMapCells entry 8 or 9.
  if (record.startX < kGridSize && record.startY < kGridSize) {
    uint8_t colour = record.cells[CellIndex(record.startX, record.startY)] % 2;
    BlitImage(16 + kMiniCell * record.startX, 64 + kMiniCell * record.startY,
              puzzlePictures.miniMapCells[8 + colour], 1);
  }
  char text[16];
  std::snprintf(text, sizeof text, "STEP:%03d", record.par);
  DrawGlyphText(416, 64, text, 2);
}

/* The order in which the unite screen has chosen the stages of this page. */
static void DrawUniteTags(int page) {
  // i is the choice order and t is the slot. tagDigits holds tens at 0 to 9 and units at 10 to 19,
  // so the 12th choice (i = 11) shows entries 1 and 11. Slots off this page are skipped.
  for (int i = 0; i < uniteList.uniteCount && i < kMaxStages; ++i) {
    int t = uniteList.uniteSlots[i];
    if (t < page || t >= page + kIconsPerPage) continue;
    int x = kIconStep * ((t - page) % kIconColumns);
    int y = kIconTop + kIconStep * ((t - page) / kIconColumns);
    BlitImage(408 + x, y, puzzlePictures.tagDigits[i / 10], 1);
    BlitImage(416 + x, y, puzzlePictures.tagDigits[10 + i % 10], 1);
  }
  DrawGlyphText(16, 440, "UNITE", 2);
}

void DrawCreateList() {
  const int selected = stageSet.currentIndex;
  // The % keeps the record index inside the array whatever currentIndex holds.
  const StageRecord& record = stageSet.records[selected % kMaxStages];
  char text[16];

  BlitImage(0, 0, puzzlePictures.selectBack, 1);
  DrawGlyphText(16, 16, "CREATE MODE", 2);
  std::snprintf(text, sizeof text, "  NO.%03d", selected);
  DrawGlyphText(416, 32, text, 2);

  if (record.state == STAGE_VALID)
    DrawMiniMap(record);
  else if (record.state == STAGE_INVALID)
    BlitImage(16, 48, puzzlePictures.stageErrors[0], 1);
  else
    BlitImage(16, 48, puzzlePictures.stageErrors[2], 1);

  // The first slot of the selected slot's page: 37 gives 25.
  const int page = selected / kIconsPerPage * kIconsPerPage;
  for (int r = 0; r < kIconColumns; ++r)
    for (int c = 0; c < kIconColumns; ++c) {
      int n = page + kIconColumns * r + c;
      int x = kIconLeft + kIconStep * c, y = kIconTop + kIconStep * r;
      // All 25 cells of the page are drawn; cells from createCount on show the SLOT_NONE icon.
      BlitImage(x, y, puzzlePictures.stageIcons[ClassifySlot(static_cast<uint8_t>(n))], 1);
      BlitImage(x + 3, y + 5, puzzlePictures.stageDigits[n / 10], 1);
      BlitImage(x + 16, y + 5, puzzlePictures.stageDigits[n % 10], 1);
    }
  // The cursor's column and its row within the page, 2 pixels up and left of the icon.
  BlitImage(382 + kIconStep * (selected % kIconColumns),
            154 + kIconStep * ((selected / kIconColumns) % kIconColumns),
            puzzlePictures.selectCursor, 1);

  if (page > 0) BlitImage(384, 124, puzzlePictures.pageArrows[0], 1);
  /* + 26: the later arrow shows only when the next page holds a created stage,
   * not when it holds nothing but the new slot. */
  if (page + 26 < stageSet.createCount) BlitImage(384, 380, puzzlePictures.pageArrows[1], 1);

  // The unite screen draws through here too, adding its tags and its own menu.
  const bool unite = CreateScreen == CREATE_UNITE;
  if (unite) DrawUniteTags(page);
  if (ListMenuCursor != ITEM_CLOSED) {
    BlitImage(192, 200, unite ? puzzlePictures.uniteMenu : puzzlePictures.listMenu, 1);
    BlitImage(200, 176 + 32 * ListMenuCursor, puzzlePictures.menuCursor, 1);
  }
}

/* Carries out the highlighted item of the list's menu. */
static void CarryOutListItem(uint8_t item) {
  // Play and edit both copy the selected record into EditorBuffer first. A play the stage refuses
  // plays the cancel sound and the list stays. Unite opens only when createCount exceeds 1, yet
  // confirms either way. The menu always closes afterwards.
  StageRecord& selected = stageSet.records[stageSet.currentIndex];
  switch (item) {
    case ITEM_PLAY:
      EditorBuffer = selected;
      if (StartStage(SOURCE_EDITOR) == 1) {
        CreateScreen = CREATE_LIST_PLAY;
        PlayEffect(EFFECT_CONFIRM);
      } else {
        PlayEffect(EFFECT_CANCEL);
      }
      break;
    case ITEM_EDIT:
      SetDropAccept(1);
      EditorBuffer = selected;
      ResetEditorState();
      CreateScreen = CREATE_EDITOR;
      PlayEffect(EFFECT_CONFIRM);
      break;
    case ITEM_UNITE:
      if (stageSet.createCount > 1) {
        // The new slot is createCount - 1, at least 1 here, so the step back stays at or above 0.
        if (ClassifySlot(stageSet.currentIndex) == SLOT_NEW) stageSet.currentIndex -= 1;
        ClearUniteList();
        CreateScreen = CREATE_UNITE;
      }
      PlayEffect(EFFECT_CONFIRM);
      break;
    default: /* ITEM_CLOSE */
      PlayEffect(EFFECT_CONFIRM);
      break;
  }
  ListMenuCursor = ITEM_CLOSED;
}

// fresh is the first frame a key is held. repeat is the first frame and every tenth after it (1,
// 11, 21). Left and Right step one slot; Up and Down step a row of 5, clamped to 0 and to the last
// slot. From 3, Up gives 0; from 8 with last 10, Down gives 10.
static void ActOnListKey(int32_t key, bool fresh, bool repeat) {
  const int selected = stageSet.currentIndex;
  const int last = stageSet.createCount - 1;
  switch (key) {
    case DIK_BACK:
    case DIK_X:
      if (!fresh) return;
      PlayEffect(EFFECT_CANCEL);
      SceneId = SCENE_TITLE;
      StartScene(SCENE_TITLE);
      return;
    case DIK_RETURN:
    case DIK_SPACE:
    case DIK_Z:
      if (!fresh) return;
      PlayEffect(key == DIK_RETURN ? EFFECT_OPEN : EFFECT_CONFIRM);
      ListMenuCursor = ITEM_PLAY;
      return;
    case DIK_LEFT:
    case DIK_UP:
      if (!repeat || selected <= 0) return;
      PlayEffect(EFFECT_CURSOR);
      if (key == DIK_LEFT)
        stageSet.currentIndex = static_cast<uint8_t>(selected - 1);
      else
        stageSet.currentIndex = static_cast<uint8_t>(selected <= 5 ? 0 : selected - 5);
      return;
    case DIK_RIGHT:
    case DIK_DOWN:
      if (!repeat || selected >= last) return;
      PlayEffect(EFFECT_CURSOR);
      if (key == DIK_RIGHT)
        stageSet.currentIndex = static_cast<uint8_t>(selected + 1);
      else
        stageSet.currentIndex = static_cast<uint8_t>(selected + 5 > last ? last : selected + 5);
      return;
    default:
      return;
  }
}

// Return closes the menu here, while in the list it opens it. The cursor stays between play and
// close, and Space or Z carries out the highlighted item.
static void ActOnMenuKey(int32_t key, bool fresh, bool repeat) {
  switch (key) {
    case DIK_RETURN:
    case DIK_BACK:
    case DIK_X:
      if (!fresh) return;
      PlayEffect(EFFECT_CLOSE);
      ListMenuCursor = ITEM_CLOSED;
      return;
    case DIK_UP:
    case DIK_LEFT:
      if (!repeat || ListMenuCursor <= ITEM_PLAY) return;
      PlayEffect(EFFECT_CURSOR);
      ListMenuCursor -= 1;
      return;
    case DIK_DOWN:
    case DIK_RIGHT:
      if (!repeat || ListMenuCursor >= ITEM_CLOSE) return;
      PlayEffect(EFFECT_CURSOR);
      ListMenuCursor += 1;
      return;
    case DIK_SPACE:
    case DIK_Z:
      if (fresh) CarryOutListItem(ListMenuCursor);
      return;
    default:
      return;
  }
}

void RunCreateList() {
  // Returns 0 when none of the nine keys is held.
  int32_t key = PickRecentKey(9, DIK_RETURN, DIK_SPACE, DIK_BACK, DIK_Z, DIK_X, DIK_LEFT, DIK_UP,
                              DIK_RIGHT, DIK_DOWN);
  /* Drawn before the key acts: a change shows from the next frame on. */
  DrawCreateList();
  if (key == 0) return;
  const bool fresh = KeyCounters[key] == 1;
  const bool repeat = KeyCounters[key] % 10 == 1;
  if (ListMenuCursor == ITEM_CLOSED)
    ActOnListKey(key, fresh, repeat);
  else
    ActOnMenuKey(key, fresh, repeat);
}
