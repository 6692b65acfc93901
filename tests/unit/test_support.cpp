/* test_support.cpp: the game-test fixture. */
#include "test_support.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"
#include "shell/key_counters.h"

namespace fs = std::filesystem;

// Resets the script backend and the key counters first, so sounds, blits and held keys from an
// earlier test cannot leak into this one; it then remembers the current folder and moves into a
// new temporary one, and each ASSERT stops the setup at the first failed step.
void GameTest::SetUp() {
  ScriptReset();
  ClearKeyCounters();
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  oldCwd = cwd;
  // mkdtemp replaces the six X characters in place, so the pattern has to be a writable array
  // rather than a string literal.
  char pattern[] = "/tmp/tolvi-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  folder = pattern;
  ASSERT_EQ(chdir(folder.c_str()), 0);
}

void GameTest::TearDown() {
  // Goes back to the old folder before the temporary one is removed; a failed chdir is only
  // reported, and remove_all reports into an error code, so teardown does not throw.
  if (chdir(oldCwd.c_str()) != 0) std::perror("chdir");
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

void GameTest::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  fs::path p(path);
  // A bare file name has no parent path, so nothing is created for it; nested names get every
  // missing folder.
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> GameTest::ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses keep the first iterator from being parsed as a function declaration; a
  // missing file leaves the stream failed, which yields an empty vector.
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool GameTest::FileExists(const std::string& path) { return fs::exists(path); }

void GameTest::Frame(void (*scene)()) {
  // The counters are updated before the scene runs, so the scene sees this frame's key state.
  UpdateKeyCounters();
  scene();
  PresentFrame();
}

void GameTest::Frames(int count, void (*scene)()) {
  for (int i = 0; i < count; ++i) Frame(scene);
}

void GameTest::Tap(int scanCode, void (*scene)()) {
  Hold(scanCode);
  Frame(scene);
  // The key is released only after the frame, so the counters see the release at the next Frame,
  // not during this one.
  Release(scanCode);
}

FileWritesFail::FileWritesFail() {
  getrlimit(RLIMIT_FSIZE, &oldLimit_);
  // SIGXFSZ is ignored so that writing past the limit makes the write fail with an error instead
  // of killing the test process.
  oldHandler_ = signal(SIGXFSZ, SIG_IGN);
  rlimit none = oldLimit_;
  // Only the soft limit drops to 0; the hard limit is kept so the destructor can raise it again.
  none.rlim_cur = 0;
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
}

FileWritesFail::~FileWritesFail() {
  setrlimit(RLIMIT_FSIZE, &oldLimit_);
  signal(SIGXFSZ, oldHandler_);
}

std::vector<std::string> TreeOf(const std::string& root) {
  std::vector<std::string> paths;
  std::error_code error;
  // The error-code constructor and increment stop the walk on an error instead of throwing; links
  // to folders are not entered, because following them is off by default.
  for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
    std::string path = it->path().lexically_relative(root).string();
    // is_symlink looks at the entry itself, so a link to a folder ends in "@" rather than "/".
    if (it->is_symlink()) path += "@";
    else if (it->is_directory()) path += "/";
    paths.push_back(path);
  }
  // Sorting makes the result independent of the order the file system lists entries in.
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::vector<ScriptBlit> BlitsOf(const std::vector<ScriptBlit>& frame, const std::string& file,
                                int cell) {
  std::vector<ScriptBlit> found;
  for (const ScriptBlit& b : frame)
    if (b.file == file && (cell < 0 || b.cell == cell)) found.push_back(b);
  return found;
}

bool HasBlit(const std::vector<ScriptBlit>& frame, const std::string& file, int cell, int x,
             int y) {
  for (const ScriptBlit& b : frame)
    if (b.file == file && b.cell == cell && b.x == x && b.y == y) return true;
  return false;
}

int CountPlays(int handle) {
  int n = 0;
  for (const ScriptSoundCall& c : ScriptSounds())
    if (c.op == ScriptSoundCall::PLAY && c.handle == handle) ++n;
  return n;
}
