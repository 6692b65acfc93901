/* picture_gen_main.cpp: writes every picture of the game and the window icon's source file.
 * Usage: tolvi_pictures_gen <image folder> <icon source file> */
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "canvas.h"
#include "pictures.h"

namespace {

struct PictureFile {
  const char* path; /* below the image folder */
  Canvas (*make)();
};

// Each wrapper fixes one page number, because the table's make pointer takes no argument while
// MakeManualPage needs one.
Canvas Manual0() { return MakeManualPage(0); }
Canvas Manual1() { return MakeManualPage(1); }
Canvas Manual2() { return MakeManualPage(2); }
Canvas Manual3() { return MakeManualPage(3); }
Canvas Manual4() { return MakeManualPage(4); }

const PictureFile kPictureFiles[] = {
    {"txt.bmp", MakeGlyphSheet},
    {"title/back.bmp", MakeTitleBack},
    {"title/press.bmp", MakePressPicture},
    {"manual/00.bmp", Manual0},
    {"manual/01.bmp", Manual1},
    {"manual/02.bmp", Manual2},
    {"manual/03.bmp", Manual3},
    {"manual/04.bmp", Manual4},
    {"setting/back.bmp", MakeSettingBack},
    {"setting/csr.bmp", MakeSettingCursor},
    {"setting/act.bmp", MakeChoiceHighlight},
    {"setting/gauge.bmp", MakeVolumeStep},
    {"setting/list.bmp", MakeSettingLabels},
    {"puzzle/base.bmp", MakeBoardCells},
    {"puzzle/mbase.bmp", MakeMiniCells},
    {"puzzle/player.bmp", MakePlayerCells},
    {"puzzle/back.bmp", MakePlayBack},
    {"puzzle/cCsr.bmp", MakeEditCursor},
    {"puzzle/clear.bmp", MakeClearPicture},
    {"list/csr.bmp", MakeMenuCursor},
    {"list/title.bmp", MakeTitleMenu},
    {"list/puzzle.bmp", MakePauseMenu},
    {"list/select.bmp", MakeListMenu},
    {"list/create.bmp", MakeEditorMenu},
    {"list/unite.bmp", MakeUniteMenu},
    {"select/stage.bmp", MakeStageIcons},
    {"select/nmb.bmp", MakeStageDigits},
    {"select/arrow.bmp", MakePageArrows},
    {"select/error.bmp", MakeStageErrors},
    {"select/gauge.bmp", MakeGauge},
    {"select/tag.bmp", MakeTagDigits},
    {"select/back.bmp", MakeSelectBack},
    {"select/csr.bmp", MakeSelectCursor},
    {"select/star.bmp", MakeBestStar},
};

// The empty entry makes the image folder itself, listed first because mkdir creates only the last
// folder of a path.
const char* const kFolders[] = {"", "/title", "/manual", "/setting", "/puzzle", "/list", "/select"};

bool WriteIconSource(const std::string& path) {
  std::vector<uint8_t> bmp = EncodeBmp(MakeWindowIcon());
  std::string text =
      "/* window_icon.cpp: the window icon as a BMP file, written by tolvi_pictures_gen. */\n"
      "#include <cstdint>\n\n"
      "extern const unsigned char kWindowIconBmp[] = {";
  // The longest piece written here is a line break, four spaces, three digits and a comma: 9
  // characters plus the terminator.
  char number[16];
  for (size_t i = 0; i < bmp.size(); ++i) {
    // Byte i starts a new indented line when i is a multiple of 16 and follows a space otherwise:
    // i = 16 gives "\n    " before its value, i = 17 gives " ".
    std::snprintf(number, sizeof number, "%s%u,", i % 16 ? " " : "\n    ", bmp[i]);
    text += number;
  }
  // The byte count is written as a second symbol beside the array, so a reader of the array need
  // not work out its length.
  std::snprintf(number, sizeof number, "%zu", bmp.size());
  text += "\n};\nextern const uint32_t kWindowIconBmpSize = ";
  text += number;
  text += ";\n";
  return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
  // Exit code 2 marks a usage error, apart from 1 for a write that failed.
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <image folder> <icon source file>\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  // Each mkdir result is ignored, so a folder left by an earlier run does not stop this one.
  for (const char* folder : kFolders) mkdir((root + folder).c_str(), 0755);
  for (const PictureFile& file : kPictureFiles) {
    std::string path = root + "/" + file.path;
    // The first failed write ends the run at once: pictures already written stay, and the icon
    // source is not written.
    if (!WriteBytes(path, EncodeBmp(file.make()))) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!WriteIconSource(argv[2])) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
