// The growable circular array behind the log keepers' per-entry queues: items in arrival
// order, 0 the oldest. One slot always stays free, so equal head and tail mean empty; a
// full ring doubles, and erasing a range moves the shorter side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

template <class T>
class RingBuffer {
public:
  RingBuffer() : items_(kInitialCapacity) {}

  size_t Size() const { return (tail_ + items_.size() - head_) % items_.size(); }
  bool Empty() const { return head_ == tail_; }
  size_t Capacity() const { return items_.size(); }
  const T& operator[](size_t i) const { return items_[(head_ + i) % items_.size()]; }
  const T& Back() const { return (*this)[Size() - 1]; }

  void PushBack(const T& item) {
    Reserve(Size() + 1);
    items_[tail_] = item;
    tail_ = (tail_ + 1) % items_.size();
  }

  // Makes room for `count` items in all.
  void Reserve(size_t count) {
    size_t capacity = items_.size();
    while (capacity < count + 1)
      capacity *= 2;
    if (capacity != items_.size())
      Regrow(capacity);
  }

  // Erases `count` items from position `first` on.
  void Erase(size_t first, size_t count) {
    const size_t size = Size();
    if (first >= size || count == 0)
      return;
    if (count > size - first)
      count = size - first;
    const size_t after = size - first - count;
    if (first < after) {
      for (size_t i = first; i-- > 0;)
        Slot(i + count) = Slot(i);
      head_ = (head_ + count) % items_.size();
    } else {
      for (size_t i = first; i < first + after; ++i)
        Slot(i) = Slot(i + count);
      tail_ = (tail_ + items_.size() - count) % items_.size();
    }
  }

  void Clear() {
    items_.assign(kInitialCapacity, T{});
    head_ = tail_ = 0;
  }

private:
  static constexpr size_t kInitialCapacity = 4;

  T& Slot(size_t i) { return items_[(head_ + i) % items_.size()]; }

  // The unwrapped part keeps its slots; the part from the head on moves to the new end.
  void Regrow(size_t capacity) {
    const size_t old = items_.size();
    std::vector<T> grown(capacity);
    if (head_ <= tail_) {
      for (size_t i = head_; i < tail_; ++i)
        grown[i] = items_[i];
    } else {
      for (size_t i = 0; i < tail_; ++i)
        grown[i] = items_[i];
      for (size_t i = head_; i < old; ++i)
        grown[i + capacity - old] = items_[i];
      head_ += capacity - old;
    }
    items_ = std::move(grown);
  }

  std::vector<T> items_;
  size_t head_ = 0;
  size_t tail_ = 0;
};
