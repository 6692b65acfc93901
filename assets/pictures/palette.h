/* palette.h: the one palette every picture of the game is drawn from. */
#pragma once

#include "canvas.h"

/* Outlines and the darkest shadows: near-black, never the transparent pure black. */
constexpr Rgb kInk = {8, 8, 16};

/* Colour 0: light and warm. */
constexpr Rgb kWarmLight = {255, 246, 214};
constexpr Rgb kWarmFace = {248, 210, 136};
constexpr Rgb kWarmDark = {206, 146, 72};
constexpr Rgb kWarmDeep = {150, 96, 46};
constexpr Rgb kWarmFloor = {222, 198, 156};
constexpr Rgb kWarmFloorLine = {198, 172, 130};
constexpr Rgb kWarmFlag = {246, 128, 46};

/* Colour 1: dark and cool. */
constexpr Rgb kCoolLight = {118, 156, 228};
constexpr Rgb kCoolFace = {62, 94, 176};
constexpr Rgb kCoolDark = {34, 50, 112};
constexpr Rgb kCoolDeep = {22, 30, 72};
constexpr Rgb kCoolFloor = {42, 56, 100};
constexpr Rgb kCoolFloorLine = {32, 42, 80};
constexpr Rgb kCoolFlag = {84, 176, 250};

/* Stone of the walls. */
constexpr Rgb kStoneLight = {168, 162, 176};
constexpr Rgb kStoneFace = {126, 120, 136};
constexpr Rgb kStoneDark = {90, 84, 102};
constexpr Rgb kMortar = {62, 58, 74};

/* Screens: the night backdrop and the panels laid on it. */
constexpr Rgb kSkyTop = {40, 34, 78};
constexpr Rgb kSkyBottom = {16, 18, 40};
constexpr Rgb kPanel = {34, 38, 72};
constexpr Rgb kPanelDeep = {22, 24, 50};
constexpr Rgb kPanelEdge = {104, 112, 172};
constexpr Rgb kPanelShine = {70, 78, 130};

/* Highlights: cursors, stars, the best-record gold. */
constexpr Rgb kGoldLight = {255, 242, 160};
constexpr Rgb kGold = {250, 200, 64};
constexpr Rgb kGoldDark = {190, 122, 28};
constexpr Rgb kRose = {226, 74, 104};

/* Text. */
constexpr Rgb kWhite = {255, 255, 255};
constexpr Rgb kTextLow = {214, 222, 244};
constexpr Rgb kCream = {246, 236, 212};
constexpr Rgb kMuted = {150, 156, 196};
