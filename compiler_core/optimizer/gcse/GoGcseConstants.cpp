// Constants of one value but several value numbers (other types, other widths) are offered
// to the controller in pairs; a pair it accepts becomes one group. Runs hold the groups of one
// width and unsigned value, and a run is also offered against the same value at every wider
// width seen, so the 8-bit 255 (or -1) meets the 16-bit 255.
#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/entry/GoCseController.h"
#include "compiler_core/optimizer/gcse/GoGcseImpl.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <algorithm>

void GoGcseImpl::MergeEqualConstants() {
  std::map<std::pair<uint32_t, uint64_t>, std::vector<uint32_t>> runs;
  std::set<uint32_t> widths;
  std::vector<std::pair<std::pair<uint32_t, uint64_t>, uint32_t>> pointers;
  for (const auto& [number, nodes] : constants_) {
    const GoConstCvm* constant = nodes.empty() ? nullptr : nodes.front()->AsConst();
    if (!constant || !candidates_.count(number)) continue;
    PaType* type = constant->Type();
    if (!type->AsInteger() && !type->AsPointer()) continue;
    const uint32_t width = type->BitWidth();
    const uint64_t value = uint64_t(constant->Value64()) & GoBitWidthMask(width);
    if (type->AsInteger()) {
      runs[{width, value}].push_back(number);
      widths.insert(width);
    } else if (type->AsPointer() && value != 0) {
      pointers.push_back({{width, value}, number});
    }
  }
  // A pointer constant may share a temporary with an integer of its width and value.
  for (const auto& [key, number] : pointers)
    if (widths.count(key.first)) runs[key].push_back(number);
  for (auto& [key, run] : runs)
    if (run.size() >= 2) MergeGroupRun({&run});
  for (auto& [key, run] : runs) {
    std::vector<std::vector<uint32_t>*> gathered{&run};
    for (uint32_t wider : widths) {
      if (wider <= key.first) continue;
      auto same = runs.find({wider, key.second & GoBitWidthMask(wider)});
      if (same != runs.end()) gathered.push_back(&same->second);
    }
    if (gathered.size() > 1) MergeGroupRun(gathered);
  }
}

void GoGcseImpl::MergeGroupRun(const std::vector<std::vector<uint32_t>*>& runs) {
  if (runs.size() == 1) {
    std::vector<uint32_t>& run = *runs.front();
    for (size_t later = 1; later < run.size();) {
      if (MergeTwoGroups(run.front(), run[later]))
        run.erase(run.begin() + ptrdiff_t(later));
      else
        ++later;
    }
    return;
  }
  for (size_t i = 0; i < runs.size(); ++i)
    for (size_t a = 0; a < runs[i]->size(); ++a)
      for (size_t j = i + 1; j < runs.size(); ++j) {
        std::vector<uint32_t>& other = *runs[j];
        for (size_t b = 0; b < other.size();) {
          if (MergeTwoGroups((*runs[i])[a], other[b]))
            other.erase(other.begin() + ptrdiff_t(b));
          else
            ++b;
        }
      }
}

bool GoGcseImpl::MergeTwoGroups(uint32_t into, uint32_t from) {
  auto target = candidates_.find(into);
  auto source = candidates_.find(from);
  if (target == candidates_.end() || source == candidates_.end() || into == from) return false;
  std::deque<GoExprCvm*>& kept = constants_[into];
  std::deque<GoExprCvm*>& taken = constants_[from];
  if (kept.empty() || taken.empty()) return false;
  if (!controller_->MayMerge(GoCvmAdapter(kept.front()), GoCvmAdapter(taken.front()))) return false;
  for (GoExprCvm* constant : taken) {
    SetNumber(constant, into);
    kept.push_back(constant);
    target->second.occurrences.push_back(constant);
    ++target->second.count;
  }
  taken.clear();
  candidates_.erase(source);
  return true;
}
