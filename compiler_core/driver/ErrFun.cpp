// The report texts of failed runs; all but exhausted memory are internal errors.
#include "compiler_core/driver/ErrFun.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/diag/MsConsole.h"

#include <cinttypes>
#include <cstdio>

namespace {

struct ExceptionName {
  uint32_t code;
  const char* name;
};

// Searched in this order; the first match wins.
constexpr ExceptionName kExceptionNames[] = {
    {0xC0000005, "Access violation"},
    {0x80000002, "Datatype misalignment"},
    {0x80000003, "Breakpoint"},
    {0x80000004, "Single step"},
    {0xC000008C, "Array bounds exceeded"},
    {0xC000008D, "Flt denormaloperand"},
    {0xC000008E, "Flt divide by zero"},
    {0xC000008F, "Flt inexact result"},
    {0xC0000090, "Flt invalid operation"},
    {0xC0000091, "Flt overflow"},
    {0xC0000092, "Flt stack check"},
    {0xC0000093, "Flt Underflow"},
    {0xC0000094, "Int divide by zero"},
    {0xC0000095, "Int overflow"},
    {0xC0000096, "Priv instruction"},
    {0xC0000006, "In page error"},
    {0xC000001D, "Illegal instruction"},
    {0xC0000025, "Noncontinuable exception"},
    {0xC00000FD, "Stack overflow"},
    {0xC0000026, "Invalid disposition"},
    {0x80000001, "Guard page"},
    {0xC0000008, "Invalid handle"},
};

const char* NameOf(uint32_t code) {
  for (const ExceptionName& entry : kExceptionNames)
    if (entry.code == code) return entry.name;
  return "Unexpected windows exception";
}

}  // namespace

NoMoreMemory& NoMoreMemory::Instance() {
  static NoMoreMemory instance;
  return instance;
}

void NoMoreMemory::Report() { MsConsole::Instance().ReportOutOfMemory(); }

void UnexpectedException::Report() { FatalGeneralError("Unexpected exception"); }

void UnexpectedStdException::Report() { FatalGeneralError(("Unexpected exception: " + what_).c_str()); }

std::string UnexpectedWindowsException::Text() const {
  // The address takes as many digits as it needs: sixteen on a 64-bit host.
  char text[160];
  int length = std::snprintf(text, sizeof text, "%s (0x%" PRIx32 ") at %08" PRIXPTR, NameOf(record_.code),
                             record_.code, record_.address);
  if (record_.code == win32::EXCEPTION_ACCESS_VIOLATION) {
    std::snprintf(text + length, sizeof text - size_t(length), " (%s address 0x%" PRIxPTR ")",
                  record_.information[0] ? "writing to" : "reading from", record_.information[1]);
  }
  return text;
}

void UnexpectedWindowsException::Report() { FatalGeneralError(Text().c_str()); }
