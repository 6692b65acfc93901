/* sdl_save_messages.cpp: the words of the save dialog's questions and refusals. */
#include "platform/sdl/sdl_save_messages.h"

#include <sys/stat.h>

#include <cstring>
#include <vector>

namespace {

// ShortenMiddle counts this as the one character that stands for the cut, so a shortened text has
// exactly `characters` characters.
const char kEllipsis[] = "\xE2\x80\xA6"; /* U+2026 */

/* Where each character of `text` starts: a byte that does not continue a
 * UTF-8 sequence (10xxxxxx) starts one. */
std::vector<size_t> CharacterStarts(const std::string& text) {
  std::vector<size_t> starts;
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || starts.empty()) starts.push_back(i);
  return starts;
}

// The quotes are added after shortening and are not counted in kShownNameCharacters.
std::string Quoted(const std::string& name) {
  return "\"" + ShortenMiddle(name, kShownNameCharacters) + "\"";
}

std::string QuotedFolder(const std::string& folder) {
  return "\"" + ShortenMiddle(folder, kShownFolderCharacters) + "\"";
}

}  // namespace

std::string ShortenMiddle(const std::string& text, size_t characters) {
  std::vector<size_t> starts = CharacterStarts(text);
  if (starts.size() <= characters) return text;
  // Without this, characters - 1 would wrap around in size_t.
  if (characters == 0) return "";
  /* The end is kept the longer: it tells one name or folder from another. */
  size_t kept = characters - 1;
  size_t head = kept / 2;
  size_t tail = kept - head;
  // With characters 1, kept is 0, head and tail are 0, end is text.size(), and the result is the
  // ellipsis alone.
  size_t end = tail > 0 ? starts[starts.size() - tail] : text.size();
  // Example: 50 characters cut to 40 gives kept 39, head 19, tail 20; end is starts[30], so the
  // first 19 characters, the ellipsis and the last 20 remain.
  return text.substr(0, starts[head]) + kEllipsis + text.substr(end);
}

SaveMessage PathTooLongMessage(const std::string& name, size_t bytes, size_t mostBytes) {
  /* Bytes, not characters: a letter outside ASCII takes two or more. */
  return {"The path of " + Quoted(name) + " is too long.",
          "It has " + std::to_string(bytes) + " bytes, and at most " + std::to_string(mostBytes) +
              " can be used. Choose a shorter name or another folder."};
}

SaveMessage RefusalMessage(const SaveTargetCheck& check, const std::string& name,
                           const std::string& folder) {
  // Only the locked and no-new-file cases show this errno text.
  std::string reason = std::string(strerror(check.error)) + ".";
  switch (check.problem) {
    // A writable target falls through to the empty pair at the end.
    case kSaveTargetWritable:
      break;
    case kSaveTargetFolder:
      return {Quoted(name) + " is a folder.", "Choose another name for the file."};
    case kSaveTargetPipeWithoutReader:
      return {Quoted(name) + " is a pipe that no program is reading.",
              "Nothing can be saved into it until a program opens it to read. Start that "
              "program, or choose another name for the file."};
    case kSaveTargetSocket:
      return {Quoted(name) + " is a socket, which is not a file.",
              "A socket cannot be opened to save into. Choose another name for the file."};
    case kSaveTargetLocked:
      return {Quoted(name) + " cannot be written.", reason};
    case kSaveTargetNoNewFile:
      return {Quoted(name) + " cannot be written.",
              "No file can be made in " + QuotedFolder(folder) + ": " + reason};
  }
  return {"", ""};
}

SaveMessage ReplaceQuestion(mode_t mode, const std::string& name, const std::string& folder) {
  if (S_ISREG(mode))
    return {"A file named " + Quoted(name) + " already exists. Do you want to replace it?",
            "The file already exists in " + QuotedFolder(folder) +
                ". Replacing it will overwrite its contents."};
  if (S_ISFIFO(mode))
    return {Quoted(name) + " is a pipe that a program is reading. Do you want to save into it?",
            "It is in " + QuotedFolder(folder) +
                ". What is saved goes to that program, and no file is made."};
  // Any type other than a plain file or a pipe is worded as a device; the dialog asks only after
  // CheckSaveTarget has passed the path, so folders and sockets are already refused.
  return {Quoted(name) + " is a device. Do you want to save into it?",
          "It is in " + QuotedFolder(folder) +
              ". What is saved is written to the device, and no file is made."};
}
