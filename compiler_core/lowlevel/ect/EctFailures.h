// The context tracker's consistency failures: a (where, text) pair reported as an internal
// error through the message console, which stops the run.
#pragma once

#include <string>

[[noreturn]] void EctInternalError(const char* where, const std::string& text);
