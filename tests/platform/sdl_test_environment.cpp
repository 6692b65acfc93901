/* sdl_test_environment.cpp: the SDL drivers every backend test runs on, set before main. */
#include <cstdlib>

namespace {

/* CTest's ENVIRONMENT property passes only the first of these through
 * gtest_discover_tests, and a direct run passes none: the defaults are set
 * here, and a value already in the environment wins. */
struct SdlTestDrivers {
  SdlTestDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
  }
} sdlTestDrivers;

}  // namespace
