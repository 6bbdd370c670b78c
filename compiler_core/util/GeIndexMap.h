// Small integers kept per object, indexed by the index number the object answers itself
// (`Index()`). Slots between stored ones stay empty; an empty slot reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class GeIndexMap {
public:
  template <class Object>
  int32_t Find(const Object& object) const {
    return FindAt(object.Index());
  }
  template <class Object>
  bool Contains(const Object& object) const {
    return ContainsAt(object.Index());
  }
  template <class Object>
  void Set(const Object& object, int32_t value) {
    SlotAt(object.Index()) = value;
  }
  // Adds to what the slot holds; an empty slot takes the value.
  template <class Object>
  void Add(const Object& object, int32_t value) {
    int32_t& slot = SlotAt(object.Index());
    slot = slot == kEmpty ? value : slot + value;
  }

  // One past the highest index ever stored.
  uint32_t Size() const { return static_cast<uint32_t>(slots_.size()); }

private:
  static constexpr int32_t kEmpty = -1;

  int32_t FindAt(uint32_t index) const {
    return index < slots_.size() && slots_[index] != kEmpty ? slots_[index] : 0;
  }
  bool ContainsAt(uint32_t index) const { return index < slots_.size() && slots_[index] != kEmpty; }
  int32_t& SlotAt(uint32_t index) {
    if (index >= slots_.size()) slots_.resize(static_cast<size_t>(index) + 1, kEmpty);
    return slots_[index];
  }

  std::vector<int32_t> slots_;
};
