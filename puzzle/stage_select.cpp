/* stage_select.cpp: the puzzle scene and its stage-select screen. */
#include <cstdio>

#include "platform/platform.h"
#include "puzzle/movement.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/sound_bank.h"
#include "shell/title.h"

int32_t PuzzleScreen; /* PuzzleScreenNumber; only 0 and 1 are ever stored */

typedef void (*PuzzleScreenFunction)();
static const PuzzleScreenFunction puzzleScreens[PUZZLE_SCREENS] = {
    RunStageSelect, /* PUZZLE_SELECT */
    RunPuzzlePlay,  /* PUZZLE_PLAY */
};

void RunPuzzleScene() { puzzleScreens[PuzzleScreen](); }

enum { kPageStages = 25, kPageColumns = 5, kIconStep = 48 };

void RunStageSelect() {
  int32_t key = PickRecentKey(8, DIK_SPACE, DIK_BACK, DIK_Z, DIK_X, DIK_LEFT, DIK_UP, DIK_RIGHT,
                              DIK_DOWN);
  int32_t held = key ? KeyCounters[key] : 0;
  bool repeat = held % 10 == 1; /* the first frame, then every tenth while held */
  int32_t index = stageSet.currentIndex;
  int32_t last = static_cast<int32_t>(stageSet.unlockedCount) - 1; /* -1 when none is open */

  switch (key) {
    case DIK_SPACE:
    case DIK_Z:
      /* An absent or invalid stage is refused silently. */
      if (held == 1 && StartStage(SOURCE_SET)) {
        PlayEffect(EFFECT_CONFIRM);
        PuzzleScreen = PUZZLE_PLAY;
      }
      break;
    case DIK_BACK:
    case DIK_X:
      if (repeat) {
        PlayEffect(EFFECT_CANCEL);
        SceneId = SCENE_TITLE;
        ReturnToTitle(0);
      }
      break;
    case DIK_LEFT:
      if (repeat && index > 0) {
        PlayEffect(EFFECT_CURSOR);
        stageSet.currentIndex = static_cast<uint8_t>(index - 1);
      }
      break;
    case DIK_UP:
      if (repeat && index > 0) {
        PlayEffect(EFFECT_CURSOR);
        stageSet.currentIndex = static_cast<uint8_t>(index - 5 > 0 ? index - 5 : 0);
      }
      break;
    case DIK_RIGHT:
      if (repeat && index < last) {
        PlayEffect(EFFECT_CURSOR);
        stageSet.currentIndex = static_cast<uint8_t>(index + 1);
      }
      break;
    case DIK_DOWN:
      if (repeat && index < last) {
        PlayEffect(EFFECT_CURSOR);
        stageSet.currentIndex = static_cast<uint8_t>(index + 5 < last ? index + 5 : last);
      }
      break;
    default:
      break;
  }
  DrawStageSelect(); /* also in the frame that left for the play or the title */
}

/* The mini map has pictures for the cell kinds 0..7 only. Records the game
 * accepts as valid hold nothing else, but a value beyond them is drawn as a
 * wall rather than read past the picture table. */
static ImageHandle MiniMapCell(uint8_t value) {
  return puzzlePictures.miniMapCells[value < CELL_KIND_COUNT ? value : uint8_t{CELL_WALL}];
}

/* The selected stage's map with its start symbol, or the picture that stands
 * in for an absent or invalid stage. */
static void DrawSelectedStage(const StageRecord& stage) {
  if (stage.state != STAGE_VALID) {
    int error = stage.state == STAGE_ABSENT ? 1 : 0; /* 1 no stage, 0 invalid */
    BlitImage(16, 48, puzzlePictures.stageErrors[error], 1);
    return;
  }
  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y)
      BlitImage(16 + 24 * x, 64 + 24 * y, MiniMapCell(stage.cells[CellIndex(x, y)]), 1);
  if (stage.startX < kGridSize && stage.startY < kGridSize) {
    int colour = stage.cells[CellIndex(stage.startX, stage.startY)] % 2;
    BlitImage(16 + 24 * stage.startX, 64 + 24 * stage.startY,
              puzzlePictures.miniMapCells[8 + colour], 1);
  }

  uint8_t cls = ClassifyStage(stageSet.currentIndex);
  if (cls != CLASS_CLEARED && cls != CLASS_CLEARED_AT_PAR) return;
  /* A clear without a push is recorded below 0 and shows as 000. */
  int best = stage.best < 0 ? 0 : stage.best;
  char text[20];
  DrawGlyphText(416, 64, "STEP:", 2);
  std::snprintf(text, sizeof text, "%03d/%03d", best, static_cast<int>(stage.par));
  DrawGlyphText(440, 96, text, 2);
  if (best < stage.par) BlitImage(424, 96, puzzlePictures.bestStar, 1);
}

/* The page's 25 icons with their two-digit numbers, and the page arrows. */
static void DrawStagePage(int pageStart) {
  for (int r = 0; r < kPageColumns; ++r) {
    for (int c = 0; c < kPageColumns; ++c) {
      int i = pageStart + kPageColumns * r + c;
      if (i >= stageSet.setSize) continue;
      int x = 384 + kIconStep * c, y = 156 + kIconStep * r;
      BlitImage(x, y, puzzlePictures.stageIcons[ClassifyStage(i) & 3], 1);
      BlitImage(x + 3, y + 5, puzzlePictures.stageDigits[i / 10 % 10], 1);
      BlitImage(x + 16, y + 5, puzzlePictures.stageDigits[i % 10], 1);
    }
  }
  if (pageStart > 0) BlitImage(384, 124, puzzlePictures.pageArrows[0], 1);
  if (pageStart + kPageStages < stageSet.unlockedCount)
    BlitImage(384, 380, puzzlePictures.pageArrows[1], 1);
}

/* The progress gauge: the cleared bar, the at-or-under-par bar over it, and
 * the percentage, where a cleared stage counts half and one at par a whole. */
static void DrawProgressGauge() {
  BlitImage(32, 416, puzzlePictures.gaugeCells[2], 1);
  BlitImagePart(32, 416, 0, 0, 2 * stageSet.clearedCount + 2, 32, puzzlePictures.gaugeCells[1], 1,
                0);
  BlitImagePart(32, 416, 0, 0, 2 * stageSet.atParCount + 2, 32, puzzlePictures.gaugeCells[0], 1, 0);
  char text[20];
  std::snprintf(text, sizeof text, "%03d%%", (stageSet.clearedCount + stageSet.atParCount) / 2);
  DrawGlyphText(240, 420, text, 2);
}

void DrawStageSelect() {
  int index = stageSet.currentIndex;
  bool puzzleMode = SceneId == SCENE_PUZZLE;
  char text[20];

  BlitImage(0, 0, puzzlePictures.selectBack, 1);
  DrawGlyphText(16, 16, puzzleMode ? "PUZZLE MODE" : "EXTRA MODE", 2);
  std::snprintf(text, sizeof text, "  NO.%03d", index);
  DrawGlyphText(416, 32, text, 2);
  DrawSelectedStage(stageSet.records[index < kMaxStages ? index : kMaxStages - 1]);
  DrawStagePage(index / kPageStages * kPageStages);
  BlitImage(382 + kIconStep * (index % kPageColumns), 154 + kIconStep * (index / 5 % 5),
            puzzlePictures.selectCursor, 1);
  if (puzzleMode) DrawProgressGauge();
}
