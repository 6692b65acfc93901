/* Placeholder until this module is built; replaced whole by its implementation. */
#include "editor/created_plays.h"

int SaveEditedStage() { return 0; }
void RunCreatedStagePlay() {}
void RunEditorTestPlay() {}
void RunEditorRecordPlay() {}
