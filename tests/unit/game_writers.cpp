/* game_writers.cpp: the table of the game's writers. */
#include "game_writers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "ascii_stage.h"
#include "editor/created_plays.h"
#include "editor/stage_editor.h"
#include "editor/unite.h"
#include "platform/platform.h"
#include "platform/script/script_platform.h"
#include "puzzle/pack.h"
#include "puzzle/stage_set.h"
#include "shell/run_game.h"
#include "shell/settings.h"

namespace {

using ascii_stage::Stage;

// Three stages that differ from one another, so the created-stage and pack checks can tell which
// one was read back.
const StageRecord kStageA = Stage({"@.g", "a.#", ",,G"}, 4);
const StageRecord kStageB = Stage({"&b,,G", "....g"}, 9);
const StageRecord kStageC = Stage({"@g"}, 1);

void SetSettings(uint8_t effect, uint8_t music, uint8_t menu, uint8_t play) {
  settings = {effect, music, menu, play};
}

// Every record's best is zeroed first, so records past the list hold 0; this matches ExpectBests,
// which pads its list with zeros up to kMaxStages.
void SetBests(std::initializer_list<int16_t> bests) {
  for (StageRecord& r : stageSet.records) r.best = 0;
  int n = 0;
  for (int16_t best : bests) stageSet.records[n++].best = best;
}

// Padding with zeros makes a read that leaves stale bests in later records fail, not only a wrong
// value in the listed ones.
void ExpectBests(std::initializer_list<int16_t> bests) {
  std::vector<int16_t> want(bests);
  want.resize(kMaxStages, 0);
  for (int n = 0; n < kMaxStages; ++n) EXPECT_EQ(stageSet.records[n].best, want[n]) << "stage " << n;
}

// Cells are compared byte for byte, and the record must come back STAGE_VALID whatever state
// `want` holds.
void ExpectSameStage(const StageRecord& got, const StageRecord& want) {
  EXPECT_EQ(0, std::memcmp(got.cells, want.cells, sizeof got.cells));
  EXPECT_EQ(got.startX, want.startX);
  EXPECT_EQ(got.startY, want.startY);
  EXPECT_EQ(got.par, want.par);
  EXPECT_EQ(got.state, STAGE_VALID);
}

// File scope, because the GameWriter fields are plain function pointers and their lambdas cannot
// capture; ChooseForPack fills it and the pack's read-back check reuses it.
char packPath[kPathBufferSize]; /* absolute, as the save dialog answers */

/* The player's stages A, B, C in slots 0 to 2, the given slots chosen in
 * order, and the dialog ready to answer the pack's path. */
void ChooseForPack(std::initializer_list<uint8_t> slots) {
  stageSet.records[0] = kStageA;
  stageSet.records[1] = kStageB;
  stageSet.records[2] = kStageC;
  ClearUniteList();
  for (uint8_t slot : slots) uniteList.uniteSlots[uniteList.uniteCount++] = slot;
  // 32 bytes shorter than packPath, so appending "/packs/mine.vank" (16 characters and the
  // terminator) never truncates.
  char cwd[kPathBufferSize - 32];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  std::snprintf(packPath, sizeof packPath, "%s/packs/mine.vank", cwd);
  ScriptSetDialogAnswer(1, packPath);
}

}  // namespace

// mkdir fails on a folder that already exists, so this runs once per fresh working folder; a
// failed ASSERT returns only from this function.
void MakeGameWriterFolders() {
  for (const char* folder : {"data", "data/map", "data/create", "packs"})
    ASSERT_EQ(mkdir(folder, 0755), 0) << folder;
}

// Each entry's old and new contents differ, so a read-back check can tell whether the old file
// survived.
std::vector<GameWriter> GameWriters() {
  return {
      {"settings", "data/config.dat", [] { SetSettings(3, 4, 0, 1); },
       [] { SetSettings(7, 8, 1, 0); }, WriteConfig, [] { SetSettings(0, 0, 0, 0); },
       [] {
         ReadConfig();
         EXPECT_EQ(settings.effectVolume, 3);
         EXPECT_EQ(settings.musicVolume, 4);
         EXPECT_EQ(settings.menuMusicChoice, 0);
         EXPECT_EQ(settings.playMusicChoice, 1);
       }},
      {"best records of the built-in set", "data/map.hjel",
       [] {
         // The folder path chooses which progress file is written; here it is paired with
         // data/map.hjel. The -1 checks that a negative best survives the round trip.
         std::strcpy(stageSet.folderPath, "data/map");
         SetBests({12, 0, 300, -1});
       },
       [] { SetBests({9, 30, 280, 5, 77}); }, WriteProgressFile, [] { SetBests({1, 1, 1, 1, 1}); },
       [] {
         ReadProgressFile();
         ExpectBests({12, 0, 300, -1});
       }},
      {"best records of a pack", "packs/mine.hjel",
       [] {
         std::strcpy(stageSet.folderPath, "packs/mine");
         SetBests({0, 6});
       },
       [] { SetBests({4, 5}); }, WriteProgressFile, [] { SetBests({1, 1}); },
       [] {
         ReadProgressFile();
         ExpectBests({0, 6});
       }},
      {"created stage", "data/create/03.qob",
       [] {
         std::strcpy(stageSet.folderPath, "data/create");
         // Slot 3 lies below createCount 5, so the save goes to 03.qob.
         stageSet.currentIndex = 3;
         stageSet.createCount = 5;
         EditorBuffer = kStageA;
       },
       [] { EditorBuffer = kStageB; }, [] { ASSERT_EQ(SaveEditedStage(), 1); },
       [] { ResetStageRecord(&EditorBuffer); },
       [] {
         StageRecord read;
         ASSERT_EQ(ReadStageFile("data/create/03.qob", &read), 1);
         ExpectSameStage(read, kStageA);
       }},
      {"pack", "packs/mine.vank",
       [] { ChooseForPack({2, 0}); }, [] { ChooseForPack({1}); },
       WritePack, [] { for (StageRecord& r : stageSet.records) ResetStageRecord(&r); },
       [] {
         std::remove("packs/mine.hjel"); /* left by the best-record writer */
         char dropped[kPathBufferSize];
         std::snprintf(dropped, sizeof dropped, "%s", packPath);
         SceneId = SCENE_TITLE;
         // Loading from the title moves the scene to SCENE_EXTRA; setOld chose slots {2, 0}, so
         // the pack holds C, then A, in the order chosen.
         LoadDroppedPack(dropped);
         ASSERT_EQ(SceneId, SCENE_EXTRA);
         EXPECT_EQ(stageSet.setSize, 2);
         ExpectSameStage(stageSet.records[0], kStageC);
         ExpectSameStage(stageSet.records[1], kStageA);
       }},
  };
}
