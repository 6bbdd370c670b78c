// Break conditions of the debug module. Conditions come in groups of the same test with
// three access kinds (write, read, read or write), in the order of the control values.
#include "platform/vendordebug/VdComparator.h"

#include "driver/sim/core/TdState.h"
#include "platform/vendordebug/GdiRecords.h"

#include <iterator>

namespace vendordebug {

namespace {

// Conditions 1 to 22 by their control values; 0 is off, and the last value selects none.
constexpr int kComparatorConditions = static_cast<int>(std::size(gdi::kControlValues)) - 1;

// Access index of a condition of a group starting at `base`: 0 write, 1 read, 2 either.
bool ComparatorAccessMatches(int kind, int base, bool read) {
  switch (kind - base) {
    case 0: return !read;
    case 1: return read;
    default: return true;
  }
}

bool InGroup(int kind, int base) { return kind >= base && kind <= base + 2; }

}  // namespace

bool VdComparator::SetControl(uint32_t control) {
  for (int kind = 0; kind < kComparatorConditions; ++kind) {
    if (gdi::kControlValues[kind] == control) {
      control_ = control;
      kind_ = kind;
      dataBreak_ = false;
      previousFetch_ = ~0u;
      return true;
    }
  }
  return false;
}

bool VdComparator::HasDataBreakpoints() const {
  return observer_ || InGroup(kind_, 1) || InGroup(kind_, 5) || InGroup(kind_, 9) || InGroup(kind_, 13) ||
         InGroup(kind_, 16) || kind_ >= 19;
}

void VdComparator::Break(const char* text) { breakText_ = text; }

bool VdComparator::CheckFetch(uint32_t pc) {
  spBefore_ = state_->SP();
  const uint32_t previous = previousFetch_;
  previousFetch_ = pc;
  bool hit = false;
  switch (kind_) {
    case 4: hit = bk1_ <= pc && pc <= bk2_; break;
    case 8: hit = pc <= bk1_ || pc >= bk2_; break;
    case 12: hit = previous == bk1_ && pc == bk2_; break;
    case 16: case 17: case 18: case 19: hit = pc == (kind_ == 19 ? bk2_ : bk1_); break;
    default: break;
  }
  if (hit) Break("Break on opcode fetch");
  return hit;
}

bool VdComparator::TakeDataBreak() {
  const bool hit = dataBreak_;
  dataBreak_ = false;
  return hit;
}

bool VdComparator::DataMatches(uint64_t first, uint64_t last, bool read) const {
  auto holds = [&](uint64_t address) { return first <= address && address <= last; };
  if (InGroup(kind_, 1)) {
    if (!ComparatorAccessMatches(kind_, 1, read) || !holds(bk1_)) return false;
    uint8_t value = 0;
    state_->MemoryAsIs().Read(bk1_, 1, &value, false);
    return value == (bk2_ & 0xFF);
  }
  if (InGroup(kind_, 5)) return ComparatorAccessMatches(kind_, 5, read) && first <= bk2_ && last >= bk1_;
  if (InGroup(kind_, 9)) return ComparatorAccessMatches(kind_, 9, read) && (first <= bk1_ || last >= bk2_);
  if (InGroup(kind_, 13)) return ComparatorAccessMatches(kind_, 13, read) && (holds(bk1_) || holds(bk2_));
  if (InGroup(kind_, 16)) return ComparatorAccessMatches(kind_, 16, read) && holds(bk2_);
  if (InGroup(kind_, 20)) return ComparatorAccessMatches(kind_, 20, read) && holds(bk2_);
  return false;
}

// A stack write is one of the bytes an instruction or an interrupt entry pushes: at most
// nine below the stack pointer the instruction started with.
bool VdComparator::StackWriteMatches(uint64_t first, uint64_t last, bool read) const {
  if (read || kind_ < 19) return false;
  const uint64_t top = spBefore_;
  return first <= top && last + 9 > top && first <= bk1_;
}

void VdComparator::Access(const TdLocation& location, uint32_t bits, bool read) {
  const uint32_t bytes = bits <= 8 ? 1 : (bits + 7) / 8;
  if (observer_) observer_(location.address, bytes, read);
  const uint64_t first = location.address;
  const uint64_t last = first + bytes - 1;
  if (StackWriteMatches(first, last, read)) {
    dataBreak_ = true;
    Break("Break on stack write");
  } else if (DataMatches(first, last, read)) {
    dataBreak_ = true;
    Break("Break on data access");
  }
}

}  // namespace vendordebug
