/* picture_layout.h: where the game draws over each picture, and the boxes the pictures hold.
 * The generator lays its art out by this table; the asset tests measure the written pictures
 * against it, so that words, marks and frames keep their places whatever the art becomes. */
#pragma once

/* A framed box: its outer edge, and the thickness of its border. A box may reach past the
 * edge of its picture (a panel running off the screen has no border on that side). */
struct LayoutBox {
  int x, y, w, h;
  int frame;
};

/* Every word and mark keeps at least this many pixels between itself and its box's border. */
constexpr int kBoxMargin = 4;

/* ---- Glyph sheet: 12 x 16 cells, drawn at scale 2 on rows 32 pixels apart. ----
 * The letter body fills rows kGlyphBodyTop to kGlyphBodyTop + kGlyphBodyRows - 1 and columns
 * 1 to 10, with a one-pixel outline around it; the rows above and below stay empty, so
 * stacked lines keep a gap and a glyph keeps off the border of any 32-pixel box. */
constexpr int kGlyphBodyTop = 3;
constexpr int kGlyphBodyRows = 10;
constexpr int kGlyphScale = 2;
constexpr int kGlyphAdvance = 12 * kGlyphScale;

/* ---- Menus (the list pictures): 256 wide, one 32-pixel item a row, the cursor at (8, 8 + 32 i). */
constexpr int kMenuWidth = 256;
constexpr int kMenuRow = 32;
constexpr int kMenuCursorX = 8;
constexpr int kMenuCursorY = 8;
constexpr int kMenuWordsX = 34;
constexpr int kMenuFrame = 4;

/* ---- Play screen (puzzle/back.bmp), as the game draws over it. ---- */
constexpr int kBoardX = 8, kBoardY = 16, kBoardSize = 448;
constexpr int kHeaderX = 464;       /* "  NO.", "STEP:", "TIME:" on rows 0, 32, 64 */
constexpr int kHeaderNumberX = 568; /* their three-digit numbers */
constexpr int kHeaderRows = 3;
/* The counter plate behind the header and the legend below it share the board well's right
 * border, so the header stands clear of any frame of its own. They run off the screen. */
constexpr LayoutBox kCounterPlate = {456, -8, 200, 112, 4};
constexpr LayoutBox kLegendPanel = {456, 112, 200, 356, 4};
/* The clear picture, drawn at (160, 176), holds its banner over the board only. */
constexpr int kClearX = 160, kClearY = 176;
constexpr int kClearWidth = 320, kClearHeight = 128;
constexpr LayoutBox kClearBanner = {0, 0, 288, 128, 8};

/* ---- Settings screen (setting/back.bmp), as the game draws over it. ---- */
constexpr int kSettingRowY = 64;     /* row r at y 64 + 32 r */
constexpr int kSettingRowHeight = 32;
constexpr int kSettingCursorX = 8;
constexpr int kSettingLabelX = 40;
constexpr int kSettingValueX = 400;  /* volume step k at 400 + 24 k, music box c at 400 + 128 c */
constexpr int kVolumeStepPitch = 24;
constexpr int kChoicePitch = 128;
constexpr int kChoiceNumberX = 416;  /* number i at 416 + 128 i, two digits */
constexpr LayoutBox kSettingPanel = {0, 58, 640, 172, 4};
constexpr LayoutBox kSettingHelpPanel = {16, 264, 608, 176, 4};
/* The music number boxes: the highlight picture (setting/act.bmp) and the background slot
 * beneath each number, both relative to (400 + 128 i, row y). */
constexpr LayoutBox kChoiceBox = {0, 0, 80, 32, 2};
constexpr LayoutBox kChoiceSlot = {0, 1, 80, 30, 1};

/* ---- Screens with a title band at the top (settings, select, manual). ---- */
constexpr int kTitleX = 16, kTitleY = 16;
constexpr LayoutBox kTitleBand = {-4, 8, 368, 48, 1};
constexpr LayoutBox kManualTitleBand = {-4, 8, 648, 48, 1};
constexpr LayoutBox kManualPanel = {12, 64, 616, 364, 4};

/* ---- Stage select, create list and unite screen (select/back.bmp). ---- */
constexpr int kSelectNumberX = 416, kSelectNumberY = 32; /* "  NO.%03d" */
constexpr int kSelectStepY = 64;                         /* "STEP:" or "STEP:%03d" */
constexpr int kSelectBestX = 440, kSelectBestY = 96;     /* "%03d/%03d" */
constexpr int kSelectStarX = 424;
constexpr int kGridX = 384, kGridY = 156, kGridPitch = 48, kGridSide = 5;
constexpr int kIconSize = 32;
constexpr int kIconTensX = 3, kIconUnitsX = 16, kIconDigitY = 5; /* over the icon */
constexpr int kIconCursorOffset = -2;                           /* the 36 x 36 cursor */
constexpr int kCursorSize = 36;
constexpr int kTagTensX = 24, kTagUnitsX = 32, kTagY = 0;       /* unite order tags */
constexpr int kArrowX = 384, kArrowUpY = 124, kArrowDownY = 380;
constexpr int kGaugeX = 32, kGaugeY = 416;
constexpr int kPercentX = 240, kPercentY = 420;
constexpr int kUniteCaptionX = 16, kUniteCaptionY = 440;
constexpr LayoutBox kSelectPlate = {368, 22, 270, 396, 4};
constexpr LayoutBox kSelectFooter = {-4, 410, 368, 74, 1};
/* The error cards of select/error.bmp, one a 336-pixel cell. */
constexpr LayoutBox kErrorCard = {16, 32, 304, 304, 4};
