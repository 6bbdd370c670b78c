// The grouping packer: live-range groups, buckets by alignment, bucket packing, placement.
#include "compiler_core/codegen/frame/CgAutoLayoutOld.h"

#include "compiler_core/codegen/CgVariableLocation.h"

#include <algorithm>

void CgAutoLayoutOld::Add(CgVariableLocation& location) {
  Admit(location);
  auto item = std::make_unique<Item>(Item{.location = &location});
  item->index = uint32_t(location.Number());
  item->liveStart = location.LiveStart();
  item->liveEnd = location.LiveEnd();
  item->size = location.Size();
  item->alignment = std::max<uint32_t>(location.Alignment(), 1);
  item->references = location.RealUseCount();
  item->density = CgAutoDensity(item->references, item->size);
  item->intervals.emplace_back(item->liveStart, item->liveEnd);
  // Until Layout runs, the area is that of a sequential placement.
  SetAreaSize(uint32_t(CgAlignUp(int64_t(AreaSize()) + Start(), item->alignment) - Start() + item->size));
  items_.push_back(std::move(item));
}

// A variable without a live range is taken to be live everywhere.
bool CgAutoLayoutOld::Overlap(const Item& a, const Item& b) {
  if (a.liveEnd < a.liveStart || b.liveEnd < b.liveStart) return true;
  for (const auto& [s1, e1] : a.intervals)
    for (const auto& [s2, e2] : b.intervals)
      if (s1 <= e2 && s2 <= e1) return true;
  return false;
}

void CgAutoLayoutOld::Absorb(Item& group, Item& other, uint32_t offset) {
  other.mergedInto = &group;
  other.offset = offset;
  group.alignment = std::max(group.alignment, other.alignment);
  group.size = uint64_t(CgAlignUp(int64_t(std::max<uint64_t>(group.size, offset + other.size)), group.alignment));
  group.references += other.references;
  group.density = CgAutoDensity(group.references, group.size);
  group.liveStart = std::min(group.liveStart, other.liveStart);
  group.liveEnd = std::max(group.liveEnd, other.liveEnd);
  group.intervals.insert(group.intervals.end(), other.intervals.begin(), other.intervals.end());
}

CgAutoLayoutOld::Item* CgAutoLayoutOld::TakeCompanion(Bucket& bucket, const Item& item) {
  for (auto it = bucket.begin(); it != bucket.end(); ++it) {
    if (Overlap(**it, item)) continue;
    Item* found = *it;
    bucket.erase(it);
    return found;
  }
  return nullptr;
}

// Items that may share, in runs of equal live end: each absorbs the first earlier group of
// its own size that it is never live with.
void CgAutoLayoutOld::Share(Buckets& placement) {
  std::vector<Item*> sharing;
  for (const auto& item : items_) {
    if (MayShare(*item->location))
      sharing.push_back(item.get());
    else
      placement[item->alignment].insert(item.get());
  }
  std::stable_sort(sharing.begin(), sharing.end(), [](const Item* a, const Item* b) { return a->liveEnd < b->liveEnd; });
  Buckets groups;  // by size
  for (size_t first = 0; first < sharing.size();) {
    size_t last = first;
    while (last < sharing.size() && sharing[last]->liveEnd == sharing[first]->liveEnd) ++last;
    for (size_t i = first; i < last; ++i) {
      auto bucket = groups.find(sharing[i]->size);
      if (bucket == groups.end()) continue;
      if (Item* companion = TakeCompanion(bucket->second, *sharing[i])) Absorb(*sharing[i], *companion, 0);
    }
    for (size_t i = first; i < last; ++i) groups[sharing[i]->size].insert(sharing[i]);
    first = last;
  }
  if (Mode() == 4) {
    Bucket merged;
    for (auto bucket = groups.rbegin(); bucket != groups.rend(); ++bucket) {
      const std::vector<Item*> offered(bucket->second.begin(), bucket->second.end());
      for (Item* group : offered) {
        if (Item* companion = TakeCompanion(merged, *group)) Absorb(*group, *companion, 0);
        merged.insert(group);
      }
    }
    groups.clear();
    groups[0] = std::move(merged);
  }
  for (auto& [size, bucket] : groups)
    for (Item* group : bucket) placement[group->alignment].insert(group);
}

// Each bucket's items that have bit b of their size set are paired up, b running from the
// bucket's alignment to the next bucket's; the bucket then joins the next one.
void CgAutoLayoutOld::PackBuckets(Buckets& placement) {
  for (auto lower = placement.begin(); lower != placement.end() && std::next(lower) != placement.end(); ++lower) {
    auto upper = std::next(lower);
    Bucket& bucket = lower->second;
    for (uint64_t b = lower->first; b < upper->first; b *= 2) {
      Item* waiting = nullptr;
      const std::vector<Item*> walk(bucket.begin(), bucket.end());
      for (Item* item : walk) {
        if (!(item->size & b)) continue;
        bucket.erase(item);
        if (!waiting) {
          waiting = item;
          continue;
        }
        Absorb(*waiting, *item, uint32_t(CgAlignUp(int64_t(waiting->size), uint32_t(b))));
        bucket.insert(waiting);
        waiting = nullptr;
      }
      if (waiting) {
        waiting->size = uint64_t(CgAlignUp(int64_t(waiting->size), uint32_t(2 * b)));
        waiting->density = CgAutoDensity(waiting->references, waiting->size);
        bucket.insert(waiting);
      }
    }
    upper->second.insert(bucket.begin(), bucket.end());
    bucket.clear();
  }
}

void CgAutoLayoutOld::Layout(bool flag) {
  Buckets placement;
  Share(placement);
  PackBuckets(placement);
  SetAreaSize(0);
  if (placement.empty()) return;
  Bucket& roots = placement.rbegin()->second;
  std::vector<Item*> order(roots.begin(), roots.end());
  if (!flag) std::reverse(order.begin(), order.end());
  uint32_t area = 0;
  for (Item* root : order) {
    root->offset = uint32_t(CgAlignUp(int64_t(Start()) + area, root->alignment) - Start());
    area = uint32_t(root->offset + root->size);
  }
  SetAreaSize(area);
}

uint32_t CgAutoLayoutOld::OffsetOf(const Item& item) const {
  uint32_t offset = 0;
  for (const Item* at = &item; at; at = at->mergedInto) offset += at->offset;
  return offset;
}

void CgAutoLayoutOld::ComputeOffsets(int32_t framePointerBase, int32_t cfaBase) {
  for (const auto& item : items_) {
    const int32_t offset = int32_t(OffsetOf(*item));
    item->location->SetFrameOffsets(framePointerBase + offset, cfaBase + offset);
  }
}

std::vector<UnusedRange> CgAutoLayoutOld::Holes() const {
  std::vector<UnusedRange> occupied;
  for (const auto& item : items_) occupied.push_back({int32_t(OffsetOf(*item)), uint32_t(item->location->Size())});
  return CgFreeRanges(std::move(occupied), AreaSize(), true);
}
