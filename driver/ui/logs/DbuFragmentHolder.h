// The kept records of a log: whole fragments in arrival order under a record limit, the
// oldest dropped first. Every record ever added has an absolute index, counted from the
// last Clear; the visible index is the absolute one minus that of the oldest kept record,
// so dropping renumbers nothing. No lock of its own: its keeper's lock guards every call.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

template <class T>
class DbuFragmentHolder {
public:
  // A fragment as producers deliver it: count records in an array made with new[].
  struct Fragment {
    uint32_t count = 0;
    T* records = nullptr;
  };

  DbuFragmentHolder() = default;
  virtual ~DbuFragmentHolder() { FreeAll(); }
  DbuFragmentHolder(const DbuFragmentHolder&) = delete;
  DbuFragmentHolder& operator=(const DbuFragmentHolder&) = delete;

  // Takes effect at the next AddFragment.
  void SetLimit(uint32_t limit) { limit_ = limit; }
  uint32_t GetLimit() const { return limit_; }
  uint32_t GetCount() const { return keptCount_; }
  uint64_t GetFirstIndex() const { return firstIndex_; }
  // The absolute index the next record gets.
  uint64_t GetEndIndex() const { return firstIndex_ + keptCount_; }

  bool GetRecordAt(uint64_t visible, const T*& out) const { return FindRecord(firstIndex_ + visible, out); }

  bool FindRecord(uint64_t absolute, const T*& out) const {
    if (absolute < firstIndex_)
      return false;
    auto holding = fragments_.upper_bound(absolute);
    if (holding == fragments_.end())
      return false;
    out = &holding->second.records[absolute - (holding->first - holding->second.count)];
    return true;
  }

  void CopyRecords(uint64_t visibleFirst, uint32_t count, std::vector<T>& out) const {
    CopyRecordsAbsolute(firstIndex_ + visibleFirst, count, out);
  }

  // What was copied stays in out when the kept records run out first.
  bool CopyRecordsAbsolute(uint64_t first, uint32_t count, std::vector<T>& out) const {
    out.reserve(out.size() + count);
    if (first < firstIndex_)
      return false;
    auto holding = fragments_.upper_bound(first);
    uint64_t index = first;
    for (uint32_t copied = 0; copied < count; ++copied, ++index) {
      if (holding == fragments_.end())
        return false;
      out.push_back(holding->second.records[index - (holding->first - holding->second.count)]);
      if (index + 1 == holding->first)
        ++holding;
    }
    return true;
  }

  // Every kept record, oldest first, to change in place.
  template <class Visit>
  void ForEachRecord(Visit visit) {
    for (auto& [end, fragment] : fragments_)
      for (uint32_t i = 0; i < fragment.count; ++i)
        visit(fragment.records[i]);
  }

  void Clear() {
    FreeAll();
    firstIndex_ = 0;
    keptCount_ = 0;
    OnCleared();
  }

  // The holder owns the records from here on; whole fragments leave from the oldest end
  // while more than the limit are kept, a fragment above the limit included.
  void AddFragment(const Fragment& fragment) {
    keptCount_ += fragment.count;
    fragments_[firstIndex_ + keptCount_] = fragment;
    while (keptCount_ > limit_) {
      auto oldest = fragments_.begin();
      const Fragment dropped = oldest->second;
      firstIndex_ += dropped.count;
      keptCount_ -= dropped.count;
      fragments_.erase(oldest);
      OnFragmentDropped(dropped);
      delete[] dropped.records;
    }
  }

protected:
  virtual void OnFragmentDropped(const Fragment&) {}
  virtual void OnCleared() {}

private:
  void FreeAll() {
    for (auto& [end, fragment] : fragments_)
      delete[] fragment.records;
    fragments_.clear();
  }

  // Keyed by the absolute index one past the fragment's last record.
  std::map<uint64_t, Fragment> fragments_;
  uint32_t limit_ = 100000;
  uint64_t firstIndex_ = 0;
  uint32_t keptCount_ = 0;
};
