// Splitting, merging, ordering and printing of requirement value sets.
#include "compiler_core/output/requirements/RequirementValueSet.h"

#include <algorithm>

// Sets grow from comma text or from other sets, and both ways only add: std::set drops repeated
// words, and the flag is raised but not lowered. Ordering and printing read the flag first and
// then the sorted values, so the order of insertion has no effect on either.
RequirementValueSet::RequirementValueSet(const std::string& commaList) { SplitCommaListIntoSet(*this, commaList); }

void RequirementValueSet::Merge(const RequirementValueSet& other) {
  if (other.undetermined_) undetermined_ = true;
  InsertValues(other.values_.begin(), other.values_.end());
}

bool RequirementValueSet::Less(const RequirementValueSet& a, const RequirementValueSet& b) {
  // The flags differ here, so a is less exactly when it is the unflagged one.
  if (a.undetermined_ != b.undetermined_) return !a.undetermined_;
  return std::lexicographical_compare(a.values_.begin(), a.values_.end(), b.values_.begin(), b.values_.end());
}

std::ostream& RequirementValueSet::PrintValues(std::ostream& stream) const {
  const char* separator = "";
  for (const std::string& value : values_) {
    stream << separator << value;
    separator = ",";
  }
  return stream;
}

std::ostream& RequirementValueSet::Print(std::ostream& stream) const {
  // With the flag and the values a and b the output is "unknown,a,b"; with the flag alone there is
  // no trailing comma.
  if (undetermined_) stream << (values_.empty() ? "unknown" : "unknown,");
  return PrintValues(stream);
}

void SplitCommaListIntoSet(RequirementValueSet& set, const std::string& text) {
  if (text.empty()) return;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(',', start);
    // The compare stops at the end of the text, so short pieces are fine. After a trailing comma
    // start equals the size, which is still valid, and the piece is empty.
    if (text.compare(start, 7, "unknown") == 0) {  // whatever follows before the comma
      set.SetUndetermined();
    } else {
      // "a,,b" inserts "a", "" and "b".
      set.Insert(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    }
    if (end == std::string::npos) return;
    start = end + 1;
  }
}
