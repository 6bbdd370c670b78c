// The debugger's breakpoint table: numbering, lookup by number and by place, and its listing.
#include "tools/qvuehost/HostBreakpoints.h"

#include "tools/qvuehost/HostInspection.h"

#include <algorithm>

// The reference points into the vector, so a later Add or Remove can leave it dangling. Numbers
// only grow and are not reused after a removal, which keeps the list in number order.
HostBreakpoint& HostBreakpoints::Add(const std::string& where, bool temporary) {
  HostBreakpoint& added = list_.emplace_back();
  added.number = next_++;
  added.where = where;
  added.temporary = temporary;
  return added;
}

HostBreakpoint* HostBreakpoints::Find(int number) {
  auto found = std::find_if(list_.begin(), list_.end(), [&](const HostBreakpoint& b) { return b.number == number; });
  return found == list_.end() ? nullptr : &*found;
}

// An unknown number changes nothing. Later elements move down, so pointers from Find or At must
// not be kept across this call.
void HostBreakpoints::Remove(int number) {
  std::erase_if(list_, [&](const HostBreakpoint& b) { return b.number == number; });
}

// When two enabled breakpoints share the address, the one with the lowest number is returned.
HostBreakpoint* HostBreakpoints::At(uint64_t address) {
  for (HostBreakpoint& b : list_)
    if (b.enabled && !b.access && std::any_of(b.places.begin(), b.places.end(),
                                 [&](const auto& place) { return place.second.address == address; }))
      return &b;
  return nullptr;
}

std::vector<std::string> HostBreakpoints::Table() const {
  std::vector<std::string> lines{"Num  Disp  Enb  Hits  Where"};
  for (const HostBreakpoint& b : list_) {
    std::string line = std::to_string(b.number);
    line.resize(5, ' ');
    line += b.temporary ? "del   " : "keep  ";
    line += b.enabled ? "y    " : "n    ";
    std::string hits = std::to_string(b.hits);
    hits.resize(6, ' ');
    line += hits + b.where;
    if (b.access) {
      // A watchpoint must have at least one place here; four watched bytes read " (4 bytes at
      // ...)".
      line += " (" + std::to_string(b.watched.size()) + (b.watched.size() == 1 ? " byte at " : " bytes at ") +
              PlaceInKernel(b.places.front().second) + ")";
      lines.push_back(line);
      continue;
    }
    // Comparing addresses finds the first place, so the binding must stay a reference; two places
    // read " at P1, P2".
    for (const auto& [handle, place] : b.places)
      line += (&place == &b.places.front().second ? " at " : ", ") + PlaceInKernel(place);
    lines.push_back(line);
    if (!b.condition.empty())
      lines.push_back("\tstop only if " + b.condition);
  }
  return lines;
}
