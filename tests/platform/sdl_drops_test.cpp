/* sdl_drops_test.cpp: files dropped on the window, taken newest first and never cut short. */
#include <SDL.h>

#include <cstring>

#include "tests/platform/sdl_fixture.h"

namespace {

/* As SDL delivers a drop; PumpMessages receives it. */
void Drop(const std::string& path) {
  SDL_Event e;
  SDL_zero(e);
  e.type = SDL_DROPFILE;
  // SDL_strdup gives the event its own copy of the path, made with SDL's allocator as for a drop
  // SDL itself delivers.
  e.drop.file = SDL_strdup(path.c_str());
  e.drop.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(GetMainWindow()));
  // A failed push fails the test, but ASSERT_EQ returns only from this helper, so the calling test
  // goes on.
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

std::string Take(size_t size = kPathBufferSize) {
  // Prefilled with 'X' and mapped to "(none)" on refusal, so a test compares one string for a
  // taken path and for none.
  std::vector<char> buffer(size, 'X');
  if (TakeDroppedFile(buffer.data(), size) != 0) return "(none)";
  return buffer.data();
}

using SdlDropTest = SdlPlatformTest;

TEST_F(SdlDropTest, NewestPathIsTakenFirst) {
  SetDropAccept(1);
  Drop("/home/p/one.vank");
  Drop("/home/p/two.vank");
  ASSERT_EQ(PumpMessages(), 0);
  Drop("/home/p/three.vank"); /* a frame later */
  ASSERT_EQ(PumpMessages(), 0);
  EXPECT_EQ(CountDroppedFiles(), 3);
  // Order is newest first: three, then two, then one, and the count falls by one per take.
  EXPECT_EQ(Take(), "/home/p/three.vank");
  EXPECT_EQ(Take(), "/home/p/two.vank");
  EXPECT_EQ(CountDroppedFiles(), 1);
  EXPECT_EQ(Take(), "/home/p/one.vank");
  EXPECT_EQ(Take(), "(none)");
  EXPECT_EQ(CountDroppedFiles(), 0);
}

TEST_F(SdlDropTest, OnlyLocalPathsWhileAcceptingAreKept) {
  Drop("/before/accepting.vank");
  PumpMessages();
  EXPECT_EQ(CountDroppedFiles(), 0) << "drops are off until asked for";
  SetDropAccept(1);
  // Neither this relative path nor the next text, which does not start with '/', is kept; only
  // "/kept.vank" is.
  Drop("relative/pack.vank");
  Drop("\n# a comment line of a uri list");
  Drop("/kept.vank");
  PumpMessages();
  EXPECT_EQ(CountDroppedFiles(), 1);
  SetDropAccept(0); /* a waiting path survives turning drops off */
  Drop("/after/refusing.vank");
  PumpMessages();
  EXPECT_EQ(CountDroppedFiles(), 1);
  EXPECT_EQ(Take(), "/kept.vank");
  SetDropAccept(1);
  Drop("/a");
  Drop("/b");
  PumpMessages();
  // ClearDroppedFiles returns 0 here and empties both waiting paths.
  EXPECT_EQ(ClearDroppedFiles(), 0);
  EXPECT_EQ(CountDroppedFiles(), 0);
  EXPECT_EQ(Take(), "(none)");
}

TEST_F(SdlDropTest, APathIsCopiedWholeOrNotAtAll) {
  std::string longPath = "/" + std::string(150, 'd') + "/pack.vank";
  std::string fits = "/" + std::string(98, 'f'); /* 99 bytes and its zero: 100 */
  std::string tooLong = "/" + std::string(99, 't');
  SetDropAccept(1);
  // Newest first, the takes meet tooLong (100 characters, 101 bytes with its zero), then fits (99
  // and 100), then the second longPath (161 characters), leaving the first.
  for (const std::string& p : {longPath, longPath, fits, tooLong}) Drop(p);
  PumpMessages();

  char buffer[110];
  memset(buffer, 'X', sizeof buffer);
  EXPECT_EQ(TakeDroppedFile(buffer, 100), -1) << "100 bytes and its zero do not fit in 100";
  for (char c : buffer) ASSERT_EQ(c, 'X') << "a refused path writes nothing";
  EXPECT_EQ(TakeDroppedFile(buffer, 100), 0);
  EXPECT_EQ(std::string(buffer), fits);
  for (int i = 100; i < 110; ++i) EXPECT_EQ(buffer[i], 'X') << "written past the buffer";
  EXPECT_EQ(TakeDroppedFile(buffer, 100), -1) << "the long path is refused and discarded";
  EXPECT_EQ(CountDroppedFiles(), 1);
  EXPECT_EQ(Take(), longPath) << "a large buffer takes the long path whole";
}

}  // namespace
