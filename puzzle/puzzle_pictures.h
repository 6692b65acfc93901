/* puzzle_pictures.h: the pictures of every puzzle, select and editor screen. */
#pragma once

#include "platform/platform.h"

struct PuzzlePictures {
  ImageHandle boardCells[8];    /* image/puzzle/base.bmp: by CellKind, 32 x 32 */
  ImageHandle miniMapCells[10]; /* image/puzzle/mbase.bmp: 0..7 kinds, 8 and 9 start
                                   symbols of colour 0 and 1, 24 x 24 */
  ImageHandle playerCells[8];   /* image/puzzle/player.bmp: facing + 4 * colour */
  ImageHandle playBack;         /* image/puzzle/back.bmp */
  ImageHandle editCursor;       /* image/puzzle/cCsr.bmp */
  ImageHandle clearPicture;     /* image/puzzle/clear.bmp */
  ImageHandle pauseMenu;        /* image/list/puzzle.bmp */
  ImageHandle menuCursor;       /* image/list/csr.bmp */
  ImageHandle stageIcons[4];    /* image/select/stage.bmp: by StageClass or SlotState */
  ImageHandle stageDigits[10];  /* image/select/nmb.bmp */
  ImageHandle pageArrows[2];    /* image/select/arrow.bmp: 0 earlier, 1 later page */
  ImageHandle stageErrors[3];   /* image/select/error.bmp: 0 invalid, 1 no stage,
                                   2 empty slot */
  ImageHandle gaugeCells[3];    /* image/select/gauge.bmp: 0 at-par bar, 1 cleared
                                   bar, 2 back */
  ImageHandle tagDigits[20];    /* image/select/tag.bmp: 0..9 tens, 10..19 units */
  ImageHandle selectBack;       /* image/select/back.bmp */
  ImageHandle selectCursor;     /* image/select/csr.bmp */
  ImageHandle bestStar;         /* image/select/star.bmp */
  ImageHandle listMenu;         /* image/list/select.bmp */
  ImageHandle editorMenu;       /* image/list/create.bmp */
  ImageHandle uniteMenu;        /* image/list/unite.bmp */
};

extern PuzzlePictures puzzlePictures;

void LoadPuzzleImages(); /* throws _error 0 at the first picture that fails */
