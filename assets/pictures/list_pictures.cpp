/* list_pictures.cpp: the menu cursor and the five menus with their words. */
#include "palette.h"
#include "pictures.h"
#include "tiles.h"

Canvas MakeMenuCursor() { return PointerPicture(16, 16); }

Canvas MakeTitleMenu() {
  static const char* const kItems[] = {"PUZZLE MODE", "CREATE MODE", "SETTING", "MANUAL", "EXIT"};
  return MakeMenu(kItems, 5);
}

Canvas MakePauseMenu() {
  static const char* const kItems[] = {"RESUME", "RESTART", "LEAVE STAGE"};
  return MakeMenu(kItems, 3);
}

Canvas MakeListMenu() {
  static const char* const kItems[] = {"PLAY", "EDIT", "UNITE", "CLOSE"};
  return MakeMenu(kItems, 4);
}

Canvas MakeEditorMenu() {
  /* Item 1 plays the stage and, once it is cleared, saves it with that play's push count as
   * its par; item 2 only tries it out. */
  static const char* const kItems[] = {"RECORD PAR", "TEST PLAY", "CLOSE", "BACK TO LIST"};
  return MakeMenu(kItems, 4);
}

Canvas MakeUniteMenu() {
  static const char* const kItems[] = {"WRITE PACK", "BACK"};
  return MakeMenu(kItems, 2);
}
