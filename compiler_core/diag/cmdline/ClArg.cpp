// Name matching, applying occurrences and usage entries shared by all option kinds.
#include "compiler_core/diag/cmdline/ClArg.h"

#include "compiler_core/util/GeFresh_ostrstream.h"
#include "compiler_core/util/GeTabTo.h"
#include "compiler_core/util/GeWriteIndented.h"

#include <stdexcept>

// Holds what option objects share: recognising an item, remembering where it was given and passing
// the parameter on to the concrete option. Match and Apply of the two-parameter kind both rest on
// MatchName, which splits an item into name and attached parameter. Match also answers whether the
// next item is needed, and Apply refuses NUL bytes, stores the ranges and calls SetValue or
// SetValues. An attached parameter gets a range moved to its own first column, so it can be
// located separately from the option name.
DiSourceRange MoveRangeStart(const DiSourceRange& range, uint32_t columns) {
  if (range.IsEmpty()) return range;
  DiSourcePosition start = range.Start();
  return DiSourceRange(DiSourcePosition(start.Line(), start.Column() + columns, start.Sequence()), range.End());
}

// An attached parameter is already part of the option item's text, so only a separate one has to
// be added.
std::string OccurrenceText(const ClOccurrence& occurrence) {
  if (!occurrence.separate) return occurrence.option.text;
  return occurrence.option.text + " " + occurrence.parameter.text;
}

std::string ClArgBase::Name() const {
  std::string name;
  if (!longName_.empty()) name = "--" + longName_;
  if (alias_) {
    if (!name.empty()) name += '/';
    name += '-';
    name += alias_;
  }
  return name;
}

ClArgBase::NameMatch ClArgBase::MatchName(const ClItem& item) const {
  const std::string& text = item.text;
  NameMatch result;
  if (alias_ && text.size() >= 2 && text[0] == '-' && text[1] == alias_) {
    result.matched = true;
    result.attached = {text.substr(2), MoveRangeStart(item.range, 2)};
    // An empty rest counts as nothing attached, so a bare "-x" can still take the next item,
    // whereas "--name=" below attaches an empty parameter.
    result.hasAttached = !result.attached.text.empty();
    return result;
  }
  // Without the length test, an option that has no long name would match a bare "--".
  size_t length = longName_.size();
  if (length == 0 || text.compare(0, 2, "--") != 0 || text.compare(2, length, longName_) != 0) return result;
  if (text.size() == length + 2) {
    result.matched = true;
    return result;
  }
  char after = text[length + 2];
  if (after != '=' && after != '#') return result;  // abbreviations and longer names are other options
  result.matched = true;
  result.hasAttached = true;
  // For "--name=7" the length is 4, so the parameter starts at index 7, behind the two dashes, the
  // name and the separator.
  result.attached = {text.substr(length + 3), MoveRangeStart(item.range, uint32_t(length + 3))};
  return result;
}

std::string ClArgBase::UsageText(bool separateAllowed) const {
  GeFresh_ostrstream stream;
  std::string parameter = ParameterName();
  if (!longName_.empty()) {
    stream << GeTabTo(0) << "--" << longName_;
    if (!parameter.empty()) stream << (separateAllowed ? " " : "=") << parameter;
  }
  if (alias_) {
    stream << GeTabTo(0) << '-' << alias_;
    if (!parameter.empty()) stream << (separateAllowed ? " " : "") << parameter;
  }
  std::string help = Help();
  if (IsHidden()) help = "*** ONLY VISIBLE IN DEBUG VERSION ***\n" + help;
  stream << ' ' << GeWriteIndented(16, help);
  return stream.str();
}

namespace {

// A command file can hold any byte; a NUL would cut the value short wherever it is used as C
// text.
void RefuseNul(const ClItem& parameter) {
  if (parameter.text.find('\0') != std::string::npos) throw std::invalid_argument("NUL character in the parameter");
}

}  // namespace

void ClArgSinglePara::Apply(const ClOccurrence& occurrence) {
  RefuseNul(occurrence.parameter);
  // The ranges are stored before SetValue, so they already point at this occurrence when SetValue
  // throws.
  optionRange_ = occurrence.option.range;
  parameterRange_ = occurrence.parameter.range;
  SetValue(occurrence.parameter.text);
}

int ClArgSinglePara::Match(const ClItem& item, ClItem& attached) const {
  NameMatch match = MatchName(item);
  if (!match.matched) return kNoMatch;
  attached = match.attached;
  // The next item is claimed only when a parameter is needed, may stand apart and is not attached.
  // An option that takes attached parameters only therefore matches even when it is bare.
  return needsParameter_ && separateAllowed_ && !match.hasAttached ? kMatchedWithNext : kMatched;
}

void ClArgTwoParas::Apply(const ClOccurrence& occurrence) {
  RefuseNul(occurrence.parameter);
  // The option item is split again because Match does not hand out the attached first parameter;
  // the occurrence's own parameter is the second one.
  NameMatch match = MatchName(occurrence.option);
  optionRange_ = occurrence.option.range;
  parameterRange_ = occurrence.parameter.range;
  SetValues(match.attached, occurrence.parameter);
}

int ClArgTwoParas::Match(const ClItem& item, ClItem&) const {
  return MatchName(item).matched ? kMatchedWithNext : kNoMatch;
}
