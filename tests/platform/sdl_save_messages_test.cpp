/* sdl_save_messages_test.cpp: the words of the save dialog's boxes, and their length. */
#include "platform/sdl/sdl_save_messages.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>

namespace {

/* Characters in UTF-8 text: the bytes that start one. */
size_t Characters(const std::string& text) {
  size_t count = 0;
  for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
  return count;
}

/* The longest run of characters without a space: the narrowest a box can
 * be made by wrapping. */
size_t LongestWord(const std::string& text) {
  size_t longest = 0;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    longest = std::max(longest, Characters(text.substr(start, end - start)));
    start = end + 1;
  }
  return longest;
}

std::string Repeat(const std::string& piece, size_t times) {
  std::string text;
  for (size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(SaveMessagesTest, ShortenMiddleKeepsBothEndsWholeCharacters) {
  const std::string dots = "\xE2\x80\xA6";      /* the ellipsis, U+2026 */
  const std::string e = "\xC3\xA9";             /* two bytes */
  const std::string smile = "\xF0\x9F\x98\x80"; /* four bytes */
  const std::string unknown = "\xEF\xBF\xBD";   /* U+FFFD, for bytes that are no text */
  const std::string latin = "\xE9";             /* not UTF-8 */
  struct Row {
    std::string text;
    size_t characters;
    std::string shown;
  } rows[] = {
      {"pack.vank", 40, "pack.vank"},
      {Repeat("a", 40), 40, Repeat("a", 40)},
      {"abcdefghij", 5, "ab" + dots + "ij"},
      {"abcdefghij", 6, "ab" + dots + "hij"}, /* the end keeps the odd one */
      /* characters are counted, not bytes */
      {Repeat(e, 7), 7, Repeat(e, 7)},
      {Repeat(e, 7), 5, e + e + dots + e + e},
      {Repeat(smile, 6), 4, smile + dots + smile + smile},
      {"a" + e + smile + "b" + e, 4, "a" + dots + "b" + e},
      {"caf" + unknown + "/" + Repeat("L", 30) + "/x" + unknown, 9,
       "caf" + unknown + dots + "L/x" + unknown},
      /* a byte that is not UTF-8 counts as one character */
      {"ab" + latin + "cdefg", 5, "ab" + dots + "fg"},
      {"abcdefg" + latin, 4, "a" + dots + "g" + latin},
      {"abc", 1, dots},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ShortenMiddle(row.text, row.characters), row.shown)
        << "\"" << row.text << "\" in " << row.characters;
  }
}

TEST(SaveMessagesTest, EachRefusalSaysWhy) {
  struct Row {
    SaveTargetProblem problem;
    int error;
    const char* name;
    const char* folder;
    const char* primary;
    const char* secondary;
  } rows[] = {
      {kSaveTargetFolder, EISDIR, "d2.vank", "", "\"d2.vank\" is a folder.",
       "Choose another name for the file."},
      {kSaveTargetPipeWithoutReader, ENXIO, "p.vank", "",
       "\"p.vank\" is a pipe that no program is reading.",
       "Nothing can be saved into it until a program opens it to read. Start that program, or "
       "choose another name for the file."},
      {kSaveTargetSocket, ENXIO, "s.vank", "", "\"s.vank\" is a socket, which is not a file.",
       "A socket cannot be opened to save into. Choose another name for the file."},
      {kSaveTargetLocked, EACCES, "ro.vank", "", "\"ro.vank\" cannot be written.",
       "Permission denied."},
      {kSaveTargetLocked, ELOOP, "loop.vank", "", "\"loop.vank\" cannot be written.",
       "Too many levels of symbolic links."},
      {kSaveTargetNoNewFile, ENOENT, "new.vank", "/home/player/gone",
       "\"new.vank\" cannot be written.",
       "No file can be made in \"/home/player/gone\": No such file or directory."},
      {kSaveTargetWritable, 0, "fine.vank", "", "", ""},
  };
  for (const Row& row : rows) {
    SaveMessage message = RefusalMessage({row.problem, row.error, ""}, row.name, row.folder);
    EXPECT_EQ(message.primary, row.primary) << row.name;
    EXPECT_EQ(message.secondary, row.secondary) << row.name;
  }
}

/* The count is of bytes, as the buffer holds them, and the text says so:
 * a letter such as "ü" takes two. */
TEST(SaveMessagesTest, APathTooLongIsCountedInBytes) {
  const std::string u = "\xC3\xBC";
  SaveMessage message = PathTooLongMessage(u + "ber.vank", 4100, 4095);
  EXPECT_EQ(message.primary, "The path of \"" + u + "ber.vank\" is too long.");
  EXPECT_EQ(message.secondary,
            "It has 4100 bytes, and at most 4095 can be used. Choose a shorter name or another "
            "folder.");
}

/* GTK's own question names the folder as well: a name typed as "~/x" or
 * "~user/x" saves elsewhere than the folder on show. A pipe or a device is
 * written into, not replaced, and the question says so. */
TEST(SaveMessagesTest, TheQuestionNamesTheFolderAndWhatHappens) {
  struct Row {
    mode_t mode;
    const char* primary;
    const char* secondary;
  } rows[] = {
      {S_IFREG | 0644, "A file named \"x.vank\" already exists. Do you want to replace it?",
       "The file already exists in \"/home/player\". Replacing it will overwrite its contents."},
      {S_IFIFO | 0644,
       "\"x.vank\" is a pipe that a program is reading. Do you want to save into it?",
       "It is in \"/home/player\". What is saved goes to that program, and no file is made."},
      {S_IFCHR | 0666, "\"x.vank\" is a device. Do you want to save into it?",
       "It is in \"/home/player\". What is saved is written to the device, and no file is made."},
      {S_IFBLK | 0660, "\"x.vank\" is a device. Do you want to save into it?",
       "It is in \"/home/player\". What is saved is written to the device, and no file is made."},
  };
  for (const Row& row : rows) {
    SaveMessage question = ReplaceQuestion(row.mode, "x.vank", "/home/player");
    EXPECT_EQ(question.primary, row.primary) << std::oct << row.mode;
    EXPECT_EQ(question.secondary, row.secondary) << std::oct << row.mode;
  }
}

/* A box is as wide as the longest word of its texts, and GTK finds no
 * place to wrap inside a name: with a name of 255 bytes and a folder of
 * 4,000, every text still wraps to a few short lines, and shows how the
 * name and the folder start and end. */
TEST(SaveMessagesTest, LongNamesAndFoldersAreCutInTheMiddle) {
  std::string name = "Start" + Repeat("W", 240) + "End.vank";
  std::string folder = "/home";
  while (folder.size() < 4000) folder += "/" + Repeat("L", 30);
  folder += "/Last";
  size_t longest = kShownFolderCharacters + 3; /* the folder with its quotes and a colon */
  struct Case {
    const char* what;
    SaveMessage message;
    bool namesFolder;
  } cases[] = {
      {"too long", PathTooLongMessage(name, 4300, 4095), false},
      {"folder", RefusalMessage({kSaveTargetFolder, EISDIR, ""}, name, ""), false},
      {"pipe", RefusalMessage({kSaveTargetPipeWithoutReader, ENXIO, ""}, name, ""), false},
      {"socket", RefusalMessage({kSaveTargetSocket, ENXIO, ""}, name, ""), false},
      {"locked", RefusalMessage({kSaveTargetLocked, EACCES, ""}, name, ""), false},
      {"no new file", RefusalMessage({kSaveTargetNoNewFile, EACCES, ""}, name, folder), true},
      {"replace", ReplaceQuestion(S_IFREG | 0644, name, folder), true},
      {"pipe question", ReplaceQuestion(S_IFIFO | 0644, name, folder), true},
      {"device question", ReplaceQuestion(S_IFCHR | 0644, name, folder), true},
  };
  for (const Case& c : cases) {
    for (const std::string& text : {c.message.primary, c.message.secondary}) {
      EXPECT_LE(LongestWord(text), longest) << c.what << ": " << text;
      EXPECT_LE(Characters(text), 200u) << c.what << ": " << text;
    }
    std::string both = c.message.primary + " " + c.message.secondary;
    EXPECT_NE(both.find("\"StartW"), std::string::npos) << c.what << ": " << both;
    EXPECT_NE(both.find("WEnd.vank\""), std::string::npos) << c.what << ": " << both;
    if (c.namesFolder) {
      EXPECT_NE(both.find("\"/home/LLL"), std::string::npos) << c.what << ": " << both;
      EXPECT_NE(both.find("L/Last\""), std::string::npos) << c.what << ": " << both;
    }
  }
}

}  // namespace
