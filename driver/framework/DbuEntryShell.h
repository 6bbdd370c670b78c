// The error steps of a driver table entry: answer a pending fatal result at once,
// run the entry's work, and turn whatever it throws into a 16-bit result, so that
// no exception reaches the host.
//
// Shell A and shell B differ only for DbuErrorException code 3: A makes it
// pending like code 0, B posts request 14 to the kernel and answers -1.
#pragma once

#include <cstdint>
#include "driver/framework/DbuErrorException.h"

#include <utility>

enum class DbuShellKind { A, B };

// What an entry does with DbuErrorException code c; -1 for user errors and
// unknown codes, else the pending result (set first).
int16_t DbuMapErrorCode(int32_t code, DbuShellKind kind);
// The answer to an exception that is not a DbuErrorException: a fatal report
// naming the tag (text 26632), then the pending result.
int16_t DbuMapUnknownException(const char* tag) noexcept;
// Step 1: whether a result is pending, and which.
bool DbuTakePendingResult(int16_t& out);

// Runs body (answering int16_t) inside the shell. With checkPending false the
// pending result is still consumed but does not stop the work (the peripheral
// unit registration entries).
template <typename Body>
int16_t RunEntryShell(const char* tag, DbuShellKind kind, Body&& body, bool checkPending = true) noexcept {
  int16_t pending = 0;
  if (DbuTakePendingResult(pending) && checkPending) return pending;
  try {
    try {
      return std::forward<Body>(body)();
    } catch (const DbuErrorException& error) {
      return DbuMapErrorCode(error.Code(), kind);
    }
  } catch (...) {
    return DbuMapUnknownException(tag);
  }
}
