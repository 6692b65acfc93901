/* board_phases.cpp: one frame of a play: playing, the pause menu, the clear screen. */
#include "puzzle/board_phases.h"

#include "platform/platform.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/sound_bank.h"

const BoardPhase BoardPhaseTable[PHASE_COUNT] = {
    PlayPhasePlaying, /* PHASE_PLAYING */
    PlayPhasePause,   /* PHASE_PAUSE */
    PlayPhaseClear,   /* PHASE_CLEAR */
};

enum { kPauseItems = 3 };
static const uint32_t kMaxShownTime = 999;
enum PauseItem : uint8_t { PAUSE_RESUME = 0, PAUSE_RESTART = 1, PAUSE_LEAVE = 2 };

/* Seconds since the stage start, at most 999. The clock counts on 31 bits and
 * wraps after about 24.8 days; taking the difference modulo 2^31 keeps a play
 * that spans the wrap counting on from where it was instead of showing a
 * negative or a huge time. */
void UpdatePlayTime() {
  uint32_t now = static_cast<uint32_t>(GetMilliseconds(0));
  uint32_t elapsed = (now - static_cast<uint32_t>(playState.clockStart)) & 0x7FFFFFFFu;
  uint32_t seconds = elapsed / 1000;
  playState.timeShown = static_cast<uint16_t>(seconds < kMaxShownTime ? seconds : kMaxShownTime);
}

int32_t PlayPhasePlaying() {
  /* Enter and Space open the menu even mid-animation; the move halts where it is. */
  if (KeyCounters[DIK_RETURN] == 1 || KeyCounters[DIK_SPACE] == 1) {
    PlayEffect(EFFECT_OPEN);
    playState.pauseCursor = PAUSE_RESUME;
    playState.boardPhase = PHASE_PAUSE;
  } else {
    StepStateTable[playState.stepState]();
  }
  UpdatePlayTime();
  DrawPlayScreen();
  return RESULT_STAY; /* also in the goal frame: the clear screen runs from the next */
}

int32_t PlayPhasePause() {
  int32_t key = PickRecentKey(6, DIK_RETURN, DIK_SPACE, DIK_Z, DIK_X, DIK_UP, DIK_DOWN);
  int32_t held = key ? KeyCounters[key] : 0;
  switch (key) {
    case DIK_RETURN:
    case DIK_SPACE:
    case DIK_X:
      /* These only close the menu, whatever item the cursor is on. */
      if (held == 1) {
        PlayEffect(EFFECT_CLOSE);
        playState.boardPhase = PHASE_PLAYING;
      }
      break;
    case DIK_Z:
      if (held != 1) break;
      PlayEffect(EFFECT_CONFIRM);
      if (playState.pauseCursor == PAUSE_LEAVE) return RESULT_LEFT; /* this frame is not drawn */
      if (playState.pauseCursor == PAUSE_RESTART) StartStage(playState.source);
      playState.boardPhase = PHASE_PLAYING;
      break;
    case DIK_UP:
      if (held % 10 == 1 && playState.pauseCursor > 0) {
        PlayEffect(EFFECT_CURSOR);
        playState.pauseCursor--;
      }
      break;
    case DIK_DOWN:
      if (held % 10 == 1 && playState.pauseCursor + 1 < kPauseItems) {
        PlayEffect(EFFECT_CURSOR);
        playState.pauseCursor++;
      }
      break;
    default:
      break;
  }
  UpdatePlayTime();
  DrawPlayScreen();
  return RESULT_STAY;
}

int32_t PlayPhaseClear() {
  int32_t key = PickRecentKey(5, DIK_RETURN, DIK_BACK, DIK_SPACE, DIK_Z, DIK_X);
  DrawPlayScreen(); /* the time stands at the goal frame's value */
  if (key == 0 || KeyCounters[key] != 1) return RESULT_STAY;
  if (key == DIK_BACK || key == DIK_X) return RESULT_BACK;
  return RESULT_NEXT;
}

/* The board's top-left corner on screen, and a cell's size. */
enum { kBoardLeft = 8, kBoardTop = 16, kCellPixels = 32, kSlidePixels = 4 };

static int BoardX(int column) { return kBoardLeft + kCellPixels * column; }
static int BoardY(int row) { return kBoardTop + kCellPixels * row; }

/* The board pictures hold the cell kinds 0..7 only; a value beyond them, which
 * only a stage file made outside the game can bring, shows as a wall. */
static ImageHandle BoardCell(uint8_t value) {
  return puzzlePictures.boardCells[value < CELL_KIND_COUNT ? value : uint8_t{CELL_WALL}];
}

void DrawPlayScreen() {
  const PlayState& p = playState;
  BlitImage(0, 0, puzzlePictures.playBack, 1);

  for (int x = 0; x < kGridSize; ++x)
    for (int y = 0; y < kGridSize; ++y)
      BlitImage(BoardX(x), BoardY(y), BoardCell(p.grid.cells[CellIndex(x, y)]), 1);

  /* The player, slid part-way toward its target during a walk. */
  int slide = kSlidePixels * p.walkFrame;
  BlitImage(BoardX(p.playerX) + slide * DirectionColumnStep(p.facing),
            BoardY(p.playerY) + slide * DirectionRowStep(p.facing),
            puzzlePictures.playerCells[(p.facing & 3) + 4 * (p.colour & 1)], 1);

  /* A push under way: the player's colour shows beneath the tile that slides on. */
  if (p.stepState == STEP_PUSH) {
    int x = BoardX(p.pushX), y = BoardY(p.pushY);
    BlitImage(x, y, BoardCell(p.colour), 1);
    int push = kSlidePixels * p.pushFrame;
    BlitImage(x + push * DirectionColumnStep(p.pushFacing),
              y + push * DirectionRowStep(p.pushFacing),
              BoardCell(p.grid.cells[CellIndex(p.pushX, p.pushY)]), 1);
  }

  DrawGlyphText(464, 0, "  NO.", 2);
  DrawNumber(3, stageSet.currentIndex, 568, 0, 2);
  DrawGlyphText(464, 32, "STEP:", 2);
  DrawNumber(3, p.stepCount, 568, 32, 2);
  DrawGlyphText(464, 64, "TIME:", 2);
  DrawNumber(3, p.timeShown, 568, 64, 2);

  if (p.boardPhase == PHASE_PAUSE) {
    BlitImage(192, 184, puzzlePictures.pauseMenu, 1);
    BlitImage(200, 192 + 32 * p.pauseCursor, puzzlePictures.menuCursor, 1);
  } else if (p.boardPhase == PHASE_CLEAR) {
    BlitImage(160, 176, puzzlePictures.clearPicture, 1);
  }
}
