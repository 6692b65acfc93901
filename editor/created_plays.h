/* created_plays.h: plays of created stages, and saving a created stage. */
#pragma once

int SaveEditedStage(); /* 1 saved (file written when it could be), 0 not playable */
void RunCreatedStagePlay();
void RunEditorTestPlay();
void RunEditorRecordPlay();
