/* stage_editor.h: the grid editor of a created stage. */
#pragma once

#include <cstdint>

#include "puzzle/stage_record.h"

/* The stage being edited; its start is the edit cursor. */
extern StageRecord EditorBuffer;

struct EditorState {
  uint8_t currentKind;    /* the CellKind that Z paints */
  uint8_t blinkCount;     /* 0..29: below 15 the cursor frame, then the kind */
  uint8_t menuItem;       /* 0 closed; 1 test and record, 2 test, 3 close, 4 back */
  uint8_t slideFrame;     /* 0 resting; 1..8 sliding */
  uint8_t slideDirection; /* Direction of the current or last slide */
  uint8_t paintArmed;     /* 1 once Z was freshly pressed in the editor */
};

extern EditorState editorState;

void ResetEditorState(); /* every member 0, as on each entry into the editor */
void RunStageEditor();
void DrawEditor();
void StartCursorSlide(uint8_t direction);
