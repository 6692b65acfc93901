/* puzzle_play.cpp: the play screen of PUZZLE and EXTRA MODE: bests, and on to the next stage. */
#include "puzzle/board_phases.h"
#include "puzzle/movement.h"
#include "puzzle/progress.h"
#include "puzzle/puzzle_scene.h"
#include "puzzle/stage_set.h"
#include "shell/sound_bank.h"

/* The best that a clear of `steps` pushes records. 0 means "never cleared" in
 * the best records, so a clear without a single push is kept as -1: it reads
 * as cleared (not 0) and at or under any par (below every count), is never
 * replaced by a later clear, and fits the signed 16-bit file format as it is.
 * The select screen shows it as 000. */
static int16_t RecordedBest(uint16_t steps) {
  return steps == 0 ? static_cast<int16_t>(-1) : static_cast<int16_t>(steps);
}

void RunPuzzlePlay() {
  int32_t result = BoardPhaseTable[playState.boardPhase]();
  if (result == RESULT_STAY) return;

  SwitchToMenuMusic();
  PuzzleScreen = PUZZLE_SELECT;
  if (result == RESULT_LEFT) return; /* uncleared: nothing is recorded */

  PlayEffect(result == RESULT_NEXT ? EFFECT_CONFIRM : EFFECT_CANCEL);

  StageRecord& cleared = stageSet.records[stageSet.currentIndex];
  int16_t recorded = RecordedBest(playState.stepCount);
  if (cleared.best == 0 || cleared.best > recorded) cleared.best = recorded;
  WriteProgressFile(); /* every clear rewrites the file, changed or not */
  CountProgress(kKeepSetSize);

  /* The next stage counts when it is valid and either cleared or now open. */
  int32_t next = stageSet.currentIndex + 1;
  if (ClassifyStage(next) == CLASS_CLOSED) return; /* the cursor stays on this stage */
  stageSet.currentIndex = static_cast<uint8_t>(next);

  if (result == RESULT_NEXT) {
    /* Straight into it: the select screen is not shown. A valid stage always
     * starts, and the start switches from the menu track to the play track;
     * should it ever refuse, the select screen follows rather than a stale play. */
    PuzzleScreen = StartStage(SOURCE_SET) ? PUZZLE_PLAY : PUZZLE_SELECT;
  }
}
