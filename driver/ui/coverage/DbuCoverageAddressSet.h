// A set of addresses kept as ordered, disjoint, inclusive ranges, as coverage records
// them: executed instructions and accessed data bytes come in runs, so a run costs one
// range however long it is. Written and read as text, one "start end" line per range in
// hexadecimal and "0 0" at the end.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>

class DbuCoverageWords;

class DbuCoverageAddressSet {
public:
  void Add(uint64_t address);
  // `length` addresses from `address` on.
  void Add(uint64_t address, uint64_t length);
  bool Contains(uint64_t address) const;
  // A range as a session file gives it, not joined to its neighbours; false (and nothing
  // changes) when a range starts there already.
  bool Insert(uint64_t start, uint64_t end) { return ranges_.emplace(start, end).second; }
  void Clear() { ranges_.clear(); }
  bool Empty() const { return ranges_.empty(); }
  // Start to inclusive end, ascending.
  const std::map<uint64_t, uint64_t>& Ranges() const { return ranges_; }

  // Writes the ranges and the end line; `lineEnd` ends every line. The caller's stream
  // stays hexadecimal after the first range line, as later numbers on it expect.
  int Write(std::ostream& out, const char* lineEnd) const;
  // Empties the set and reads ranges up to "0 0": 0, or -1 when the text ends early or a
  // number cannot be read (the ranges read so far stay). `readRange` tells whether at
  // least one range line was read.
  int Read(DbuCoverageWords& words, bool& readRange);

private:
  std::map<uint64_t, uint64_t> ranges_;
};

// The words of a coverage text, any white space separating them.
class DbuCoverageWords {
public:
  explicit DbuCoverageWords(std::istream& in) : in_(in) {}
  bool Next(std::string& word);
  // A whole word as a number in the base; false at the end or for anything else.
  bool Number(uint64_t& value, int base);

private:
  std::istream& in_;
};
