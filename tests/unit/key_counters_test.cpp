/* key_counters_test.cpp: hold counting and picking the newest key. */
#include "shell/key_counters.h"

#include "platform/platform.h"
#include "test_support.h"

namespace {

// PickArrows lists Left, Up, Right, Down in that order, so Left wins whenever two of them were
// pressed in the same frame.
class KeyCountersTest : public GameTest {
 protected:
  void Update() { UpdateKeyCounters(); }
  int32_t PickArrows() { return PickRecentKey(4, DIK_LEFT, DIK_UP, DIK_RIGHT, DIK_DOWN); }
};

// Each update raises a held key's counter by one. The first update after a release sets it to 0,
// so holding again starts over at 1.
TEST_F(KeyCountersTest, CountsFramesHeldAndRestartsAfterRelease) {
  Hold(DIK_Z);
  Update();
  EXPECT_EQ(KeyCounters[DIK_Z], 1);
  Update();
  Update();
  EXPECT_EQ(KeyCounters[DIK_Z], 3);
  Release(DIK_Z);
  Update();
  EXPECT_EQ(KeyCounters[DIK_Z], 0);
  Hold(DIK_Z);
  Update();
  EXPECT_EQ(KeyCounters[DIK_Z], 1);
}

/* Each row: keys pressed at given frames (and released), then the pick. */
struct PickCase {
  const char* name;
  // A value of -1 never equals any frame index f from 0 to frames - 1, so that action never
  // happens.
  int pressLeftAt, pressUpAt, releaseUpAt; /* -1: never */
  int frames;
  int32_t expected;
  int32_t expectedLeftCount;
};

TEST_F(KeyCountersTest, PicksTheNewestHeldKeyAndTheFirstListedOnTies) {
  // In the last row Left is held for frames 0 to 11, which is 12 updates. Up is held for frames 5
  // to 6 and dropped at 7, so Left is the only held key left and keeps its full count.
  const PickCase cases[] = {
      {"none held", -1, -1, -1, 3, 0, 0},
      {"same frame: first listed wins", 0, 0, -1, 1, DIK_LEFT, 1},
      {"newer press wins", 0, 5, -1, 8, DIK_UP, 8},
      {"after release the older key comes back with its long count", 0, 5, 7, 12, DIK_LEFT, 12},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys and counters are cleared between rows so that one case's presses cannot carry into the
    // next.
    ScriptReleaseAllKeys();
    ClearKeyCounters();
    for (int f = 0; f < c.frames; ++f) {
      if (f == c.pressLeftAt) Hold(DIK_LEFT);
      if (f == c.pressUpAt) Hold(DIK_UP);
      if (f == c.releaseUpAt) Release(DIK_UP);
      Update();
    }
    EXPECT_EQ(PickArrows(), c.expected);
    EXPECT_EQ(KeyCounters[DIK_LEFT], c.expectedLeftCount);
  }
}

TEST_F(KeyCountersTest, KeysOutsideTheListAreIgnored) {
  Hold(DIK_RETURN);
  Update();
  Update();
  Hold(DIK_LEFT);  /* newest, but not listed */
  Update();
  // Return has been counted for three updates and Down for none. Left is newer but is not in the
  // list, so Return is picked. An empty list picks 0.
  EXPECT_EQ(PickRecentKey(2, DIK_RETURN, DIK_DOWN), DIK_RETURN);
  EXPECT_EQ(PickRecentKey(0), 0);
}

}  // namespace
