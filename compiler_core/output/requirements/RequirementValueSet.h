// What a module needs of a library routine that comes in variants of different capability:
// a set of value words ("flags", "widths", ...) and a flag for "cannot be fully determined".
// Sets are built from comma lists, merged, ordered for the registry and printed into
// runtime-model attributes and requirement label names.
#pragma once

#include <ostream>
#include <set>
#include <string>

class RequirementValueSet {
 public:
  // Byte-wise order; a proper prefix first.
  using Values = std::set<std::string>;

  RequirementValueSet() = default;
  // The words of a comma list (SplitCommaListIntoSet).
  explicit RequirementValueSet(const std::string& commaList);

  const Values& GetValues() const { return values_; }
  bool IsUndetermined() const { return undetermined_; }

  void Insert(const std::string& value) { values_.insert(value); }
  void SetUndetermined() { undetermined_ = true; }
  void InsertValues(Values::const_iterator first, Values::const_iterator last) { values_.insert(first, last); }
  // Never clears the flag.
  void Merge(const RequirementValueSet& other);

  // Unflagged sets before flagged ones, then the value sequences lexicographically.
  static bool Less(const RequirementValueSet& a, const RequirementValueSet& b);

  // "unknown" (and "," when values follow) for the flag, then the values.
  std::ostream& Print(std::ostream& stream) const;
  // The values in set order, separated by ",".
  std::ostream& PrintValues(std::ostream& stream) const;

 private:
  Values values_;
  bool undetermined_ = false;
};

inline std::ostream& operator<<(std::ostream& stream, const RequirementValueSet& set) { return set.Print(stream); }

// Adds the pieces of a comma list to set: a piece beginning with "unknown" sets the flag
// instead of being inserted; an empty piece inserts the empty string; an empty text adds
// nothing.
void SplitCommaListIntoSet(RequirementValueSet& set, const std::string& text);
