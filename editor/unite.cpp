/* unite.cpp: choosing created stages in order and writing them into a pack file. */
#include "editor/unite.h"

#include <cstring>

#include "editor/create_scene.h"
#include "puzzle/pack.h"
#include "puzzle/stage_set.h"
#include "shell/file_replace.h"
#include "shell/key_counters.h"
#include "shell/sound_bank.h"

UniteList uniteList;
char packDialogPath[kPathBufferSize];
char packDialogFolder[kPathBufferSize];

enum : uint8_t { kUnused = 255 };
enum : uint8_t { UNITE_MENU_CLOSED = 0, UNITE_MENU_WRITE = 1, UNITE_MENU_BACK = 2 };

void ClearUniteList() {
  std::memset(uniteList.uniteSlots, kUnused, sizeof uniteList.uniteSlots);
  uniteList.uniteCount = 0;
}

/* Adds the slot at the end of the order, or takes it out and closes the gap. */
static void ToggleUniteSlot(uint8_t slot) {
  int count = uniteList.uniteCount;
  for (int i = 0; i < count; ++i) {
    if (uniteList.uniteSlots[i] != slot) continue;
    std::memmove(&uniteList.uniteSlots[i], &uniteList.uniteSlots[i + 1],
                 static_cast<size_t>(count - 1 - i));
    uniteList.uniteSlots[count - 1] = kUnused;
    --uniteList.uniteCount;
    return;
  }
  if (count >= kMaxStages) return;
  uniteList.uniteSlots[count] = slot;
  ++uniteList.uniteCount;
}

/* The list cursor walks the stages; the free slot after them is never
 * reached by the arrows (its place is createCount - 1). */
static void MoveUniteCursor(int32_t key) {
  int index = stageSet.currentIndex;
  int last = stageSet.createCount - 2;
  switch (key) {
    case DIK_LEFT:
      if (index > 0) { PlayEffect(EFFECT_CURSOR); --index; }
      break;
    case DIK_UP:
      if (index > 0) { PlayEffect(EFFECT_CURSOR); index = index - 5 <= 0 ? 0 : index - 5; }
      break;
    case DIK_RIGHT:
      if (index < last) { PlayEffect(EFFECT_CURSOR); ++index; }
      break;
    case DIK_DOWN:
      if (index < last) { PlayEffect(EFFECT_CURSOR); index = index + 5 >= last ? last : index + 5; }
      break;
    default:
      return;
  }
  stageSet.currentIndex = static_cast<uint8_t>(index);
}

static bool IsArrow(int32_t key) {
  return key == DIK_LEFT || key == DIK_UP || key == DIK_RIGHT || key == DIK_DOWN;
}

void RunUniteSelect() {
  int32_t key = PickRecentKey(9, DIK_RETURN, DIK_SPACE, DIK_BACK, DIK_Z, DIK_X, DIK_LEFT, DIK_UP,
                              DIK_RIGHT, DIK_DOWN);
  DrawCreateList();
  if (key == 0) return;
  int32_t held = KeyCounters[key];
  bool fresh = held == 1;
  bool repeat = held % 10 == 1;

  if (ListMenuCursor == UNITE_MENU_CLOSED) {
    if (key == DIK_RETURN && fresh) {
      PlayEffect(EFFECT_OPEN);
      ListMenuCursor = UNITE_MENU_WRITE;
    } else if ((key == DIK_SPACE || key == DIK_Z) && fresh) {
      PlayEffect(EFFECT_CONFIRM);
      ToggleUniteSlot(stageSet.currentIndex); /* valid or not, any stage may be chosen */
    } else if (IsArrow(key) && repeat) {
      MoveUniteCursor(key);
    }
    return; /* Backspace and X do nothing here: the way back is the menu */
  }

  if ((key == DIK_RETURN || key == DIK_BACK || key == DIK_X) && fresh) {
    PlayEffect(EFFECT_CLOSE);
    ListMenuCursor = UNITE_MENU_CLOSED;
  } else if ((key == DIK_SPACE || key == DIK_Z) && fresh) {
    PlayEffect(EFFECT_CONFIRM);
    if (ListMenuCursor == UNITE_MENU_WRITE) WritePack();
    CreateScreen = CREATE_LIST;
    ListMenuCursor = UNITE_MENU_CLOSED;
  } else if ((key == DIK_UP || key == DIK_LEFT) && repeat) {
    if (ListMenuCursor == UNITE_MENU_BACK) {
      PlayEffect(EFFECT_CURSOR);
      ListMenuCursor = UNITE_MENU_WRITE;
    }
  } else if ((key == DIK_RIGHT || key == DIK_DOWN) && repeat) {
    if (ListMenuCursor == UNITE_MENU_WRITE) {
      PlayEffect(EFFECT_CURSOR);
      ListMenuCursor = UNITE_MENU_BACK;
    }
  }
}

/* The chosen stages as they stand in memory, in the order chosen. The file
 * is replaced only after a complete write, so a failure leaves the file that
 * was there (written in place only where no file can be made beside it). */
void WritePack() {
  if (uniteList.uniteCount == 0) return;

  /* The dialog is modal: the music stops while it is open and goes on after. */
  int32_t track = soundBank.currentMusic;
  if (track >= 0 && track < kMusicTracks && IsSoundPlaying(soundBank.musicHandles[track]) == 1)
    StopSoundHandle(soundBank.musicHandles[track]);
  static char path[kPathBufferSize];
  int cancelled = AskPackSavePath(GetMainWindow(), path);
  ResumeMusic();
  if (cancelled) return;

  static uint8_t pack[kPackHeaderSize + kMaxStages * kStageFileSize];
  int count = uniteList.uniteCount > kMaxStages ? static_cast<int>(kMaxStages) : uniteList.uniteCount;
  PackHeader header;
  std::memset(&header, 0, sizeof header);
  std::memcpy(header.magic, "vank", 4);
  header.count = static_cast<uint8_t>(count);
  std::memcpy(pack, &header, sizeof header);
  for (int i = 0; i < count; ++i) {
    const StageRecord& record = stageSet.records[uniteList.uniteSlots[i] % kMaxStages];
    EncodeStage(&record, pack + kPackHeaderSize + i * kStageFileSize);
  }
  WriteFileReplacing(path, pack, static_cast<size_t>(kPackHeaderSize + count * kStageFileSize));
}

/* The save dialog opens in the folder of the last pack with its name, or at
 * first in the working folder with no name. The game's own paths stay
 * relative to the working folder: the dialog never changes it. */
int AskPackSavePath(void* owner, char* path) {
  if (packDialogFolder[0] == 0) GetCurrentDirectoryA(kPathBufferSize, packDialogFolder);

  OPENFILENAMEA request;
  std::memset(&request, 0, sizeof request);
  request.lStructSize = sizeof(OPENFILENAMEA);
  request.hwndOwner = owner;
  request.lpstrFilter = "Tolvidata(*.vank)\0*.vank\0";
  request.nFilterIndex = 1;
  request.lpstrFile = packDialogPath;
  request.nMaxFile = kPathBufferSize;
  request.lpstrInitialDir = packDialogFolder;
  request.lpstrTitle = "Save Contents File";
  request.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY;
  request.lpstrDefExt = "vank";
  if (GetSaveFileNameA(&request) != 1) return 1;

  packDialogPath[kPathBufferSize - 1] = 0;
  const char* slash = std::strrchr(packDialogPath, '/');
  if (slash) {
    size_t length = slash == packDialogPath ? 1 : static_cast<size_t>(slash - packDialogPath);
    std::memcpy(packDialogFolder, packDialogPath, length);
    packDialogFolder[length] = 0;
  }
  std::memcpy(path, packDialogPath, std::strlen(packDialogPath) + 1);
  return 0;
}
