/* fuzz_support.cpp: a private working folder for the readers under fuzzing. */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/script/script_platform.h"

namespace {

bool EnterFolder() {
  char pattern[] = "/tmp/tolvi-fuzz-XXXXXX";
  if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
  ScriptReset();
  return true;
}

}  // namespace

std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
  static bool entered = EnterFolder();
  (void)entered;
  FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) std::abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return name;
}
