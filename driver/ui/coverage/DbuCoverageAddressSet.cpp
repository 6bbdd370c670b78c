// Coverage address sets and their text form.
#include "driver/ui/coverage/DbuCoverageAddressSet.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <istream>
#include <ostream>

void DbuCoverageAddressSet::Add(uint64_t address) { Add(address, 1); }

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
    if (before->second == kTop || before->second + 1 >= start) {
      start = before->first;
      end = std::max(end, before->second);
      ranges_.erase(before);
    }
  }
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
    readRange = true;
    if (end >= start)
      Add(start, end - start + 1);
  }
}

bool DbuCoverageWords::Next(std::string& word) {
  word.clear();
  return static_cast<bool>(in_ >> word);
}

bool DbuCoverageWords::Number(uint64_t& value, int base) {
  std::string word;
  if (!Next(word) || word.empty() || word[0] == '-' || word[0] == '+')
    return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long long parsed = std::strtoull(word.c_str(), &end, base);
  if (errno != 0 || *end != '\0')
    return false;
  value = parsed;
  return true;
}
