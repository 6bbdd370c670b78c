// Segment part ordering: chains of parts that must stay together, per segment in source
// order, merged over all segments by source position.
#include "compiler_core/output/generator/OgPartOrdering.h"

#include "compiler_core/output/generator/OgSegmentPart.h"

#include <algorithm>
#include <map>
#include <queue>
#include <string>

namespace {

struct Entry {
  OgSegmentPartConcrete* part = nullptr;  // null: the empty entry of a group with no parts left
  size_t index = 0;
  DiSourceRange range;
  std::string fileName;
  bool byStatements = false;

  // Code its statements place by where it starts; what its labels place (data, functions) by
  // where it ends.
  DiSourcePosition SortPosition() const { return byStatements ? range.Start() : range.End(); }
};

// The empty entry comes after every other; then the earlier position, the smaller file name,
// the smaller input index.
bool Before(const Entry& a, const Entry& b) {
  if (!a.part || !b.part) return a.part && !b.part;
  const DiSourcePosition pa = a.SortPosition(), pb = b.SortPosition();
  if (Less(pa, pb)) return true;
  if (Less(pb, pa)) return false;
  if (a.fileName != b.fileName) return a.fileName < b.fileName;
  return a.index < b.index;
}

struct Chain {
  std::vector<Entry> entries;
  DiSourcePosition position;
};

struct Group {
  std::vector<Chain> chains;
  bool glue = false;
  size_t chain = 0, entry = 0;

  Entry Offer() const { return chain < chains.size() ? chains[chain].entries[entry] : Entry{}; }
  void Advance() {
    if (++entry < chains[chain].entries.size()) return;
    ++chain;
    entry = 0;
  }
};

}  // namespace

void OrderSegmentParts(std::vector<OgSegmentPartConcrete*>& parts, const OgModuleLabels& labels,
                       bool reorderRestricted) {
  std::map<std::string, Group> groups;
  for (size_t index = 0; index < parts.size(); ++index) {
    OgSegmentPartConcrete* part = parts[index];
    const bool held = reorderRestricted && !part->AllowsReorder();
    Entry entry{part, index, part->SourceRange(labels), part->SourceFileName(labels),
                part->PlacedByStatements(labels)};
    const DiSourcePosition start = entry.range.Start();
    auto [found, made] = groups.try_emplace(part->Name());
    Group& group = found->second;
    if (!made && group.glue) {
      Chain& chain = group.chains.back();
      chain.entries.push_back(std::move(entry));
      if (Less(start, chain.position)) chain.position = start;
    } else {
      group.chains.push_back(Chain{{std::move(entry)}, start});
    }
    group.glue = held;
  }

  for (auto& [name, group] : groups) {
    std::stable_sort(group.chains.begin(), group.chains.end(),
                     [](const Chain& a, const Chain& b) { return Less(a.position, b.position); });
    // A part without source stands where the part before it in its chain does.
    for (Chain& chain : group.chains)
      for (size_t i = 1; i < chain.entries.size(); ++i)
        if (chain.entries[i].range.Start().IsEnd()) chain.entries[i].range = chain.entries[i - 1].range;
  }

  // Each group offers its next entry; the first of the offers is taken.
  auto later = [](const std::pair<Entry, Group*>& a, const std::pair<Entry, Group*>& b) {
    return Before(b.first, a.first);
  };
  std::priority_queue<std::pair<Entry, Group*>, std::vector<std::pair<Entry, Group*>>, decltype(later)> offers(later);
  for (auto& [name, group] : groups) offers.emplace(group.Offer(), &group);
  parts.clear();
  while (!offers.empty() && offers.top().first.part) {
    auto [entry, group] = offers.top();
    offers.pop();
    parts.push_back(entry.part);
    group->Advance();
    offers.emplace(group->Offer(), group);
  }
}
