/* Placeholder until this module is built; replaced whole by its implementation. */
#include "shell/title.h"

TitlePictures titlePictures;
uint8_t titleCursor, titleBlink, manualPage;
void LoadTitleImages() {}
void ReturnToTitle(uint8_t) {}
void RunTitleScene() {}
void DrawTitle() {}
void RunManualScene() {}
