// Representation changes, member operations and queries of SmallBitSet. The set never
// goes back from bits to the list form except through Clear() and an intersection with a
// list, and removing members never shrinks the word count, so a set that once grew keeps
// its words for the data-flow passes that refill it.
#include "compiler_core/util/SmallBitSet.h"

#include "compiler_core/util/SmallBitSetWordPool.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

namespace {

constexpr uint32_t kWordBits = 32;
// Heap blocks from this size on grow by 362/256 at a time, so repeated growth is amortised.
constexpr uint32_t kGeometricGrowthWords = 257;

uint32_t LowMask(uint32_t bits) { return bits >= kWordBits ? ~0u : (1u << bits) - 1; }

uint32_t WordsFor(uint32_t universe) {
  return universe / kWordBits + (universe % kWordBits != 0);
}

// Word `index` of the full set 0..universe-1.
uint32_t FullWord(uint32_t index, uint32_t universe) {
  if (index < universe / kWordBits) return ~0u;
  if (index == universe / kWordBits) return LowMask(universe % kWordBits);
  return 0;
}

uint32_t BitOf(uint32_t value) { return 1u << (value % kWordBits); }

// Merges two sorted lists; a value in both is kept once, or dropped when !keepCommon.
uint32_t MergeLists(const uint32_t* a, uint32_t countA, const uint32_t* b, uint32_t countB,
                    bool keepCommon, uint32_t* out) {
  uint32_t i = 0, j = 0, count = 0;
  while (i < countA || j < countB) {
    if (j == countB || (i < countA && a[i] < b[j])) {
      out[count++] = a[i++];
    } else if (i == countA || b[j] < a[i]) {
      out[count++] = b[j++];
    } else {
      if (keepCommon) out[count++] = a[i];
      ++i;
      ++j;
    }
  }
  return count;
}

// Applies `op` to the first `count` words of dst; answers whether any word changed.
template <class Op>
bool CombineWords(uint32_t* dst, const uint32_t* src, uint32_t count, Op op) {
  uint32_t changed = 0;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t word = op(dst[i], src[i]);
    changed |= word ^ dst[i];
    dst[i] = word;
  }
  return changed != 0;
}

}  // namespace

// ---- representation ----

uint32_t* SmallBitSet::Bits() {
  if (!OnHeap()) return words_ + 1;
  uint32_t* block;
  std::memcpy(&block, words_ + 2, sizeof block);
  return block;
}

const uint32_t* SmallBitSet::Bits() const { return const_cast<SmallBitSet*>(this)->Bits(); }

uint32_t SmallBitSet::WordAt(uint32_t index) const { return index < Size() ? Bits()[index] : 0; }

void SmallBitSet::SetHeapBlock(uint32_t* block, uint32_t capacity) {
  words_[1] = capacity;
  std::memcpy(words_ + 2, &block, sizeof block);
}

// Gives the heap block back without touching word 0: the caller sets the new form.
void SmallBitSet::ReleaseHeap() {
  if (OnHeap()) SmallBitSetWordPool::Free(Bits(), words_[1]);
}

void SmallBitSet::SetList(const uint32_t* members, uint32_t count) {
  uint32_t copy[kInlineWords];
  std::copy_n(members, count, copy);
  ReleaseHeap();
  std::copy_n(copy, count, Members());
  words_[0] = kListFlag | count;
}

// Stores sorted members (at most six) in whichever form holds them; this is a list.
void SmallBitSet::StoreMembers(const uint32_t* members, uint32_t count) {
  if (count <= kInlineWords) {
    SetList(members, count);
    return;
  }
  ToBits(count, members, 0);
}

// Turns this list into bit form with at least `minWords` words holding `members`
// (which may be this set's own member words). An empty list with no words stays a list.
void SmallBitSet::ToBits(uint32_t count, const uint32_t* members, uint32_t minWords) {
  assert(IsList() && count <= 6);
  uint32_t copy[6];
  std::copy_n(members, count, copy);
  uint32_t wordCount = minWords;
  if (count != 0) wordCount = std::max(wordCount, copy[count - 1] / kWordBits + 1);
  if (wordCount == 0) {
    words_[0] = kListFlag;
    return;
  }
  MakeBits(wordCount);
  uint32_t* bits = Bits();
  std::fill_n(bits, wordCount, 0u);
  for (uint32_t i = 0; i < count; ++i) bits[copy[i] / kWordBits] |= BitOf(copy[i]);
}

// Gives this (holding no heap block) `wordCount` bit words of unspecified contents.
void SmallBitSet::MakeBits(uint32_t wordCount) {
  if (wordCount > kInlineWords) {
    const SmallBitSetWordPool::Block block = SmallBitSetWordPool::Allocate(wordCount);
    SetHeapBlock(block.words, block.capacity);
  }
  words_[0] = wordCount;
}

void SmallBitSet::ResizeWords(uint32_t wordCount) {
  if (IsList()) {
    ToBits(Size(), Members(), wordCount);
    return;
  }
  const uint32_t oldCount = Size();
  if (wordCount == oldCount) return;
  if (wordCount < oldCount) {
    if (OnHeap() && wordCount <= kInlineWords) {
      uint32_t* block = Bits();
      const uint32_t capacity = words_[1];
      uint32_t kept[kInlineWords] = {};
      std::copy_n(block, wordCount, kept);
      SmallBitSetWordPool::Free(block, capacity);
      std::copy_n(kept, kInlineWords, words_ + 1);
    }
    words_[0] = wordCount;
    return;
  }
  if (wordCount <= kInlineWords) {
    std::fill(words_ + 1 + oldCount, words_ + 1 + wordCount, 0u);
    words_[0] = wordCount;
    return;
  }
  if (OnHeap() && words_[1] >= wordCount) {
    std::fill(Bits() + oldCount, Bits() + wordCount, 0u);
    words_[0] = wordCount;
    return;
  }
  uint64_t request = wordCount;
  if (wordCount >= kGeometricGrowthWords)
    request = std::max<uint64_t>(wordCount, uint64_t{oldCount} * 362 / 256);
  const SmallBitSetWordPool::Block block =
      SmallBitSetWordPool::Allocate(static_cast<uint32_t>(std::min<uint64_t>(request, UINT32_MAX)));
  std::copy_n(Bits(), oldCount, block.words);
  std::fill(block.words + oldCount, block.words + wordCount, 0u);
  ReleaseHeap();
  SetHeapBlock(block.words, block.capacity);
  words_[0] = wordCount;
}

// ---- construction and assignment ----

SmallBitSet::SmallBitSet(uint32_t universe, bool full) {
  const uint32_t wordCount = WordsFor(universe);
  MakeBits(wordCount);
  uint32_t* bits = Bits();
  for (uint32_t i = 0; i < wordCount; ++i) bits[i] = full ? FullWord(i, universe) : 0;
}

SmallBitSet SmallBitSet::FromWord(uint32_t universe, uint32_t index, uint32_t word, bool full) {
  assert(index < WordsFor(universe) && "the word lies outside the universe");
  if (!full && std::popcount(word) <= static_cast<int>(kInlineWords)) {
    SmallBitSet set;
    uint32_t count = 0;
    for (uint32_t rest = word; rest != 0; rest &= rest - 1)
      set.words_[1 + count++] = index * kWordBits + std::countr_zero(rest);
    set.words_[0] = kListFlag | count;
    return set;
  }
  SmallBitSet set(universe, full);
  set.Bits()[index] = word;
  return set;
}

SmallBitSet::SmallBitSet(const SmallBitSet& other) {
  if (!other.IsList() && other.Size() == 0) return;  // stays the empty list
  if (!other.OnHeap()) {
    std::copy_n(other.words_, 4, words_);
    return;
  }
  const uint32_t wordCount = other.Size();
  const SmallBitSetWordPool::Block block = SmallBitSetWordPool::Allocate(wordCount);
  std::copy_n(other.Bits(), wordCount, block.words);
  SetHeapBlock(block.words, block.capacity);
  words_[0] = wordCount;
}

SmallBitSet::SmallBitSet(SmallBitSet&& other) noexcept {
  std::copy_n(other.words_, 4, words_);
  other.words_[0] = kListFlag;
}

SmallBitSet& SmallBitSet::operator=(SmallBitSet&& other) noexcept {
  if (this == &other) return *this;
  ReleaseHeap();
  std::copy_n(other.words_, 4, words_);
  other.words_[0] = kListFlag;
  return *this;
}

void SmallBitSet::CopyFrom(const SmallBitSet& other) {
  if (this == &other) return;
  if (!other.OnHeap()) {
    ReleaseHeap();
    std::copy_n(other.words_, 4, words_);
    return;
  }
  const uint32_t wordCount = other.Size();
  if (!OnHeap() || words_[1] < wordCount) {
    const SmallBitSetWordPool::Block block = SmallBitSetWordPool::Allocate(wordCount);
    ReleaseHeap();
    SetHeapBlock(block.words, block.capacity);
  }
  words_[0] = wordCount;
  std::copy_n(other.Bits(), wordCount, Bits());
}

void SmallBitSet::Clear() {
  ReleaseHeap();
  words_[0] = kListFlag;
}

// ---- queries ----

bool SmallBitSet::Contains(uint32_t value) const {
  if (IsList()) return std::find(Members(), Members() + Size(), value) != Members() + Size();
  return value / kWordBits < Size() && (Bits()[value / kWordBits] & BitOf(value)) != 0;
}

bool SmallBitSet::Empty() const {
  if (IsList()) return Size() == 0;
  return std::all_of(Bits(), Bits() + Size(), [](uint32_t word) { return word == 0; });
}

uint32_t SmallBitSet::Count() const {
  if (IsList()) return Size();
  uint32_t count = 0;
  for (uint32_t i = 0; i < Size(); ++i) count += std::popcount(Bits()[i]);
  return count;
}

uint32_t SmallBitSet::UpperBound() const {
  if (IsList()) return Size() == 0 ? 0 : Members()[Size() - 1] + 1;
  for (uint32_t i = Size(); i-- > 0;) {
    if (const uint32_t word = Bits()[i]) return i * kWordBits + kWordBits - std::countl_zero(word);
  }
  return 0;
}

uint32_t SmallBitSet::NextAtOrAfter(uint32_t value) const {
  if (IsList()) {
    const uint32_t* end = Members() + Size();
    const uint32_t* found = std::lower_bound(Members(), end, value);
    return found == end ? kNoMember : *found;
  }
  uint32_t index = value / kWordBits;
  if (index >= Size()) return kNoMember;
  const uint32_t* bits = Bits();
  uint32_t word = bits[index] & ~LowMask(value % kWordBits);
  while (word == 0) {
    if (++index == Size()) return kNoMember;
    word = bits[index];
  }
  return index * kWordBits + std::countr_zero(word);
}

bool SmallBitSet::Disjoint(const SmallBitSet& other) const {
  if (IsList()) {
    return std::none_of(Members(), Members() + Size(),
                        [&](uint32_t member) { return other.Contains(member); });
  }
  if (other.IsList()) return other.Disjoint(*this);
  const uint32_t common = std::min(Size(), other.Size());
  for (uint32_t i = 0; i < common; ++i) {
    if (Bits()[i] & other.Bits()[i]) return false;
  }
  return true;
}

bool SmallBitSet::Equals(const SmallBitSet& other) const {
  if (IsList() && other.IsList())
    return Size() == other.Size() && std::equal(Members(), Members() + Size(), other.Members());
  if (IsList() || other.IsList()) {
    const SmallBitSet& list = IsList() ? *this : other;
    const SmallBitSet& bits = IsList() ? other : *this;
    return bits.Count() == list.Size() &&
           std::all_of(list.Members(), list.Members() + list.Size(),
                       [&](uint32_t member) { return bits.Contains(member); });
  }
  const uint32_t longest = std::max(Size(), other.Size());
  for (uint32_t i = 0; i < longest; ++i) {
    if (WordAt(i) != other.WordAt(i)) return false;
  }
  return true;
}

bool SmallBitSet::Less(const SmallBitSet& other) const {
  if (!IsList() && !other.IsList()) {
    const uint32_t longest = std::max(Size(), other.Size());
    for (uint32_t i = 0; i < longest; ++i) {
      const uint32_t mine = WordAt(i), theirs = other.WordAt(i);
      if (mine == theirs) continue;
      // The sequences agree below `first`, which only one set holds. That set sorts
      // first unless the other one ends there (then the other is a proper prefix).
      const uint32_t bit = std::countr_zero(mine ^ theirs);
      const uint32_t first = i * kWordBits + bit;
      const bool mineHasIt = ((mine >> bit) & 1) != 0;
      const SmallBitSet& lacking = mineHasIt ? other : *this;
      const bool lackingGoesOn = lacking.NextAtOrAfter(first + 1) != kNoMember;
      return mineHasIt == lackingGoesOn;
    }
    return false;
  }
  uint32_t mine = NextAtOrAfter(0), theirs = other.NextAtOrAfter(0);
  while (mine == theirs) {
    if (mine == kNoMember) return false;
    mine = NextAtOrAfter(mine + 1);
    theirs = other.NextAtOrAfter(theirs + 1);
  }
  if (mine == kNoMember) return true;
  if (theirs == kNoMember) return false;
  return mine < theirs;
}

// ---- member operations ----

bool SmallBitSet::Insert(uint32_t value) {
  assert(value != kNoMember && "the no-member value cannot be inserted");
  if (IsList()) {
    const uint32_t count = Size();
    uint32_t* members = Members();
    uint32_t* at = std::lower_bound(members, members + count, value);
    if (at != members + count && *at == value) return false;
    if (count < kInlineWords) {
      std::copy_backward(at, members + count, members + count + 1);
      *at = value;
      words_[0] = kListFlag | (count + 1);
      return true;
    }
    ToBits(count, members, value / kWordBits + 1);
  } else if (value / kWordBits >= Size()) {
    ResizeWords(value / kWordBits + 1);
  }
  uint32_t& word = Bits()[value / kWordBits];
  if (word & BitOf(value)) return false;
  word |= BitOf(value);
  return true;
}

bool SmallBitSet::Erase(uint32_t value) {
  if (IsList()) {
    const uint32_t count = Size();
    uint32_t* members = Members();
    uint32_t* at = std::find(members, members + count, value);
    if (at == members + count) return false;
    std::copy(at + 1, members + count, at);
    words_[0] = kListFlag | (count - 1);
    return true;
  }
  if (value / kWordBits >= Size()) return false;
  uint32_t& word = Bits()[value / kWordBits];
  if (!(word & BitOf(value))) return false;
  word &= ~BitOf(value);
  return true;
}

bool SmallBitSet::Toggle(uint32_t value) {
  if (Erase(value)) return true;
  return Insert(value);
}

void SmallBitSet::Truncate(uint32_t limit) {
  if (IsList()) {
    const uint32_t kept = static_cast<uint32_t>(
        std::lower_bound(Members(), Members() + Size(), limit) - Members());
    words_[0] = kListFlag | kept;
    return;
  }
  const uint64_t keptWords = (uint64_t{limit} + kWordBits) / kWordBits;
  if (Size() > keptWords) ResizeWords(static_cast<uint32_t>(keptWords));
  uint32_t* bits = Bits();
  const uint32_t partial = limit / kWordBits;
  std::fill(bits + std::min(WordsFor(limit), Size()), bits + Size(), 0u);
  if (limit % kWordBits != 0 && partial < Size()) bits[partial] &= LowMask(limit % kWordBits);
}

void SmallBitSet::Fill(uint32_t universe) {
  const uint32_t wordCount = WordsFor(universe);
  if (IsList()) {
    words_[0] = kListFlag;
    ToBits(0, Members(), wordCount);
    if (IsList()) return;
  } else if (Size() < wordCount) {
    ResizeWords(wordCount);
  }
  uint32_t* bits = Bits();
  for (uint32_t i = 0; i < Size(); ++i) bits[i] = FullWord(i, universe);
}

void SmallBitSet::AssignComplement(const SmallBitSet& other, uint32_t universe) {
  SmallBitSet complement(universe, true);
  complement.Subtract(other);
  *this = std::move(complement);
}

template <class Keep>
bool SmallBitSet::FilterList(Keep keep) {
  const uint32_t count = Size();
  uint32_t* members = Members();
  const uint32_t kept = static_cast<uint32_t>(std::remove_if(members, members + count,
                                                             [&](uint32_t m) { return !keep(m); }) -
                                              members);
  words_[0] = kListFlag | kept;
  return kept != count;
}

// ---- set operations ----

bool SmallBitSet::UnionWithChanged(const SmallBitSet& other) {
  if (this == &other) return false;
  if (IsList()) {
    if (other.IsList()) {
      const uint32_t count = Size();
      if (count == 0) {
        CopyFrom(other);
        return other.Size() != 0;
      }
      uint32_t merged[6];
      const uint32_t mergedCount =
          MergeLists(Members(), count, other.Members(), other.Size(), true, merged);
      StoreMembers(merged, mergedCount);
      return mergedCount != count;
    }
    ToBits(Size(), Members(), other.Size());
    if (IsList()) return false;  // both empty
  } else if (other.IsList()) {
    bool changed = false;
    for (uint32_t i = 0; i < other.Size(); ++i) changed |= Insert(other.Members()[i]);
    return changed;
  }
  if (Size() < other.Size()) ResizeWords(other.Size());
  return CombineWords(Bits(), other.Bits(), other.Size(),
                      [](uint32_t a, uint32_t b) { return a | b; });
}

bool SmallBitSet::IntersectWithChanged(const SmallBitSet& other) {
  if (this == &other) return false;
  if (IsList()) return FilterList([&](uint32_t member) { return other.Contains(member); });
  if (other.IsList()) {
    uint32_t kept[kInlineWords];
    uint32_t keptCount = 0;
    for (uint32_t i = 0; i < other.Size(); ++i) {
      if (Contains(other.Members()[i])) kept[keptCount++] = other.Members()[i];
    }
    const bool changed = Count() != keptCount;
    SetList(kept, keptCount);
    return changed;
  }
  const uint32_t common = std::min(Size(), other.Size());
  bool changed = CombineWords(Bits(), other.Bits(), common,
                              [](uint32_t a, uint32_t b) { return a & b; });
  for (uint32_t i = common; i < Size(); ++i) {
    changed |= Bits()[i] != 0;
    Bits()[i] = 0;
  }
  return changed;
}

bool SmallBitSet::SubtractChanged(const SmallBitSet& other) {
  if (this == &other) {
    const bool changed = !Empty();
    Clear();
    return changed;
  }
  if (IsList()) return FilterList([&](uint32_t member) { return !other.Contains(member); });
  if (other.IsList()) {
    bool changed = false;
    for (uint32_t i = 0; i < other.Size(); ++i) changed |= Erase(other.Members()[i]);
    return changed;
  }
  return CombineWords(Bits(), other.Bits(), std::min(Size(), other.Size()),
                      [](uint32_t a, uint32_t b) { return a & ~b; });
}

void SmallBitSet::XorWith(const SmallBitSet& other) {
  if (this == &other) {
    Clear();
    return;
  }
  if (IsList()) {
    if (other.IsList()) {
      uint32_t merged[6];
      StoreMembers(merged, MergeLists(Members(), Size(), other.Members(), other.Size(), false, merged));
      return;
    }
    ToBits(Size(), Members(), other.Size());
    if (IsList()) return;  // both empty
  } else if (other.IsList()) {
    for (uint32_t i = 0; i < other.Size(); ++i) Toggle(other.Members()[i]);
    return;
  }
  if (Size() < other.Size()) ResizeWords(other.Size());
  CombineWords(Bits(), other.Bits(), other.Size(), [](uint32_t a, uint32_t b) { return a ^ b; });
}

SmallBitSet SmallBitSet::Union(const SmallBitSet& a, const SmallBitSet& b) {
  SmallBitSet result(a);
  result.UnionWith(b);
  return result;
}

SmallBitSet SmallBitSet::Difference(const SmallBitSet& a, const SmallBitSet& b) {
  SmallBitSet result(a);
  result.Subtract(b);
  return result;
}

SmallBitSet SmallBitSet::Intersection(const SmallBitSet& a, const SmallBitSet& b) {
  SmallBitSet result(a);
  result.IntersectWith(b);
  return result;
}

SmallBitSet SmallBitSet::SymmetricDifference(const SmallBitSet& a, const SmallBitSet& b) {
  SmallBitSet result(a);
  result.XorWith(b);
  return result;
}
