/* syscall_tracer.h: a function run in a child that the test follows system call by system call. */
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

/* One system call of the traced child, stopped at its entry or its exit.
 * At the entry the test may change its arguments, or set `failWith` and
 * answer kFail; at the exit `result` holds what it returned. */
struct TracedCall {
  pid_t pid;
  bool entry;
  unsigned long long number; /* SYS_write, SYS_rename, ... */
  unsigned long long args[6];
  long long result;
  int failWith; /* the errno the call returns when the test answers kFail */
};

enum class TraceStep {
  kGoOn, /* the call runs, with its arguments as the test left them */
  kFail, /* at an entry: the call does not run and returns -failWith */
  kKill, /* the child dies of SIGKILL here */
};

struct TraceEnd {
  bool traced = false; /* the system let the test trace its child */
  bool killed = false; /* by the test */
  int exitCode = -1;   /* when it ended by itself */
  int signal = 0;      /* when a signal ended it */
};

/* Runs `body` in a forked child, which ends with its result as exit code;
 * `step` is asked at the entry and the exit of every system call it makes.
 * The game code needs no hook for this: the child runs it unchanged. Only
 * on x86-64; elsewhere, and where the system allows no tracing, the child
 * is not traced and `traced` is false. */
TraceEnd RunTraced(const std::function<int()>& body,
                   const std::function<TraceStep(TracedCall&)>& step);

/* The file behind a descriptor of the traced child, as /proc names it. */
std::string PathOfDescriptor(pid_t pid, unsigned long long fd);
