// Leaf parser nodes: recording occurrences and applying them once or per occurrence.
#include "compiler_core/diag/cmdline/ClParser.h"

#include <stdexcept>

// Matching and applying are split: Parse only records in occurrences_ what the option took, and
// Check later applies it in command-line order, so no value is set while matching is still under
// way. Both Check variants call CheckRequired first. Recorded occurrences are not cleared, so a
// second Check would apply them again.
std::string ClArgParser::Description() const {
  if (option_->IsHidden() && !option_->WasGiven()) return {};
  return option_->Name();
}

void ClArgParser::CollectArgs(std::vector<ClArg*>& args) const {
  if (!option_->IsHidden()) args.push_back(option_);
}

int ClArgParser::Parse(const ClItem& item, const ClItem* next) {
  ClItem attached;
  int result = option_->Match(item, attached);
  if (result == ClArg::kMatched) {
    occurrences_.push_back({item, attached, false});
  } else if (result == ClArg::kMatchedWithNext) {
    if (!next) throw ClParser::ParseError("Option requires a separate parameter: " + item.text, item.range, {});
    ClItem parameter = *next;
    // "---x" passes "-x": the escape for parameters that begin with "-".
    if (parameter.text.compare(0, 3, "---") == 0) parameter.text.erase(0, 2);
    occurrences_.push_back({item, parameter, true});
  }
  return result;
}

bool ClArgParser::ApplyOccurrence(const ClOccurrence& occurrence) {
  try {
    // Only std::invalid_argument is translated. The throw also skips MarkGiven, so a refused value
    // does not mark the option as given.
    option_->Apply(occurrence);
  } catch (const std::invalid_argument& error) {
    throw ParseError(occurrence, error.what());
  }
  option_->MarkGiven();
  return true;
}

void ClArgParser::CheckRequired() const {
  if (required_ && occurrences_.empty()) throw ClParser::ParseError("Missing option: " + option_->Name(), {}, {});
}

bool ClMulti::Check() {
  CheckRequired();
  for (const ClOccurrence& occurrence : occurrences_) ApplyOccurrence(occurrence);
  return !occurrences_.empty();
}

bool ClOnce::Check() {
  CheckRequired();
  if (occurrences_.empty()) return false;
  const ClOccurrence& first = occurrences_.front();
  ApplyOccurrence(first);
  if (occurrences_.size() == 1 || option_->MayRepeat()) return true;
  // Asks the option about the occurrence it has just applied. A no here means it cannot compare
  // values, as with ClFuncArg, which does not store its text, so the repetition is refused.
  if (!option_->SameValue(first))
    throw ClParser::ParseError("Option can only occur once: " + option_->Name(), occurrences_[1].option.range, {});
  for (const ClOccurrence& occurrence : occurrences_) {
    if (option_->SameValue(occurrence)) continue;
    throw ClParser::ParseError("Option " + option_->Name() + " does not match previous occurrence",
                               occurrence.option.range, first.option.range);
  }
  return true;
}
