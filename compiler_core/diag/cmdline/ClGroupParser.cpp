// Groups: offering items to children, checking the combination rules and the texts of the
// "Illegal combination" errors.
#include "compiler_core/diag/cmdline/ClGroupParser.h"

#include "compiler_core/util/GeFresh_ostrstream.h"
#include "compiler_core/util/GePrefixStreamAdaptor.h"
#include "compiler_core/util/GeWriteIndented.h"

#include <algorithm>

namespace {

// Combines option parsers into a tree of groups. Each item is offered to the children in the order
// they were added until one takes it, and that child is marked as matched. Check judges what has
// been parsed so far, so it belongs after the last item; it asks the children first and throws a
// ParseError when the group's own rule is broken. Names and descriptions are composed from the
// children's texts.
bool HasSeveralLines(const std::string& text) { return text.find('\n') != std::string::npos; }

// Writes text with every line after the stream's current prefix indented by `prefix` more.
void WritePrefixed(std::ostream& stream, const std::string& prefix, const std::string& text) {
  GePrefixStreamAdaptor adaptor(stream, prefix);
  stream << text;
}

std::string JoinLines(const std::vector<std::string>& parts) {
  std::string result;
  for (const std::string& part : parts) {
    // Empty parts are skipped, so a child without names neither leaves a blank line nor makes the
    // result look like several names.
    if (part.empty()) continue;
    if (!result.empty()) result += '\n';
    result += part;
  }
  return result;
}

}  // namespace

ClGroupParser::ClGroupParser(const ClGroupParser& other) : ClParser(other) {
  for (const Entry& entry : other.entries_) {
    // Both destructors would delete a shared owned child, hence the clone. A child that is not
    // owned is used by both groups and must stay alive while either uses it.
    if (entry.owned)
      entries_.push_back({entry.child->Clone().release(), true, false});
    else
      entries_.push_back(entry);
  }
}

ClGroupParser::~ClGroupParser() {
  for (const Entry& entry : entries_)
    if (entry.owned) delete entry.child;
}

// With `owned` set, the destructor deletes the child, so it must come from new and have no other
// owner.
ClGroupParser& ClGroupParser::AddGroup(ClParser* child, bool owned) {
  entries_.push_back({child, owned, false});
  return *this;
}

ClGroupParser& ClGroupParser::AddArg(ClArg& option, bool repeatable) {
  if (repeatable) return AddGroup(new ClMulti(option, 0), true);
  return AddGroup(new ClOnce(option, 0), true);
}

int ClGroupParser::Parse(const ClItem& item, const ClItem* next) {
  for (Entry& entry : entries_) {
    int result = entry.child->Parse(item, next);
    if (result == 0) continue;
    // Set only once the child has taken an item; MatchedNames relies on this mark to leave out
    // unused children.
    entry.matched = true;
    return result;
  }
  return 0;
}

std::string ClGroupParser::AllNames() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.child->AllNames());
  return JoinLines(names);
}

std::string ClGroupParser::MatchedNames() const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_)
    if (entry.matched) names.push_back(entry.child->MatchedNames());
  return JoinLines(names);
}

void ClGroupParser::CollectArgs(std::vector<ClArg*>& args) const {
  for (const Entry& entry : entries_) entry.child->CollectArgs(args);
}

std::string ClGroupParser::DescribeGroup(const std::string& heading) const {
  GeFresh_ostrstream stream;
  stream << heading << '\n';
  for (const Entry& entry : entries_) {
    std::string description = entry.child->Description();
    stream << GeWriteIndented(3, description);
  }
  return stream.str();
}

bool ClAny::Check() {
  bool any = false;
  // The child's Check stands on the left so that it runs even when `any` is already true; the
  // other way round, the rules inside later children would go unchecked.
  for (Entry& entry : entries_) any = entry.child->Check() || any;
  return any;
}

bool ClOnlyOne::Check() {
  const ClParser* first = nullptr;
  for (Entry& entry : entries_) {
    if (!entry.child->Check()) continue;
    if (!first) {
      first = entry.child;
      continue;
    }
    // The second used child ends the check, so with three of them the message names just the first
    // two.
    std::string a = first->MatchedNames();
    std::string b = entry.child->MatchedNames();
    GeFresh_ostrstream message;
    message << "Illegal combination\n";
    if (HasSeveralLines(a)) message << "Any of\n";
    WritePrefixed(message, "  ", a);
    message << "\nand" << (HasSeveralLines(b) ? " any of\n" : "\n");
    WritePrefixed(message, "  ", b);
    throw ClParser::ParseError(message.str(), {}, {});
  }
  return first != nullptr;
}

bool ClOnlyIf::Check() {
  bool condition = entries_.front().child->Check();
  for (size_t i = 1; i < entries_.size(); ++i) {
    // Check is called before `condition` is looked at, so a dependant's own rules are enforced
    // even when the condition is met.
    if (!entries_[i].child->Check() || condition) continue;
    std::string dependant = entries_[i].child->MatchedNames();
    // The condition was not used here and has no matched names to show, so all its names are
    // listed.
    std::string conditions = entries_.front().child->AllNames();
    GeFresh_ostrstream message;
    message << "Illegal combination\n";
    {
      // The heading above stays outside the adaptor and is not indented; the names below get their
      // two blanks on top of these three.
      GePrefixStreamAdaptor indent(message, "   ");
      if (HasSeveralLines(dependant)) message << "Any of\n";
      WritePrefixed(message, "  ", dependant);
      message << "\nmay not be used unless" << (HasSeveralLines(conditions) ? " at least one of" : "") << '\n';
      WritePrefixed(message, "  ", conditions);
      message << "\nis used";
    }
    throw ClParser::ParseError(message.str(), {}, {});
  }
  // A dependant used without the condition has already thrown, so the condition alone tells
  // whether the group was used.
  return condition;
}

std::string ClOnlyIf::Description() const {
  GeFresh_ostrstream stream;
  std::string condition = entries_.front().child->Description();
  // Entry 0 is the condition, so more than two entries mean at least two dependants.
  stream << GeWriteIndented(3, condition) << "\nand then possibly" << (entries_.size() > 2 ? " some combination of" : "")
         << '\n';
  for (size_t i = 1; i < entries_.size(); ++i) {
    std::string description = entries_[i].child->Description();
    stream << GeWriteIndented(3, description);
  }
  return stream.str();
}
