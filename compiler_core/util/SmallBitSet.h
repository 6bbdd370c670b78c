// The compiler's set of small unsigned integers (variable, register, temporary and block
// numbers). Up to three members are kept as a sorted list inside the object, so sparse
// sets of large numbers stay small; larger sets are bit vectors, inline below 96 and in
// pooled heap words (SmallBitSetWordPool) beyond. Not safe for concurrent use.
#pragma once

#include <cstdint>

class SmallBitSet {
public:
  // The answer of searches and iterators when there is no member; never a member itself.
  static constexpr uint32_t kNoMember = UINT32_MAX;

  SmallBitSet() = default;
  // The bit form over `universe` values: empty, or all of 0..universe-1 when `full`.
  explicit SmallBitSet(uint32_t universe, bool full = false);
  // The set over `universe` whose bit word `index` is `word`; sparse words give the list form.
  static SmallBitSet FromWord(uint32_t universe, uint32_t index, uint32_t word, bool full);

  SmallBitSet(const SmallBitSet& other);
  SmallBitSet(SmallBitSet&& other) noexcept;
  SmallBitSet& operator=(const SmallBitSet& other) {
    CopyFrom(other);
    return *this;
  }
  SmallBitSet& operator=(SmallBitSet&& other) noexcept;
  ~SmallBitSet() { ReleaseHeap(); }

  void CopyFrom(const SmallBitSet& other);
  void Clear();

  bool Contains(uint32_t value) const;
  bool Empty() const;
  uint32_t Count() const;
  // The largest member + 1, 0 when empty.
  uint32_t UpperBound() const;
  uint32_t NextAtOrAfter(uint32_t value) const;

  // Insert and Erase answer whether the set changed.
  bool Insert(uint32_t value);
  void Add(uint32_t value) { Insert(value); }
  bool Erase(uint32_t value);
  void Remove(uint32_t value) { Erase(value); }
  // Removes every member >= limit.
  void Truncate(uint32_t limit);
  // Becomes exactly 0..universe-1.
  void Fill(uint32_t universe);
  // Becomes the values of 0..universe-1 that `other` lacks.
  void AssignComplement(const SmallBitSet& other, uint32_t universe);

  bool Disjoint(const SmallBitSet& other) const;
  // Same members, whatever the representations.
  bool Equals(const SmallBitSet& other) const;
  // Key order: the ascending member sequences compared lexicographically.
  bool Less(const SmallBitSet& other) const;
  friend bool operator==(const SmallBitSet& a, const SmallBitSet& b) { return a.Equals(b); }
  friend bool operator<(const SmallBitSet& a, const SmallBitSet& b) { return a.Less(b); }

  // The ...Changed forms answer whether this set gained (union) or lost a member.
  void UnionWith(const SmallBitSet& other) { UnionWithChanged(other); }
  bool UnionWithChanged(const SmallBitSet& other);
  void IntersectWith(const SmallBitSet& other) { IntersectWithChanged(other); }
  bool IntersectWithChanged(const SmallBitSet& other);
  void Subtract(const SmallBitSet& other) { SubtractChanged(other); }
  bool SubtractChanged(const SmallBitSet& other);
  void XorWith(const SmallBitSet& other);

  static SmallBitSet Union(const SmallBitSet& a, const SmallBitSet& b);
  static SmallBitSet Difference(const SmallBitSet& a, const SmallBitSet& b);
  static SmallBitSet Intersection(const SmallBitSet& a, const SmallBitSet& b);
  static SmallBitSet SymmetricDifference(const SmallBitSet& a, const SmallBitSet& b);

  // The representation, for the few callers that size things by it.
  bool IsList() const { return (words_[0] & kListFlag) != 0; }
  uint32_t WordCount() const { return IsList() ? 0 : Size(); }
  uint32_t HeapCapacity() const { return OnHeap() ? words_[1] : 0; }

  template <class Set>
  class BasicIterator;
  // Iterator walks a set that may change under it (NextAtOrAfter is asked at each step).
  using Iterator = BasicIterator<SmallBitSet>;
  using ConstIterator = BasicIterator<const SmallBitSet>;
  template <class Container>
  class MappedIterator;

  ConstIterator begin() const;
  ConstIterator end() const;

private:
  static constexpr uint32_t kListFlag = 0x80000000u;
  static constexpr uint32_t kInlineWords = 3;

  uint32_t Size() const { return words_[0] & ~kListFlag; }
  bool OnHeap() const { return !IsList() && Size() > kInlineWords; }
  uint32_t* Members() { return words_ + 1; }
  const uint32_t* Members() const { return words_ + 1; }
  uint32_t* Bits();
  const uint32_t* Bits() const;
  uint32_t WordAt(uint32_t index) const;

  void SetHeapBlock(uint32_t* block, uint32_t capacity);
  void ReleaseHeap();
  void SetList(const uint32_t* members, uint32_t count);
  void StoreMembers(const uint32_t* members, uint32_t count);
  void ToBits(uint32_t count, const uint32_t* members, uint32_t minWords);
  void MakeBits(uint32_t wordCount);
  void ResizeWords(uint32_t wordCount);
  template <class Keep>
  bool FilterList(Keep keep);
  bool Toggle(uint32_t value);

  // Word 0: bit 31 marks the list form, the low bits count the members (list) or the bit
  // words (bit form). Words 1-3: the members, the inline bit words, or the heap block's
  // capacity followed by its address.
  alignas(8) uint32_t words_[4] = {kListFlag, 0, 0, 0};
};

template <class Set>
class SmallBitSet::BasicIterator {
public:
  static BasicIterator Begin(Set& set) { return BasicIterator(set, set.NextAtOrAfter(0)); }
  static BasicIterator End(Set& set) { return BasicIterator(set, kNoMember); }

  uint32_t operator*() const { return current_; }
  // An iterator at the end stays there.
  BasicIterator& operator++() {
    if (current_ != kNoMember) current_ = set_->NextAtOrAfter(current_ + 1);
    return *this;
  }
  bool AtEnd() const { return current_ == kNoMember; }
  bool operator==(const BasicIterator& other) const {
    return set_ == other.set_ && current_ == other.current_;
  }

private:
  BasicIterator(Set& set, uint32_t current) : set_(&set), current_(current) {}

  Set* set_;
  uint32_t current_;
};

// Walks the objects of an indexable container whose indices are the members of a set.
template <class Container>
class SmallBitSet::MappedIterator {
public:
  static MappedIterator Begin(Container& container, const SmallBitSet& set) {
    return MappedIterator(container, ConstIterator::Begin(set));
  }

  decltype(auto) operator*() const { return (*container_)[*inner_]; }
  MappedIterator& operator++() {
    ++inner_;
    return *this;
  }
  bool AtEnd() const { return inner_.AtEnd(); }
  uint32_t Index() const { return *inner_; }

private:
  MappedIterator(Container& container, ConstIterator inner)
      : container_(&container), inner_(inner) {}

  Container* container_;
  ConstIterator inner_;
};

inline SmallBitSet::ConstIterator SmallBitSet::begin() const { return ConstIterator::Begin(*this); }
inline SmallBitSet::ConstIterator SmallBitSet::end() const { return ConstIterator::End(*this); }
