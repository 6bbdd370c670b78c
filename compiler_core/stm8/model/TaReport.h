// How the STM8 model reports a broken invariant: an internal error at the raising operation,
// which stops the run.
#pragma once

[[noreturn]] void TaInternalError(const char* where, const char* format, ...) __attribute__((format(printf, 2, 3)));
