// Structured exceptions on Linux: processor and memory faults (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL) inside a guarded call are caught on an alternate stack and returned to the caller
// as the exception record the Windows filter would have seen, with the same codes.
#pragma once

#include <cstdint>
#include <optional>

namespace win32 {

inline constexpr uint32_t EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
inline constexpr uint32_t EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002;
inline constexpr uint32_t EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C;
inline constexpr uint32_t EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
inline constexpr uint32_t EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
inline constexpr uint32_t EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
inline constexpr uint32_t EXCEPTION_FLT_OVERFLOW = 0xC0000091;
inline constexpr uint32_t EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
inline constexpr uint32_t EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
inline constexpr uint32_t EXCEPTION_INT_OVERFLOW = 0xC0000095;
inline constexpr uint32_t EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;
inline constexpr uint32_t EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
inline constexpr uint32_t EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
inline constexpr uint32_t EXCEPTION_STACK_OVERFLOW = 0xC00000FD;

struct ExceptionRecord {
  uint32_t code = 0;
  uintptr_t address = 0;      // the faulting instruction
  uintptr_t information[2]{}; // access violations: nonzero for a write; the accessed address
};

using GuardedBody = void (*)(void* context);

// Runs body(context); answers the record of a fault inside it, or nothing when it returned.
// C++ objects of the frames between the fault and the guard are not destroyed: the caller
// is expected to end the process soon after a fault, as a structured-exception handler would.
std::optional<ExceptionRecord> RunGuarded(GuardedBody body, void* context);

}  // namespace win32
