// Coverage address sets and their text form.
#include "driver/ui/coverage/DbuCoverageAddressSet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <istream>
#include <ostream>

namespace {

// A 64-bit number in decimal or hexadecimal, the bases read here, fits many times over; so
// do the block words.
constexpr size_t kWordBound = 64;

}  // namespace

void DbuCoverageAddressSet::Add(uint64_t address) { Add(address, 1); }

// Keeps the ranges disjoint and non-touching by folding every neighbour of the new run into it
// before storing it. With 10..1f held, adding 4 addresses at 20 gives end 23; 1f + 1 reaches 20,
// so the result is the single range 10..23.
void DbuCoverageAddressSet::Add(uint64_t address, uint64_t length) {
  if (length == 0)
    return;
  constexpr uint64_t kTop = ~0ull;
  uint64_t start = address;
  // A run past the top of the address space stops there.
  uint64_t end = length - 1 > kTop - address ? kTop : address + (length - 1);
  auto it = ranges_.upper_bound(start);
  if (it != ranges_.begin()) {
    auto before = std::prev(it);
    // The top is tested first because adding 1 to it would wrap to 0 and miss the merge.
    if (before->second == kTop || before->second + 1 >= start) {
      start = before->first;
      end = std::max(end, before->second);
      ranges_.erase(before);
    }
  }
  // Takes in later ranges that overlap or start right behind the end, which may grow with each
  // one.
  for (it = ranges_.lower_bound(start); it != ranges_.end() && (end == kTop || it->first <= end + 1);) {
    end = std::max(end, it->second);
    it = ranges_.erase(it);
  }
  ranges_[start] = end;
}

bool DbuCoverageAddressSet::Contains(uint64_t address) const {
  auto it = ranges_.upper_bound(address);
  if (it == ranges_.begin())
    return false;
  // Only the nearest range starting at or below the address can hold it, as ranges never overlap.
  return std::prev(it)->second >= address;
}

int DbuCoverageAddressSet::Write(std::ostream& out, const char* lineEnd) const {
  for (const auto& [start, end] : ranges_)
    out << std::hex << start << ' ' << end << lineEnd;
  out << 0 << ' ' << 0 << lineEnd;
  return 0;
}

int DbuCoverageAddressSet::Read(DbuCoverageWords& words, bool& readRange) {
  ranges_.clear();
  for (;;) {
    uint64_t start = 0, end = 0;
    if (!words.Number(start, 16) || !words.Number(end, 16))
      return -1;
    if (start == 0 && end == 0)
      return 0;
    // Lookups look only at the nearest range below an address, so overlaps would hide
    // covered addresses.
    if (end < start || Overlaps(start, end))
      return -1;
    ranges_.emplace(start, end);
    readRange = true;
  }
}

// Unlike Add, lets touching ranges pass: beside 10..1f, 20..2f is accepted and 1f..2f is not.
bool DbuCoverageAddressSet::Overlaps(uint64_t start, uint64_t end) const {
  const auto after = ranges_.lower_bound(start);
  if (after != ranges_.end() && after->first <= end)
    return true;
  return after != ranges_.begin() && std::prev(after)->second >= start;
}

bool DbuCoverageWords::Next(std::string& word) {
  using Traits = std::istream::traits_type;
  const auto blank = [](Traits::int_type c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  word.clear();
  auto c = in_.get();
  // The end is tested before the cast, which would turn it into an ordinary character.
  while (c != Traits::eof() && blank(c))
    c = in_.get();
  for (; c != Traits::eof() && !blank(c); c = in_.get()) {
    // Set before the length check, so that an overlong first word still counts as text and the
    // session is not taken for an empty one.
    sawWord_ = true;
    if (word.size() == kWordBound)
      return false;
    word.push_back(static_cast<char>(c));
  }
  return !word.empty();
}

bool DbuCoverageWords::Number(uint64_t& value, int base) {
  std::string word;
  if (!Next(word))
    return false;
  const char* const end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value, base);
  // Parsing stops quietly at the first character that is no digit, so "1fz" yields 1f and is
  // refused only because the z is left over.
  return error == std::errc() && stop == end;
}
