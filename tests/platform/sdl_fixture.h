/* sdl_fixture.h: a started SDL backend for each test, and small helpers. */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/sdl_testing.h"

/* Starts the real backend (offscreen video, dummy audio under CTest) with
 * the audio device held, so that only the test runs the mixer. */
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(StartPlatform(), 0);
    HoldAudioDeviceForTesting(1);
    char pattern[] = "/tmp/tolvi-sdl-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    EndPlatform();
    std::string command = "rm -rf '" + folder + "'";
    if (system(command.c_str()) != 0) ADD_FAILURE() << "could not remove " << folder;
  }
  std::string Path(const std::string& name) const { return folder + "/" + name; }

  std::string folder; /* a fresh temporary folder for fixtures */
};
