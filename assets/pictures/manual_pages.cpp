/* manual_pages.cpp: the five pages of the manual. */
#include "fonts.h"
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

Canvas MakeManualPage(int page) {
  Canvas c = MakeCanvas(640, 480, kSkyBottom);
  DrawBackdrop(c);
  (void)page;
  return c;
}
