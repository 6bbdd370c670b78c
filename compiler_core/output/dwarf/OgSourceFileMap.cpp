// Entering, numbering and listing the source files of a module.
#include "compiler_core/output/dwarf/OgSourceFileMap.h"

#include <algorithm>

void OgSourceFileMap::EnterWithZero(DiFile* file) {
  if (!file) return;
  auto [position, added] = positions_.emplace(file, entries_.size());
  if (added) {
    entries_.push_back({GeRcPtr<DiFile>(file), 0});
  } else {
    entries_[position->second].number = 0;
  }
}

std::uint32_t OgSourceFileMap::NumberOf(DiFile* file) {
  if (!file) return 0;
  auto [position, added] = positions_.emplace(file, entries_.size());
  if (added) entries_.push_back({GeRcPtr<DiFile>(file), std::uint32_t(entries_.size())});
  return entries_[position->second].number;
}

void OgSourceFileMap::NumberByPath() {
  std::vector<std::size_t> order(entries_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
    return entries_[a].file->Name() < entries_[b].file->Name();
  });
  for (std::size_t number = 0; number < order.size(); ++number) entries_[order[number]].number = std::uint32_t(number);
}

std::vector<DiFile*> OgSourceFileMap::InNumberOrder() const {
  std::vector<const Entry*> order;
  for (const Entry& entry : entries_) order.push_back(&entry);
  std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) { return a->number < b->number; });
  std::vector<DiFile*> files;
  for (const Entry* entry : order) files.push_back(entry->file.Get());
  return files;
}

OgSourcePathParts OgSplitSourcePath(const std::string& path) {
  const std::size_t separator = path.find_last_of("/\\");
  if (separator == std::string::npos) return {"", path};
  return {path.substr(0, separator + 1), path.substr(separator + 1)};
}
