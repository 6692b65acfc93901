/* startup_timer.cpp: times the real game from its exec to its first frame on screen, over many runs.
 *
 * Usage, in a game folder (image/, sound/, data/) with a display:
 *   tolvi_startup_timer [runs] path/to/tolvi
 * Each run forks, execs the game with the first-frame probe preloaded (the
 * library next to this program), waits for the probe's report, then ends the
 * game as closing its window does (SIGTERM) and checks that it ended with 0.
 * The clock starts just before the fork. The game's output is discarded. */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "bench/startup_report.h"

namespace {

// The longest the parent waits, from just after the fork, for the probe's report; a run that sends
// none within it fails, and main then ends with 1.
const int kReportTimeoutMs = 20000;

// CLOCK_MONOTONIC, the clock the report's times use, so a report time minus a start from here is
// time since the fork. For example, 2 s and 500 ns give 2000000500.
int64_t NowNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Nanoseconds to milliseconds for printing: 1500000 ns gives 1.5.
double Ms(int64_t ns) { return static_cast<double>(ns) / 1e6; }

// Looks for the probe beside this executable. readlink does not end the name with a zero, hence
// the room kept by sizeof - 1 and the zero written after it. From /opt/b/tolvi_startup_timer it
// gives /opt/b/libtolvi_first_frame_probe.so. When readlink fails, only the bare name is returned.
std::string ProbePath() {
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return "libtolvi_first_frame_probe.so";
  self[n] = 0;
  std::string path = self;
  return path.substr(0, path.rfind('/') + 1) + "libtolvi_first_frame_probe.so";
}

/* Waits up to `ms` for the child to end; true with its status when it did. */
bool WaitChild(pid_t pid, int ms, int* status) {
  // Checks every 10 ms, and WNOHANG returns 0 while the child still runs. The count adds up the
  // requested sleeps, not the measured time, so ms = 5000 allows up to 501 checks.
  for (int waited = 0; waited <= ms; waited += 10) {
    if (waitpid(pid, status, WNOHANG) == pid) return true;
    usleep(10000);
  }
  return false;
}

// Indexed by ProbedCall, so the order must follow that enum; each name labels one row of the final
// table.
const char* const kCallNames[PROBED_CALLS] = {
    "SDL_Init (video)",  "SDL_CreateWindow",          "SDL_CreateRenderer",
    "audio start",       "SDL_ShowWindow",            "SDL_LoadBMP_RW",
    "SDL_CreateTextureFromSurface", "ov_open_callbacks", "SDL_RenderPresent",
};

// A zeroed Run, with ok false, stands for any failure.
struct Run {
  bool ok;
  int64_t loadedNs, shownNs, firstFrameNs; /* from the fork */
  StartupReport report;
};

// The pipe is made before the fork so the child inherits its write end. The child closes the read
// end, sends its output to /dev/null, passes the write end's number in TOLVI_FIRST_FRAME_FD,
// preloads the probe and execs the game with no arguments. It exits with 127 only if the exec
// fails.
Run TimeOneRun(const char* program, const std::string& probe) {
  Run run = {};
  int fds[2];
  if (pipe(fds) != 0) return run;
  // Taken just before the fork, so the fork, the exec and the dynamic linking all count in the
  // figures.
  int64_t start = NowNs();
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    setenv("TOLVI_FIRST_FRAME_FD", std::to_string(fds[1]).c_str(), 1);
    setenv("LD_PRELOAD", probe.c_str(), 1);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent closes its own write end. If the game then ends without writing, the read returns 0
  // at once rather than waiting out the timeout, and got is false.
  close(fds[1]);
  StartupReport report = {};
  // The whole report must come in one read; a short read counts as no report. Both sides must use
  // the same StartupReport layout.
  pollfd p = {fds[0], POLLIN, 0};
  bool got = poll(&p, 1, kReportTimeoutMs) == 1 &&
             read(fds[0], &report, sizeof report) == static_cast<ssize_t>(sizeof report);
  close(fds[0]);

  // The game is ended whether or not a report came, so no run leaves a game running.
  kill(pid, SIGTERM);
  int status = 0;
  // Five seconds' grace, then SIGKILL, and a blocking waitpid so the child is reaped.
  if (!WaitChild(pid, 5000, &status)) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    std::fprintf(stderr, "the game did not end on SIGTERM\n");
    return run;
  }
  // Dying by a signal or exiting with a non-zero status fails the run, even when the report
  // arrived.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "the game ended with status %d\n", status);
    return run;
  }
  // Checked only after the game has been reaped.
  if (!got) {
    std::fprintf(stderr, "no first frame within %d ms\n", kReportTimeoutMs);
    return run;
  }
  run.ok = true;
  // Both clocks are CLOCK_MONOTONIC. A windowShownNs 350000000 ns after start gives 350 ms.
  run.loadedNs = report.librariesLoadedNs - start;
  run.shownNs = report.windowShownNs - start;
  run.firstFrameNs = report.firstPresentNs - start;
  run.report = report;
  return run;
}

// The vector is taken by value, so sorting does not reorder the caller's. The median is the
// element at size/2: of 20 runs, index 10, the 11th smallest. The vector must not be empty; main
// only reaches here after at least one successful run.
void PrintSummary(const char* what, std::vector<int64_t> values) {
  std::sort(values.begin(), values.end());
  std::printf("%-40s median %7.1f ms   min %7.1f   max %7.1f\n", what,
              Ms(values[values.size() / 2]), Ms(values.front()), Ms(values.back()));
}

}  // namespace

// The last argument is always the program, and runs is read from argv[1] only when there are three
// or more arguments. A non-numeric count gives 0 from atoi, which is raised to 1.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s [runs] path/to/tolvi\n", argv[0]);
    return 2;
  }
  int runs = argc > 2 ? std::atoi(argv[1]) : 20;
  const char* program = argv[argc - 1];
  if (runs < 1) runs = 1;
  std::string probe = ProbePath();
  // Checked before any run, and it ends with 2, like the usage error.
  if (access(probe.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "probe library missing: %s\n", probe.c_str());
    return 2;
  }

  // One vector per figure, filled in run order. Each is sorted on its own, so medians on different
  // rows may come from different runs.
  std::vector<int64_t> loaded, shown, first, hidden, processCpu, mainCpu;
  std::vector<int64_t> callNs[PROBED_CALLS], faults;
  StartupReport last = {};
  for (int i = 0; i < runs; ++i) {
    Run run = TimeOneRun(program, probe);
    // The first failed run ends the program with 1 and prints no summary.
    if (!run.ok) return 1;
    std::printf("run %2d: window shown %7.1f ms, first frame %7.1f ms, %d presents before "
                "showing (%.1f ms)\n",
                i + 1, Ms(run.shownNs), Ms(run.firstFrameNs), run.report.hiddenPresents,
                Ms(run.report.hiddenPresentNs));
    loaded.push_back(run.loadedNs);
    shown.push_back(run.shownNs);
    first.push_back(run.firstFrameNs);
    hidden.push_back(run.report.hiddenPresentNs);
    processCpu.push_back(run.report.processCpuNs);
    mainCpu.push_back(run.report.mainCpuNs);
    faults.push_back(run.report.pageFaults);
    for (int c = 0; c < PROBED_CALLS; ++c) callNs[c].push_back(run.report.callNs[c]);
    // The presents-before-showing and the call counts are printed from the final run only, not as
    // medians.
    last = run.report;
  }
  std::printf("\n%d runs, from fork and exec:\n", runs);
  PrintSummary("libraries loaded (exec, dynamic linking)", loaded);
  PrintSummary("window shown (platform started)", shown);
  PrintSummary("first frame presented", first);
  PrintSummary("CPU time to it, every thread", processCpu);
  PrintSummary("CPU time to it, the game's thread", mainCpu);
  // Faults are counts, not times, so they are sorted and printed here rather than through
  // PrintSummary, which prints milliseconds.
  std::sort(faults.begin(), faults.end());
  std::printf("%-40s median %7ld\n", "page faults to it", static_cast<long>(faults[faults.size() / 2]));
  std::printf("vsync check: %d presents before the window showed\n", last.hiddenPresents);
  PrintSummary("  taking", hidden);
  std::printf("\nwall time inside library calls before the first frame:\n");
  for (int c = 0; c < PROBED_CALLS; ++c) {
    char what[64];
    // The label joins the call's name with its count from the last run, e.g. "SDL_LoadBMP_RW x12";
    // snprintf cuts it to 63 characters.
    std::snprintf(what, sizeof what, "%s x%d", kCallNames[c], last.calls[c]);
    PrintSummary(what, callNs[c]);
  }
  return 0;
}
