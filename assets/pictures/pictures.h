/* pictures.h: every picture the game loads, each made by one function. */
#pragma once

#include "canvas.h"
#include "picture_layout.h"

/* Shared look of the screens. */
void DrawBackdrop(Canvas& canvas);                       /* night sky over the whole canvas */
void DrawPanel(Canvas& canvas, int x, int y, int w, int h); /* framed panel, opaque */
void DrawWell(Canvas& canvas, int x, int y, int w, int h);  /* sunken frame around an area */
void DrawBand(Canvas& canvas, const LayoutBox& band); /* shaded strip in a one-pixel ink frame */
/* A key cap with its name on it (one arrow character: a drawn arrow); returns the x after it. */
int DrawKey(Canvas& canvas, int x, int y, const char* name);
int DrawArrowKeys(Canvas& canvas, int x, int y); /* left, up, right, down */
/* A menu panel, 256 wide, with one 32-pixel row per item; the words stand right of the cursor. */
Canvas MakeMenu(const char* const* items, int count);

/* Glyph sheet. */
Canvas MakeGlyphSheet();

/* Title and manual. */
Canvas MakeTitleBack();
Canvas MakePressPicture();
Canvas MakeManualPage(int page);
Canvas MakeWindowIcon();

/* Settings. */
Canvas MakeSettingBack();
Canvas MakeSettingCursor();
Canvas MakeChoiceHighlight();
Canvas MakeVolumeStep();
Canvas MakeSettingLabels();

/* Play and editor. */
Canvas MakeBoardCells();
Canvas MakeMiniCells();
Canvas MakePlayerCells();
Canvas MakePlayBack();
Canvas MakeEditCursor();
Canvas MakeClearPicture();

/* Menus. */
Canvas MakeMenuCursor();
Canvas MakeTitleMenu();
Canvas MakePauseMenu();
Canvas MakeListMenu();
Canvas MakeEditorMenu();
Canvas MakeUniteMenu();

/* Stage select, create list and unite screens. */
Canvas MakeStageIcons();
Canvas MakeStageDigits();
Canvas MakePageArrows();
Canvas MakeStageErrors();
Canvas MakeGauge();
Canvas MakeTagDigits();
Canvas MakeSelectBack();
Canvas MakeSelectCursor();
Canvas MakeBestStar();
