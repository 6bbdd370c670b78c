// Thrown to end a run successfully without compiling (after the usage text or a dump of
// the message tables).
#pragma once

#include <exception>

struct SuTerminate : std::exception {
  const char* what() const noexcept override { return "SuTerminate"; }
};
