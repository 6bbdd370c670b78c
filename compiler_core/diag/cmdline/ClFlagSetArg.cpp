// Flag-set values and their usage texts.
#include "compiler_core/diag/cmdline/ClFlagSetArg.h"

#include "compiler_core/util/GeFresh_ostrstream.h"
#include "compiler_core/util/GeTabTo.h"
#include "compiler_core/util/GeWriteIndented.h"

#include <stdexcept>

// Keeps one map entry per flag character, telling whether it was given. The constructor enters the
// table's characters up to the zero record as not given, and SetValue marks those it finds in the
// text. Flags add up over several calls, since nothing resets them.
ClFlagSetArg::ClFlagSetArg(const char* longName, char alias, const Flag* table, const char* help,
                           bool mustBeNonEmpty)
    : ClArgSinglePara(longName, alias, true, false),
      table_(table),
      help_(help ? help : ""),
      mustBeNonEmpty_(mustBeNonEmpty) {
  for (const Flag* flag = table_; flag->character; ++flag) flags_[flag->character] = false;
}

void ClFlagSetArg::SetValue(const std::string& text) {
  if (text.empty() && mustBeNonEmpty_) throw std::invalid_argument("Missing characters");
  for (char c : text) {
    // The map holds exactly the table's characters, so a failed lookup means an unknown flag; a
    // repeated character just sets its entry again.
    auto found = flags_.find(c);
    if (found == flags_.end()) throw std::invalid_argument(std::string("Unknown flag: '") + c + "'");
    found->second = true;
  }
}

std::string ClFlagSetArg::ParameterName() const {
  std::string text = "{";
  for (const auto& [character, set] : flags_) text += character;
  return text + "}";
}

std::string ClFlagSetArg::Help() const {
  GeFresh_ostrstream stream;
  stream << help_;
  // Walks the table and not the map, so the descriptions keep the table's order.
  for (const Flag* flag = table_; flag->character; ++flag)
    stream << GeTabTo(2) << flag->character << ": " << GeWriteIndented(5, flag->description);
  return stream.str();
}
