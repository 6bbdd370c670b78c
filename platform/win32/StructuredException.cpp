// The fault handlers behind RunGuarded: installed once, on an alternate stack so that a
// stack overflow can still be reported; they record the fault and jump back to the guard.
#include "platform/win32/StructuredException.h"

#include <csetjmp>
#include <csignal>
#include <cstdlib>
#include <ucontext.h>

namespace win32 {
namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// A fault this close below the stack pointer is taken for a stack overflow.
constexpr uintptr_t kStackOverflowReach = 64 * 1024;

thread_local sigjmp_buf* active_guard = nullptr;
thread_local ExceptionRecord fault_record;

uint32_t CodeOf(int signal, int code) {
  switch (signal) {
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return code == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? EXCEPTION_PRIV_INSTRUCTION : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE:
      switch (code) {
        case FPE_INTDIV: return EXCEPTION_INT_DIVIDE_BY_ZERO;
        case FPE_INTOVF: return EXCEPTION_INT_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return EXCEPTION_FLT_INVALID_OPERATION;
      }
  }
  return EXCEPTION_ILLEGAL_INSTRUCTION;
}

void OnFault(int signal, siginfo_t* info, void* context) {
  if (!active_guard) {
    // A fault outside every guard ends the process as it would have without us.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  ExceptionRecord record;
  record.code = CodeOf(signal, info->si_code);
  uintptr_t accessed = reinterpret_cast<uintptr_t>(info->si_addr);
  record.address = accessed;
#if defined(__x86_64__)
  const mcontext_t& machine = static_cast<ucontext_t*>(context)->uc_mcontext;
  record.address = uintptr_t(machine.gregs[REG_RIP]);
  if (signal == SIGSEGV) {
    uintptr_t stack = uintptr_t(machine.gregs[REG_RSP]);
    if (accessed < stack + 4096 && accessed + kStackOverflowReach >= stack) {
      record.code = EXCEPTION_STACK_OVERFLOW;
    } else {
      record.information[0] = (machine.gregs[REG_ERR] & 2) ? 1 : 0;  // page-fault error code: write
      record.information[1] = accessed;
    }
  }
#else
  (void)context;
  if (signal == SIGSEGV) record.information[1] = accessed;
#endif
  fault_record = record;
  siglongjmp(*active_guard, 1);
}

void InstallHandlersOnce() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  static char alternate_stack[256 * 1024];
  stack_t stack{};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int signal : kFaultSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

std::optional<ExceptionRecord> RunGuarded(GuardedBody body, void* context) {
  InstallHandlersOnce();
  sigjmp_buf guard;
  sigjmp_buf* volatile outer = active_guard;
  if (sigsetjmp(guard, 1) != 0) {
    active_guard = outer;
    return fault_record;
  }
  active_guard = &guard;
  try {
    body(context);
  } catch (...) {
    active_guard = outer;
    throw;
  }
  active_guard = outer;
  return std::nullopt;
}

}  // namespace win32
