// One command-line item (an argument, or a token of a command file or of the options
// environment variable, with the range of its characters) and one use of an option.
#pragma once

#include "compiler_core/diag/DiSourcePosition.h"

#include <string>

struct ClItem {
  std::string text;
  DiSourceRange range;  // empty for program arguments
};

struct ClOccurrence {
  ClItem option;     // the item that named the option
  ClItem parameter;  // empty text and range when there is none
  bool separate = false;  // the parameter is the item that followed the option item
};

// The range with its start moved on by `columns` (a parameter attached to its option item).
DiSourceRange MoveRangeStart(const DiSourceRange& range, uint32_t columns);
// The option item's text, then a blank and the parameter's text when it was separate.
std::string OccurrenceText(const ClOccurrence& occurrence);
