// Integer parsing with the stream's own extraction (so a value beyond 32 bits fails instead
// of being clamped) and the error text that names the expected base and bounds.
#include "compiler_core/diag/cmdline/ClIntegerArg.h"

#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// Parses integer option values strictly and words the error when that fails. ParseInteger accepts
// a value only when the extraction succeeds, uses up the text and stays within the bounds. The two
// int32_t limits stand for "no bound", so the message leaves them out. SameValue runs the same
// parser to compare an occurrence with the stored value.
constexpr int32_t kSmallest = std::numeric_limits<int32_t>::min();
constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();

const char* BaseWords(std::ios::fmtflags base) {
  if (base == std::ios::dec) return "a decimal ";
  if (base == std::ios::oct) return "an octal ";
  if (base == std::ios::hex) return "a hexadecimal ";
  return "an ";
}

}  // namespace

int32_t ParseInteger(const std::string& text, int32_t least, int32_t greatest, std::ios::fmtflags baseFlags) {
  std::istringstream in(text);
  in.flags(in.flags() & ~std::ios::basefield);
  in.setf(baseFlags, std::ios::basefield);
  int32_t value = 0;
  in >> value;
  // The end is reached only when nothing follows the digits, so "12x" and "12 " are refused, while
  // leading blanks are skipped by the extraction.
  if (in && in.eof() && value >= least && value <= greatest) return value;

  std::ostringstream message;
  // The bounds are printed in the expected base as well: a limit of 255 reads "ff" for a
  // hexadecimal option.
  message.setf(baseFlags, std::ios::basefield);
  message << "Expected " << BaseWords(baseFlags) << "integer";
  if (least != kSmallest) {
    if (greatest == kLargest)
      message << " greater than or equal to " << least;
    else
      message << " between " << least << " and " << greatest;
  } else if (greatest != kLargest) {
    message << " less than or equal to " << greatest;
  }
  message << ": '" << text << "'";
  throw std::invalid_argument(message.str());
}

bool ClIntegerArg::SameValue(const ClOccurrence& occurrence) const {
  try {
    return ParseInteger(occurrence.parameter.text, least_, greatest_, baseFlags_) == value_;
  } catch (const std::invalid_argument&) {
    // Text that does not parse counts as a different value here instead of raising the error.
    return false;
  }
}
