/* sdl_keys_test.cpp: SDL scancodes read as DirectInput scan codes. */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_keys.h"
#include "tests/platform/sdl_fixture.h"

namespace {

// Each row sets one SDL scancode alone in an all-zero state; the 256-entry table must then hold 1
// at exactly that row's scan code and 0 everywhere else, and DikFromScancode must give the same
// code.
TEST(SdlKeys, EachKeyTheGameReadsLandsOnItsScanCode) {
  struct Row {
    SDL_Scancode sdl;
    int dik;
  } rows[] = {
      {SDL_SCANCODE_ESCAPE, DIK_ESCAPE}, {SDL_SCANCODE_BACKSPACE, DIK_BACK},
      {SDL_SCANCODE_RETURN, DIK_RETURN}, {SDL_SCANCODE_Z, DIK_Z},
      {SDL_SCANCODE_X, DIK_X},           {SDL_SCANCODE_SPACE, DIK_SPACE},
      {SDL_SCANCODE_UP, DIK_UP},         {SDL_SCANCODE_LEFT, DIK_LEFT},
      {SDL_SCANCODE_RIGHT, DIK_RIGHT},   {SDL_SCANCODE_DOWN, DIK_DOWN},
      {SDL_SCANCODE_KP_ENTER, 0x9C},     /* keypad Enter is a key of its own */
      {SDL_SCANCODE_A, 0x1E},            {SDL_SCANCODE_Q, 0x10},
      {SDL_SCANCODE_1, 0x02},            {SDL_SCANCODE_0, 0x0B},
      {SDL_SCANCODE_F1, 0x3B},           {SDL_SCANCODE_F12, 0x58},
      {SDL_SCANCODE_KP_8, 0x48},         {SDL_SCANCODE_RCTRL, 0x9D},
      {SDL_SCANCODE_INTERNATIONAL3, 0x7D}, {SDL_SCANCODE_DELETE, 0xD3},
  };
  for (const Row& row : rows) {
    uint8_t state[SDL_NUM_SCANCODES] = {};
    state[row.sdl] = 1;
    uint8_t keys[256];
    // Filling with 0xEE first shows that KeysFromSdlState writes every one of the 256 entries; any
    // entry it skipped would fail the 0-or-1 check below.
    memset(keys, 0xEE, sizeof keys);
    KeysFromSdlState(state, SDL_NUM_SCANCODES, keys);
    for (int k = 0; k < 256; ++k)
      EXPECT_EQ(keys[k], k == row.dik ? 1 : 0)
          << SDL_GetScancodeName(row.sdl) << " gives scan code " << k;
    EXPECT_EQ(DikFromScancode(row.sdl), row.dik);
  }
}

TEST(SdlKeys, KeysWithoutAScanCodeAndShortStatesReadNothing) {
  EXPECT_EQ(DikFromScancode(SDL_SCANCODE_UNKNOWN), 0);
  EXPECT_EQ(DikFromScancode(SDL_SCANCODE_BRIGHTNESSUP), 0);
  uint8_t state[SDL_NUM_SCANCODES] = {};
  state[SDL_SCANCODE_BRIGHTNESSUP] = 1;
  state[SDL_SCANCODE_DOWN] = 1; /* beyond the length given below */
  uint8_t keys[256];
  // The length passed stops at SDL_SCANCODE_DOWN, so the entry set at that index lies just outside
  // the state and must be ignored; every entry of the table comes out 0.
  KeysFromSdlState(state, SDL_SCANCODE_DOWN, keys);
  for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], 0) << k;
}

TEST(SdlKeys, ReadAllKeysIsSafeWithoutAWindow) {
  uint8_t keys[256];
  // Filling with 1 shows that without a window ReadAllKeys still clears the whole table instead of
  // leaving it as it was.
  memset(keys, 1, sizeof keys);
  EXPECT_EQ(ReadAllKeys(keys), 0);
  for (int k = 0; k < 256; ++k) EXPECT_EQ(keys[k], 0) << k;
  EXPECT_EQ(ReadAllKeys(nullptr), -1);
}

/* Reading the keys brings SDL's key state up to date by pumping its events;
 * every event pumped so must still reach PumpMessages, in order. */
TEST_F(SdlPlatformTest, KeyReadsLeaveEveryEventToPumpMessages) {
  // Drops are accepted here, so the two pushed drop events are kept and later counted by
  // CountDroppedFiles.
  SetDropAccept(1);
  uint32_t window = SDL_GetWindowID(static_cast<SDL_Window*>(GetMainWindow()));
  uint8_t keys[256];
  for (const char* path : {"/first.vank", "/second.vank"}) {
    SDL_Event drop;
    SDL_zero(drop);
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(path);
    drop.drop.windowID = window;
    ASSERT_EQ(SDL_PushEvent(&drop), 1);
    // A key read between pushes pumps SDL's queue; the drop must still be held for PumpMessages
    // afterwards rather than consumed.
    ASSERT_EQ(ReadAllKeys(keys), 0);
  }
  SDL_Event close;
  SDL_zero(close);
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = window;
  ASSERT_EQ(SDL_PushEvent(&close), 1);
  ASSERT_EQ(ReadAllKeys(keys), 0);

  // PumpMessages gives -1 only once it meets the close pushed after the drops, so -1 here shows
  // the close outlived three key reads.
  EXPECT_EQ(PumpMessages(), -1) << "the close was lost";
  ASSERT_EQ(CountDroppedFiles(), 2);
  char path[kPathBufferSize];
  // The most recent drop is taken first: "/second.vank", then "/first.vank".
  ASSERT_EQ(TakeDroppedFile(path, sizeof path), 0);
  EXPECT_STREQ(path, "/second.vank");
  ASSERT_EQ(TakeDroppedFile(path, sizeof path), 0);
  EXPECT_STREQ(path, "/first.vank");
}

}  // namespace
