/* stage_builder_test.cpp: the build-time builder of data/map, on small sets of stage texts. */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "test_support.h"

namespace {

/* A one-room stage: the start, then the row given, the goal below cell goalX. */
std::string StageText(const std::string& row, int goalX) {
  std::string wall(14, '#'), text = "; builder fixture\n";
  for (int y = 0; y < 14; ++y) {
    std::string line = wall;
    if (y == 5) line.replace(0, row.size(), row);
    if (y == 6 && goalX >= 0) line[goalX] = 'g';
    text += line + "\n";
  }
  return text;
}

class StageBuilder : public GameTest {
 protected:
  void Put(const std::string& name, const std::string& text) {
    WriteFile("set/" + name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  /* Runs the builder on set/ into map/; its exit code, its messages in errors. */
  int Build() {
    std::string command = std::string(TOLVI_STAGES_BIN) + " set map > out.txt 2> err.txt";
    int status = std::system(command.c_str());
    std::vector<uint8_t> err = ReadFile("err.txt");
    errors.assign(err.begin(), err.end());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string errors;
};

TEST_F(StageBuilder, WritesEachStageWithItsLeastPushesAsParAndDropsStaleMaps) {
  Put("00.txt", StageText("#@xooo#", 4)); /* three pushes slide the dark tile on */
  Put("01.txt", StageText("#@.xo#", 3));
  WriteFile("map/02.qob", std::vector<uint8_t>(200, 0)); /* left from a longer set */
  ASSERT_EQ(Build(), 0) << errors;
  std::vector<uint8_t> first = ReadFile("map/00.qob");
  ASSERT_EQ(first.size(), 200u);
  EXPECT_EQ(first[1 * 14 + 5], 2); /* column 1, row 5: the start's light floor */
  EXPECT_EQ(first[2 * 14 + 5], 1); /* the dark tile beside it */
  EXPECT_EQ(first[4 * 14 + 6], 6); /* the goal */
  EXPECT_EQ(first[196], 1);
  EXPECT_EQ(first[197], 5);
  EXPECT_EQ(first[198], 3);
  EXPECT_EQ(first[199], 0);
  EXPECT_EQ(ReadFile("map/01.qob").at(198), 1);
  EXPECT_FALSE(FileExists("map/02.qob"));
}

TEST_F(StageBuilder, RefusesASetWithAFaultyStageAndWritesNothing) {
  const struct {
    const char* name;
    std::string file, text, says;
  } faults[] = {
      {"unreadable", "01.txt", StageText("#@.xo#", 3).substr(18 + 15), "01.txt: the grid has 13 lines"},
      {"no clear", "01.txt", StageText("#@.xo#", 7), "01.txt (builder fixture): cannot be cleared"},
      {"no push needed", "01.txt", StageText("#@..x#", 2), "without a push"},
      {"a gap in the numbers", "02.txt", StageText("#@.xo#", 3), "02.txt: not in the set"},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.name);
    std::filesystem::remove_all("set");
    Put("00.txt", StageText("#@.xo#", 3));
    Put(f.file, f.text);
    EXPECT_EQ(Build(), 1);
    EXPECT_NE(errors.find(f.says), std::string::npos) << errors;
    EXPECT_FALSE(FileExists("map/00.qob"));
  }
}

}  // namespace
