/* created_plays.cpp: playing created stages from the list and the editor, and saving them. */
#include "editor/created_plays.h"

#include <cstdio>

#include "editor/create_scene.h"
#include "editor/stage_editor.h"
#include "platform/platform.h"
#include "puzzle/board_phases.h"
#include "puzzle/movement.h"
#include "puzzle/stage_record.h"
#include "puzzle/stage_set.h"
#include "shell/file_replace.h"
#include "shell/sound_bank.h"

int SaveEditedStage() {
  if (!IsStagePlayable(&EditorBuffer)) return 0;
  const uint8_t slot = stageSet.currentIndex;
  if (slot >= kMaxStages) return 0;

  stageSet.records[slot] = EditorBuffer;
  stageSet.records[slot].state = STAGE_VALID;

  /* "/NN.qob" adds at most 8 characters to the folder path. */
  char path[kPathBufferSize + 8];
  std::snprintf(path, sizeof path, "%s/%02d.qob", stageSet.folderPath, slot);
  uint8_t bytes[kStageFileSize];
  EncodeStage(&EditorBuffer, bytes);
  /* Written beside and renamed into place: a failed save keeps the stage
   * saved before. A failure is not reported; the record in memory holds
   * the stage for the rest of the scene. */
  WriteFileReplacing(path, bytes, sizeof bytes);

  /* The new slot now holds a stage: the slot after it becomes the new one. */
  if (slot + 1 == stageSet.createCount && slot + 1 < kMaxStages) stageSet.createCount += 1;
  return 1;
}

static int32_t RunPlayFrame() { return BoardPhaseTable[playState.boardPhase](); }

static bool IsCleared(int32_t result) { return result == RESULT_BACK || result == RESULT_NEXT; }

static void BackToList() {
  SwitchToMenuMusic();
  ListMenuCursor = 0;
  CreateScreen = CREATE_LIST;
}

static void BackToEditor() {
  SwitchToMenuMusic();
  ResetEditorState();
  CreateScreen = CREATE_EDITOR;
  SetDropAccept(1);
}

void RunCreatedStagePlay() {
  int32_t result = RunPlayFrame();
  if (result == RESULT_STAY) return;
  /* A play from the list only ever lowers the par. */
  if (IsCleared(result) && playState.stepCount < EditorBuffer.par) {
    EditorBuffer.par = static_cast<int16_t>(playState.stepCount);
    SaveEditedStage();
  }
  BackToList();
}

void RunEditorTestPlay() {
  if (RunPlayFrame() == RESULT_STAY) return;
  BackToEditor();
}

void RunEditorRecordPlay() {
  int32_t result = RunPlayFrame();
  if (result == RESULT_STAY) return;
  /* The pushes of a cleared recording play become the par, up or down. */
  if (IsCleared(result)) {
    EditorBuffer.par = static_cast<int16_t>(playState.stepCount);
    SaveEditedStage();
  }
  BackToEditor();
}
