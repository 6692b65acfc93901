/* title.cpp: the title scene (press screen and menu), dropped packs, and the manual. */
#include "shell/title.h"

#include <cstdio>
#include <cstring>

#include "puzzle/pack.h"
#include "shell/key_counters.h"
#include "shell/run_game.h"
#include "shell/sound_bank.h"

enum { kPressScreen = 255, kMenuItems = 5, kBlinkPeriod = 60, kBlinkShown = 30 };

/* Menu items, top to bottom; the words are part of the menu picture. */
enum TitleItem : uint8_t { ITEM_PUZZLE = 0, ITEM_CREATE = 1, ITEM_SETTING = 2, ITEM_MANUAL = 3,
                           ITEM_EXIT = 4 };

TitlePictures titlePictures;
uint8_t titleCursor = kPressScreen;
uint8_t titleBlink;
uint8_t manualPage;

/* Scene opened by each of the first four menu items. */
static const int32_t kItemScenes[ITEM_EXIT] = {SCENE_PUZZLE, SCENE_CREATE, SCENE_SETTINGS,
                                               SCENE_MANUAL};

/* Zeroed before every take; large enough for any path the platform hands over,
   so a long path arrives whole instead of being refused or cut. */
static char droppedPath[kPathBufferSize];

static ImageHandle LoadTitlePicture(const char* path) {
  ImageHandle handle = LoadImageFile(path, 0);
  if (handle == -1) throw ERROR_LOAD;
  return handle;
}

void LoadTitleImages() {
  titlePictures.titleBack = LoadTitlePicture("image/title/back.bmp");
  titlePictures.titleMenuCursor = LoadTitlePicture("image/list/csr.bmp");
  titlePictures.titleMenu = LoadTitlePicture("image/list/title.bmp");
  titlePictures.pressPicture = LoadTitlePicture("image/title/press.bmp");
  for (int page = 0; page < kManualPages; ++page) {
    char path[32];
    std::snprintf(path, sizeof path, "image/manual/%02d.bmp", page);
    titlePictures.manualPages[page] = LoadTitlePicture(path);
  }
}

void ReturnToTitle(uint8_t flag) {
  SwitchToMenuMusic();
  titleCursor = (flag == 0) ? 0 : kPressScreen;
  SetDropAccept(1);
  titleBlink = 0;
}

/* Enter, Space or Z on the menu: start the chosen scene, or quit. */
static void ChooseMenuItem() {
  SetDropAccept(0);
  if (titleCursor >= ITEM_EXIT) {
    SceneId = SCENE_QUIT;
    return;
  }
  SceneId = kItemScenes[titleCursor];
  StartScene(SceneId);
  PlayEffect(EFFECT_CONFIRM);
}

static void HandleTitleKey(int32_t key) {
  if (key == 0) return;
  bool fresh = KeyCounters[key] == 1;
  bool repeats = KeyCounters[key] % 10 == 1;
  bool confirm = key == DIK_RETURN || key == DIK_SPACE || key == DIK_Z;
  bool cancel = key == DIK_BACK || key == DIK_X;

  if (titleCursor == kPressScreen) {
    if (cancel && fresh) {
      PlayEffect(EFFECT_CANCEL);
      SceneId = SCENE_QUIT;
    } else if (confirm && fresh) {
      PlayEffect(EFFECT_CONFIRM);
      titleCursor = 0;
    }
    return;
  }
  if (cancel && fresh) {
    PlayEffect(EFFECT_CANCEL);
    titleCursor = kPressScreen;
  } else if (confirm && fresh) {
    ChooseMenuItem();
  } else if (key == DIK_UP && repeats && titleCursor > 0) {
    PlayEffect(EFFECT_CURSOR);
    --titleCursor;
  } else if (key == DIK_DOWN && repeats && titleCursor < kMenuItems - 1) {
    PlayEffect(EFFECT_CURSOR);
    ++titleCursor;
  }
}

/* Only the path dropped last is offered to the pack loader; the rest are
   discarded in the same frame. */
static void TakeDroppedPack() {
  if (CountDroppedFiles() > 0) {
    std::memset(droppedPath, 0, sizeof droppedPath);
    if (TakeDroppedFile(droppedPath, sizeof droppedPath) == 0) LoadDroppedPack(droppedPath);
  }
  ClearDroppedFiles();
}

void RunTitleScene() {
  /* Escape quits from either screen at once, without drawing the frame. */
  if (KeyCounters[DIK_ESCAPE] == 1) {
    SceneId = SCENE_QUIT;
    return;
  }
  HandleTitleKey(PickRecentKey(7, DIK_RETURN, DIK_BACK, DIK_SPACE, DIK_Z, DIK_X, DIK_UP, DIK_DOWN));
  titleBlink = static_cast<uint8_t>((titleBlink + 1) % kBlinkPeriod);
  TakeDroppedPack();
  DrawTitle();
}

void DrawTitle() {
  BlitImage(0, 0, titlePictures.titleBack, 1);
  if (titleCursor == kPressScreen) {
    if (titleBlink < kBlinkShown) BlitImage(146, 336, titlePictures.pressPicture, 1);
  } else {
    BlitImage(192, 272, titlePictures.titleMenu, 1);
    BlitImage(200, 280 + 32 * titleCursor, titlePictures.titleMenuCursor, 1);
  }
}

void RunManualScene() {
  int32_t key = PickRecentKey(5, DIK_ESCAPE, DIK_BACK, DIK_X, DIK_LEFT, DIK_RIGHT);
  if (key != 0) {
    bool fresh = KeyCounters[key] == 1;
    bool repeats = KeyCounters[key] % 10 == 1;
    if ((key == DIK_ESCAPE || key == DIK_BACK || key == DIK_X) && fresh) {
      PlayEffect(EFFECT_CANCEL);
      SceneId = SCENE_TITLE;
      ReturnToTitle(0);
    } else if (key == DIK_LEFT && repeats && manualPage > 0) {
      PlayEffect(EFFECT_CONFIRM);
      --manualPage;
    } else if (key == DIK_RIGHT && repeats && manualPage < kManualPages - 1) {
      PlayEffect(EFFECT_CONFIRM);
      ++manualPage;
    }
  }
  /* Also drawn in the frame the manual is left. */
  BlitImage(0, 0, titlePictures.manualPages[manualPage], 1);
}
