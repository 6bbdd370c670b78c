// The interference-graph packer: arcs, the removal order and first-fit placement.
#include "compiler_core/codegen/frame/CgAutoLayoutNew.h"

#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace {

// Offsets a restricted variable may take, counted inclusively: a range that admits exactly
// one aligned offset yields one position.
uint32_t PositionsOf(const CgOffsetRestriction& restriction, uint32_t alignment) {
  if (restriction.fixed) return 1;
  const int64_t low = CgAlignUp(restriction.lowest, alignment);
  const int64_t high = int64_t(restriction.highest) - (int64_t(restriction.highest) % alignment);
  if (high < low) FatalGeneralError("Unplaceable variable");
  return uint32_t((high - low) / alignment + 1);
}

}  // namespace

void CgAutoLayoutNew::Add(CgVariableLocation& location) {
  Admit(location);
  Item item{.location = &location};
  item.size = location.Size();
  item.alignment = std::max<uint32_t>(location.Alignment(), 1);
  item.density = CgAutoDensity(location.RealUseCount(), item.size);
  CgOffsetRestriction restriction;
  if (location.OffsetRestriction(restriction)) item.positions = PositionsOf(restriction, item.alignment);
  items_.push_back(std::move(item));
}

void CgAutoLayoutNew::Join(uint32_t q, uint32_t r) {
  Item& first = items_[q];
  Item& second = items_[r];
  const uint32_t qr = first.alignment < second.alignment ? 2 : 1;
  const uint32_t rq = second.alignment < first.alignment ? 2 : 1;
  first.own += qr;
  first.blocked += rq;
  second.own += rq;
  second.blocked += qr;
  first.arcs.push_back({r, qr, rq});
  second.arcs.push_back({q, rq, qr});
}

// A variable that may share meets only those its interference set names (member k of variable
// i's set is variable i + k + 1); one that may not share meets every later variable.
void CgAutoLayoutNew::MakeArcs() {
  std::unordered_map<uint32_t, uint32_t> byIndex;
  for (uint32_t i = 0; i < items_.size(); ++i) byIndex.emplace(uint32_t(items_[i].location->Number()), i);
  for (uint32_t q = 0; q < items_.size(); ++q) {
    if (!MayShare(*items_[q].location)) {
      for (uint32_t r = q + 1; r < items_.size(); ++r) Join(q, r);
      continue;
    }
    const uint32_t base = uint32_t(items_[q].location->Number()) + 1;
    for (uint32_t member : items_[q].location->Interference()) {
      auto found = byIndex.find(base + member);
      if (found != byIndex.end()) Join(q, found->second);
    }
  }
}

// The freest item leaves first (most positions, then the smaller density, then list order);
// with only constrained items left, the one that blocks most. A neighbour whose blocking falls
// below its positions becomes free.
std::vector<uint32_t> CgAutoLayoutNew::RemovalOrder() {
  std::vector<uint32_t> free, constrained;
  for (uint32_t i = 0; i < items_.size(); ++i) {
    items_[i].constrained = items_[i].blocked >= items_[i].positions;
    (items_[i].constrained ? constrained : free).push_back(i);
  }
  std::vector<uint32_t> order;
  order.reserve(items_.size());
  while (!free.empty() || !constrained.empty()) {
    const bool fromFree = !free.empty();
    std::vector<uint32_t>& from = fromFree ? free : constrained;
    auto better = [&](uint32_t a, uint32_t b) {
      const Item& x = items_[a];
      const Item& y = items_[b];
      const uint32_t kx = fromFree ? x.positions : x.own;
      const uint32_t ky = fromFree ? y.positions : y.own;
      return kx != ky ? kx > ky : x.density < y.density;
    };
    auto taken = from.begin();
    for (auto it = from.begin() + 1; it != from.end(); ++it)
      if (better(*it, *taken)) taken = it;
    const uint32_t index = *taken;
    from.erase(taken);
    Item& item = items_[index];
    item.removed = true;
    item.removal = uint32_t(order.size());
    order.push_back(index);
    for (const Arc& arc : item.arcs) {
      Item& neighbour = items_[arc.neighbour];
      if (neighbour.removed) continue;
      neighbour.own -= arc.blockedWeight;
      neighbour.blocked -= arc.ownWeight;
      if (neighbour.constrained && neighbour.blocked < neighbour.positions) {
        neighbour.constrained = false;
        constrained.erase(std::find(constrained.begin(), constrained.end(), arc.neighbour));
        free.push_back(arc.neighbour);
      }
    }
  }
  return order;
}

// First fit among the neighbours removed after this item, which are placed already.
void CgAutoLayoutNew::Place(Item& item) {
  std::map<int64_t, int64_t> occupied;  // start -> last byte
  for (const Arc& arc : item.arcs) {
    const Item& neighbour = items_[arc.neighbour];
    if (neighbour.removal < item.removal || neighbour.size == 0) continue;
    const int64_t start = neighbour.offset;
    int64_t& last = occupied.try_emplace(start, start).first->second;
    last = std::max<int64_t>(last, start + int64_t(neighbour.size) - 1);
  }
  auto align = [&](int64_t offset) { return CgAlignUp(Start() + offset, item.alignment) - Start(); };
  int64_t candidate = 0;
  int64_t mergedStart = 0, mergedLast = -2;
  bool open = false;
  auto test = [&](int64_t start, int64_t last) {
    candidate = align(candidate);
    if (candidate + int64_t(item.size) - 1 < start) return true;
    candidate = std::max(candidate, last + 1);
    return false;
  };
  bool fits = false;
  for (const auto& [start, last] : occupied) {
    if (open && start <= mergedLast + 1) {
      mergedLast = std::max(mergedLast, last);
      continue;
    }
    if (open && (fits = test(mergedStart, mergedLast))) break;
    mergedStart = start;
    mergedLast = last;
    open = true;
  }
  if (!fits && open) test(mergedStart, mergedLast);
  candidate = align(candidate);
  CgOffsetRestriction restriction;
  if (item.location->OffsetRestriction(restriction) &&
      (restriction.fixed ? candidate != 0 : (candidate < restriction.lowest || candidate > restriction.highest)))
    FatalGeneralError("Illegal location offset");
  item.offset = uint32_t(candidate);
  SetAreaSize(uint32_t(std::max<int64_t>(AreaSize(), candidate + int64_t(item.size))));
}

void CgAutoLayoutNew::Layout(bool) {
  SetAreaSize(0);
  if (items_.empty()) return;
  MakeArcs();
  const std::vector<uint32_t> order = RemovalOrder();
  for (auto it = order.rbegin(); it != order.rend(); ++it) Place(items_[*it]);
}

void CgAutoLayoutNew::ComputeOffsets(int32_t framePointerBase, int32_t cfaBase) {
  for (const Item& item : items_)
    item.location->SetFrameOffsets(framePointerBase + int32_t(item.offset), cfaBase + int32_t(item.offset));
}

std::vector<UnusedRange> CgAutoLayoutNew::Holes() const {
  std::vector<UnusedRange> occupied;
  for (const Item& item : items_) occupied.push_back({int32_t(item.offset), uint32_t(item.location->Size())});
  return CgFreeRanges(std::move(occupied), AreaSize(), false);
}
