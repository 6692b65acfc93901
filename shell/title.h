/* title.h: the title scene with its press screen and menu, and the manual. */
#pragma once

#include <cstdint>

#include "platform/platform.h"

enum { kManualPages = 5 };

struct TitlePictures {
  ImageHandle titleBack;       /* image/title/back.bmp */
  ImageHandle titleMenuCursor; /* image/list/csr.bmp */
  ImageHandle titleMenu;       /* image/list/title.bmp */
  ImageHandle pressPicture;    /* image/title/press.bmp */
  ImageHandle manualPages[kManualPages]; /* image/manual/00.bmp .. 04.bmp */
};

extern TitlePictures titlePictures;
extern uint8_t titleCursor; /* 255 press screen, else the menu item 0..4 */
extern uint8_t titleBlink;  /* 0..59; the press picture shows below 30 */
extern uint8_t manualPage;  /* 0..4 */

void LoadTitleImages(); /* throws _error 0 */
void ReturnToTitle(uint8_t flag); /* 0: menu at item 0; else the press screen */
void RunTitleScene();
void DrawTitle();
void RunManualScene();
