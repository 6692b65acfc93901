/* puzzle_pictures.cpp: loading the pictures of the puzzle, select, list and editor screens. */
#include "puzzle/puzzle_pictures.h"

#include "shell/run_game.h"

// The one global holding every handle; the table below points into its members, so it is filled
// only by LoadPuzzleImages.
PuzzlePictures puzzlePictures;

/* One file of the set: a single picture (cells 0) or a picture cut into cells. */
struct PictureFile {
  const char* path;
  // Points at one handle for a single picture, or at an array of `cells` handles for a cut
  // picture.
  ImageHandle* handles;
  // In every entry `cells` equals perRow times rows, e.g. tag.bmp 10 x 2 = 20; cellWidth and
  // cellHeight are each cell's size.
  int cells, perRow, rows, cellWidth, cellHeight;
};

/* In load order; every one is required. */
static const PictureFile kPuzzlePictureFiles[] = {
    {"image/puzzle/base.bmp", puzzlePictures.boardCells, 8, 8, 1, 32, 32},
    {"image/puzzle/mbase.bmp", puzzlePictures.miniMapCells, 10, 10, 1, 24, 24},
    {"image/puzzle/player.bmp", puzzlePictures.playerCells, 8, 4, 2, 32, 32},
    {"image/puzzle/back.bmp", &puzzlePictures.playBack, 0, 0, 0, 0, 0},
    {"image/puzzle/cCsr.bmp", &puzzlePictures.editCursor, 0, 0, 0, 0, 0},
    {"image/puzzle/clear.bmp", &puzzlePictures.clearPicture, 0, 0, 0, 0, 0},
    {"image/list/puzzle.bmp", &puzzlePictures.pauseMenu, 0, 0, 0, 0, 0},
    {"image/list/csr.bmp", &puzzlePictures.menuCursor, 0, 0, 0, 0, 0},
    {"image/select/stage.bmp", puzzlePictures.stageIcons, 4, 4, 1, 32, 32},
    {"image/select/nmb.bmp", puzzlePictures.stageDigits, 10, 10, 1, 12, 20},
    {"image/select/arrow.bmp", puzzlePictures.pageArrows, 2, 1, 2, 224, 32},
    {"image/select/error.bmp", puzzlePictures.stageErrors, 3, 1, 3, 336, 336},
    {"image/select/gauge.bmp", puzzlePictures.gaugeCells, 3, 1, 3, 204, 32},
    {"image/select/tag.bmp", puzzlePictures.tagDigits, 20, 10, 2, 8, 16},
    {"image/select/back.bmp", &puzzlePictures.selectBack, 0, 0, 0, 0, 0},
    {"image/select/csr.bmp", &puzzlePictures.selectCursor, 0, 0, 0, 0, 0},
    {"image/select/star.bmp", &puzzlePictures.bestStar, 0, 0, 0, 0, 0},
    {"image/list/select.bmp", &puzzlePictures.listMenu, 0, 0, 0, 0, 0},
    {"image/list/create.bmp", &puzzlePictures.editorMenu, 0, 0, 0, 0, 0},
    {"image/list/unite.bmp", &puzzlePictures.uniteMenu, 0, 0, 0, 0, 0},
};
// Keeps the table in step with the twenty handle members of PuzzlePictures: adding or dropping an
// entry fails to compile until this count changes.
static_assert(sizeof kPuzzlePictureFiles / sizeof kPuzzlePictureFiles[0] == 20,
              "twenty picture files");

void LoadPuzzleImages() {
  for (const PictureFile& f : kPuzzlePictureFiles) {
    int result;
    // A cells value of 0 marks a single picture.
    if (f.cells == 0) {
      *f.handles = LoadImageFile(f.path, 0);
      // The handle itself serves as the result, so a handle of -1 counts as a failed load.
      result = *f.handles;
    } else {
      result = LoadImageCells(f.path, f.cells, f.perRow, f.rows, f.cellWidth, f.cellHeight,
                              f.handles, 0);
    }
    // The table's order decides which pictures are already loaded when a failure throws.
    if (result == -1) throw ERROR_LOAD; /* the pictures after it are not loaded */
  }
}
