// The flag option's value.
#include "compiler_core/diag/cmdline/ClFlagArg.h"

#include <stdexcept>

// Accepts only an empty parameter; a refused one leaves the value unchanged.
void ClFlagArg::SetValue(const std::string& text) {
  if (!text.empty()) throw std::invalid_argument("Illegal characters");
  value_ = !value_;
}
