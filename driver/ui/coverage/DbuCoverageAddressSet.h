// A set of addresses kept as ordered, disjoint, inclusive ranges, as coverage records
// them: executed instructions and accessed data bytes come in runs, so a run costs one
// range however long it is. Written as text, one "start end" line per range in
// hexadecimal and "0 0" at the end, and read back range by range as written.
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
  void Clear() { ranges_.clear(); }
  bool Empty() const { return ranges_.empty(); }
  // Start to inclusive end, ascending.
  const std::map<uint64_t, uint64_t>& Ranges() const { return ranges_; }

  // Writes the ranges and the end line; `lineEnd` ends every line. The caller's stream
  // stays hexadecimal after the first range line, as later numbers on it expect.
  int Write(std::ostream& out, const char* lineEnd) const;
  // Empties the set and reads ranges up to "0 0", each kept as it was written (touching
  // ranges stay apart, so a save gives back the same text): 0, or -1 when the text ends
  // early, a number cannot be read, or a range ends before it starts or overlaps one read
  // before it, which no save writes (the ranges read so far stay). `readRange` tells
  // whether at least one range was read.
  int Read(DbuCoverageWords& words, bool& readRange);

private:
  bool Overlaps(uint64_t start, uint64_t end) const;

  std::map<uint64_t, uint64_t> ranges_;
};

// The words of a coverage text, any white space separating them. The text comes from
// outside: a word longer than any a coverage file holds is refused before it is stored.
class DbuCoverageWords {
public:
  explicit DbuCoverageWords(std::istream& in) : in_(in) {}
  // False at the end of the text or for a word past the bound.
  bool Next(std::string& word);
  // The next word, whole, as an unsigned number in the base: no sign, prefix or overflow.
  bool Number(uint64_t& value, int base);
  // Whether the text held anything but white space so far.
  bool SawWord() const { return sawWord_; }

private:
  std::istream& in_;
  bool sawWord_ = false;
};
