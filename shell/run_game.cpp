/* run_game.cpp: start-up, the per-frame main loop, the scene table and the scene start. */
#include "shell/run_game.h"

#include "editor/create_scene.h"
#include "editor/stage_editor.h"
#include "platform/platform.h"
#include "puzzle/movement.h"
#include "puzzle/puzzle_pictures.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/glyph_font.h"
#include "shell/key_counters.h"
#include "shell/settings.h"
#include "shell/sound_bank.h"
#include "shell/title.h"

int32_t SceneId;

typedef void (*SceneFunction)();

/* One function a scene; PUZZLE and EXTRA share theirs and tell each other
   apart by SceneId. Indexed without a bound check: the loop reads it only
   while SceneId is 0 to 5. */
static const SceneFunction SceneTable[SCENE_COUNT] = {
    RunTitleScene,    /* 0 title */
    RunPuzzleScene,   /* 1 puzzle: the built-in set */
    RunCreateScene,   /* 2 create: the player's own stages */
    RunSettingsScene, /* 3 settings */
    RunPuzzleScene,   /* 4 extra: a dropped pack */
    RunManualScene,   /* 5 manual */
};

static const char kLoadFailedText[] = "読込に失敗しました";
static const char kLoadFailedCaption[] = "エラー";

int RunGame(void*, void*, char*, int) {
  SetWindowTitle("TOLVI");
  SetWindowIcon(101);
  ChangeWindowMode(1);
  SetPlatformLog(0);
  if (StartPlatform() != 0) return -1; /* nothing to shut down */

  try {
    LoadGlyphFont();
    LoadTitleImages();
    LoadPuzzleImages();
    LoadSettingImages();
    LoadSoundBank();
    ReadConfig(); /* after the sounds, so the saved volumes reach them */
    SceneId = SCENE_TITLE;
    ReturnToTitle(1);
    /* Counted once before the loop: a key held through start-up reads 2 in
       the first frame and is no fresh press. */
    ClearKeyCounters();
    UpdateKeyCounters();

    /* A quit stored during a frame ends the loop before another pump. */
    while (SceneId != SCENE_QUIT && PumpMessages() != -1) {
      UpdateKeyCounters();
      SceneTable[SceneId]();
      PresentFrame();
    }
  } catch (_error error) {
    if (error == ERROR_LOAD) MessageBoxA(nullptr, kLoadFailedText, kLoadFailedCaption, MB_OK);
  }
  EndPlatform();
  return 0;
}

/* The part of the play state that every entry into a stage-select screen clears. */
static void ResetPlayerPlace() {
  playState.playerX = 0;
  playState.playerY = 0;
  playState.walkFrame = 0;
  playState.colour = 0;
  playState.facing = DIR_LEFT;
  playState.pushX = 0;
  playState.pushY = 0;
  playState.pushFrame = 0;
  playState.pushFacing = 0;
}

void StartScene(int32_t scene) {
  switch (scene) {
    case SCENE_TITLE:
      ReturnToTitle(0);
      break;
    case SCENE_PUZZLE:
      ResetPlayState();
      stageSet.currentIndex = 0;
      LoadStageSet("data/map", false);
      PuzzleScreen = PUZZLE_SELECT;
      playState.pauseCursor = 0;
      break;
    case SCENE_CREATE:
      ResetPlayState();
      stageSet.currentIndex = 0;
      ResetEditorState();
      LoadStageSet("data/create", true);
      CreateScreen = CREATE_LIST;
      ListMenuCursor = 0;
      break;
    case SCENE_SETTINGS:
      settingsRow = 0;
      break;
    case SCENE_EXTRA:
      /* The pack loader has filled the stage set already; the rest of the
         play state is left as it is. */
      ResetPlayerPlace();
      PuzzleScreen = PUZZLE_SELECT;
      playState.pauseCursor = 0;
      stageSet.currentIndex = 0;
      break;
    case SCENE_MANUAL:
      manualPage = 0;
      break;
    default:
      break;
  }
}
