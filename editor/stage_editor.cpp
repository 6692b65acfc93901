/* Placeholder until this module is built; replaced whole by its implementation. */
#include "editor/stage_editor.h"

StageRecord EditorBuffer;
EditorState editorState;
void ResetEditorState() {}
void RunStageEditor() {}
void DrawEditor() {}
void StartCursorSlide(uint8_t) {}
