// The case facts of a switch and the three walks over its cases.
#include "compiler_core/stm8/switch/TtSwitchAnalyzer.h"

#include "compiler_core/codegen/CgRootCvm.h"
#include "compiler_core/codegen/CgSwitchTable.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

// Reduces a switch's cases to values masked to the switch width, finds their extremes in signed
// and unsigned order, and walks them for the generators. The constructor computes both pairs of
// extremes at once; the order flag set later only selects which pair is reported and where a walk
// starts. Walks treat the case list as a ring and count down the cases left, so signed order needs
// no second sorted list. This relies on the cases being listed in ascending unsigned order.
constexpr uint64_t kBias = uint64_t(1) << 63;

// Shifting a 64-bit value by 64 is undefined, so widths from 64 up take the all-ones mask
// directly; 8 bits give 0xFF.
uint64_t MaskOf(uint32_t bits) { return bits >= 64 ? ~uint64_t(0) : ~(~uint64_t(0) << bits); }

}  // namespace

TtSwitchAnalyzer::TtSwitchAnalyzer(const std::vector<Case>& cases, EbkLabel* defaultLabel, uint16_t typeCode,
                                   uint32_t bits)
    : cases_(cases), default_(defaultLabel), typeCode_(typeCode), bits_(bits), mask_(MaskOf(bits)),
      signedMin_(kBias), signedMax_(kBias), unsignedMin_(kBias), unsignedMax_(kBias) {
  if (cases_.empty()) return;
  for (Case& entry : cases_) entry.value &= mask_;
  const auto [low, high] = std::minmax_element(cases_.begin(), cases_.end(),
                                               [](const Case& a, const Case& b) { return a.value < b.value; });
  unsignedMin_ = low->value;
  unsignedMax_ = high->value;
  // Signed order is unsigned order of the sign-extended values with the top bit flipped.
  uint64_t lowest = ~uint64_t(0), highest = 0;
  for (const Case& entry : cases_) {
    uint64_t extended = entry.value;
    // With 8-bit cases 0x01 and 0xFF, 0xFF extends to -1, so the signed extremes are 0xFF and 0x01
    // with a range of 3; in unsigned order the range is 255.
    if (bits_ < 64 && TopBitSet(extended)) extended |= ~uint64_t(0) << (bits_ - 1);
    const uint64_t biased = extended + kBias;
    lowest = std::min(lowest, biased);
    highest = std::max(highest, biased);
  }
  signedMin_ = (lowest - kBias) & mask_;
  signedMax_ = (highest - kBias) & mask_;
}

TtSwitchAnalyzer TtSwitchAnalyzer::OfTable(const BeSwitchTable& table, uint16_t typeCode) {
  std::vector<Case> cases;
  // Each value comes as two 32-bit words, low word first; the constructor cuts it to the type's
  // width.
  for (uint64_t i = 0; i < table.Size(); ++i)
    cases.push_back({table.CaseValueWord(i, 0) | uint64_t(table.CaseValueWord(i, 1)) << 32, table.CaseLabel(i)->Label()});
  EbkLabel* defaultLabel = table.DefaultLabel() ? table.DefaultLabel()->Label() : nullptr;
  return TtSwitchAnalyzer(cases, defaultLabel, typeCode, uint32_t(TcType::BitSize(typeCode)));
}

uint32_t TtSwitchAnalyzer::ContainerWidth() const {
  for (uint32_t width : {8u, 16u, 32u, 64u, 128u})
    if (bits_ <= width) return width;
  FatalGeneralError("Please expand the TtSwitchAnalyzer class to handle 256 bit data types!");
}

void TtSwitchAnalyzer::ReplaceLabels(const std::vector<EbkLabel*>& labels) {
  if (labels.empty()) return;
  for (size_t i = 0; i < cases_.size() && i < labels.size(); ++i) cases_[i].label = labels[i];
  default_ = labels.back();
}

TtSwitchAnalyzer::Iterator TtSwitchAnalyzer::Begin(Style style) const {
  uint32_t start = 0;
  // Negative values have the top bit set and so sit at the tail of the list. For 8-bit cases 1, 5
  // and 0xFE the signed walk starts at index 2 and wraps round to 1 and 5.
  if (signed_)
    for (uint32_t i = 0; i < Count(); ++i)
      if (TopBitSet(cases_[i].value)) {
        start = i;
        break;
      }
  return Iterator(*this, style, start, Count());
}

TtSwitchAnalyzer::Iterator TtSwitchAnalyzer::End(Style style) const { return Iterator(*this, style, 0, 0); }

TtSwitchAnalyzer::Iterator::Iterator(const TtSwitchAnalyzer& analyzer, Style style, uint32_t start, uint32_t remaining)
    : analyzer_(&analyzer), style_(style), position_(start), remaining_(remaining) {
  // An exhausted iterator reads no case, so Begin and End also work on an empty list.
  if (remaining_ == 0) return;
  value_ = analyzer_->cases_[position_].value;
  run_ = RunAt();
}

uint32_t TtSwitchAnalyzer::Iterator::RunAt() const {
  if (style_ != kRange) return 1;
  const auto& cases = analyzer_->cases_;
  const uint32_t count = analyzer_->Count();
  uint32_t run = 1;
  // Neighbours are compared modulo the width, so a signed 8-bit run can pass from 0xFF to 0; the
  // bound on cases left stops it before cases already walked.
  for (uint32_t at = position_; run < remaining_; ++run) {
    const uint32_t next = (at + 1) % count;
    if (cases[next].value != ((cases[at].value + 1) & analyzer_->mask_) || cases[next].label != cases[at].label) break;
    at = next;
  }
  return run;
}

void TtSwitchAnalyzer::Iterator::Advance() {
  if (remaining_ == 0) return;
  const auto& cases = analyzer_->cases_;
  const uint32_t count = analyzer_->Count();
  // Cases 3 and 5 give the values 3, 4 and 5: leaving 3 moves the position to 5, and at 4 the
  // value differs from that case, so Label returns the default.
  if (style_ == kPadded) {
    // A case is consumed when the walk passes its value.
    if (value_ == cases[position_].value) {
      position_ = (position_ + 1) % count;
      --remaining_;
    }
    value_ = (value_ + 1) & analyzer_->mask_;
    return;
  }
  const uint32_t step = style_ == kRange ? run_ : 1;
  position_ = (position_ + step) % count;
  remaining_ -= step;
  if (remaining_ == 0) return;
  value_ = cases[position_].value;
  run_ = RunAt();
}

uint64_t TtSwitchAnalyzer::Iterator::Value() const { return value_; }

EbkLabel* TtSwitchAnalyzer::Iterator::Label() const {
  const Case& current = analyzer_->cases_[position_];
  return style_ == kPadded && value_ != current.value ? analyzer_->default_ : current.label;
}

uint32_t TtSwitchAnalyzer::Iterator::Run() const { return run_; }

bool TtSwitchAnalyzer::Iterator::operator==(const Iterator& other) const {
  if (analyzer_ != other.analyzer_ || style_ != other.style_) return false;
  // Exhausted iterators match whatever their position, because a finished walk need not stop at
  // the position End carries.
  if (remaining_ == 0 || other.remaining_ == 0) return remaining_ == other.remaining_;
  return position_ == other.position_ && remaining_ == other.remaining_ && value_ == other.value_ &&
         run_ == other.run_;
}
