/* syscall_tracer.cpp: a child followed with ptrace, its calls changed, failed or cut short. */
#include "syscall_tracer.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

const int kNotTraced = 77; /* the child's exit code when the system refuses */

#if defined(__x86_64__)
// The x86-64 system-call argument order. `n` must be 0 to 5.
unsigned long long* ArgumentRegister(user_regs_struct& regs, int n) {
  unsigned long long* order[] = {&regs.rdi, &regs.rsi, &regs.rdx, &regs.r10, &regs.r8, &regs.r9};
  return order[n];
}
#endif

}  // namespace

std::string PathOfDescriptor(pid_t pid, unsigned long long fd) {
  char link[64], target[4096];
  // readlink writes no terminator, so the string is built from the returned length. Failure or an
  // empty link gives an empty string.
  std::snprintf(link, sizeof link, "/proc/%d/fd/%llu", static_cast<int>(pid), fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string();
}

TraceEnd RunTraced(const std::function<int()>& body,
                   const std::function<TraceStep(TracedCall&)>& step) {
  TraceEnd end;
#if defined(__x86_64__)
  pid_t pid = fork();
  if (pid == 0) {
    // The child stops itself after asking to be traced, so the options below are set before `body`
    // runs.
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(kNotTraced);
    raise(SIGSTOP);
    _exit(body());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) return end;
  end.traced = true;
  // TRACESYSGOOD marks system-call stops as SIGTRAP | 0x80, apart from real SIGTRAPs. EXITKILL
  // ends the child if the tracer dies.
  ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);

  int signal = 0;
  int failing = 0;                 /* the errno owed to the call under way */
  unsigned long long number = 0; /* the call under way */
  for (;;) {
    // A signal held from the last stop is delivered on this resume.
    if (ptrace(PTRACE_SYSCALL, pid, nullptr, signal) != 0) break;
    signal = 0;
    if (waitpid(pid, &status, 0) != pid) break;
    if (WIFEXITED(status)) {
      end.exitCode = WEXITSTATUS(status);
      return end;
    }
    if (WIFSIGNALED(status)) {
      end.signal = WTERMSIG(status);
      return end;
    }
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) { /* an ordinary signal: passed on */
      signal = WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info info;
    user_regs_struct regs;
    if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info) <= 0 ||
        ptrace(PTRACE_GETREGS, pid, nullptr, &regs) != 0)
      break;
    TracedCall call = {pid, info.op == PTRACE_SYSCALL_INFO_ENTRY, number, {}, 0, 0};
    if (call.entry) {
      // The number is kept because the exit stop does not report it.
      call.number = number = info.entry.nr;
      for (int n = 0; n < 6; ++n) call.args[n] = info.entry.args[n];
    } else if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
      call.result = info.exit.rval;
      if (failing) { /* the skipped call returns the test's error */
        // The entry set orig_rax to -1 so the call did not run; here its result becomes -errno.
        regs.rax = static_cast<unsigned long long>(-static_cast<long long>(failing));
        call.result = -failing;
        failing = 0;
        if (ptrace(PTRACE_SETREGS, pid, nullptr, &regs) != 0) break;
      }
    } else {
      continue;
    }
    TraceStep next = step(call);
    if (next == TraceStep::kKill) break;
    if (!call.entry) continue;
    // Arguments are written back at the entry so that any change the test made applies.
    for (int n = 0; n < 6; ++n) *ArgumentRegister(regs, n) = call.args[n];
    if (next == TraceStep::kFail) {
      failing = call.failWith;
      regs.orig_rax = static_cast<unsigned long long>(-1); /* no such call: it is skipped */
    }
    if (ptrace(PTRACE_SETREGS, pid, nullptr, &regs) != 0) break;
  }
  // Any break ends here. `killed` is true only when SIGKILL ended the child.
  kill(pid, SIGKILL);
  if (waitpid(pid, &status, 0) == pid)
    end.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
#else
  (void)body;
  (void)step;
#endif
  return end;
}
