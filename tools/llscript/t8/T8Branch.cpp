// T8 branches and calls to labels: their spans and reach, how each span is written, the
// inverted condition and the comparison of two branches.
#include "tools/llscript/t8/T8InstrClasses.h"

#include "compiler_core/lowlevel/EbkLabel.h"

#include <utility>

namespace {

// Each condition with the one that tests the opposite.
constexpr std::pair<const char*, const char*> kConditions[] = {
    {"EQ", "NE"}, {"NE", "EQ"}, {"C", "NC"}, {"NC", "C"}, {"MI", "PL"}, {"PL", "MI"}, {"V", "NV"}, {"NV", "V"},
    {"SGE", "SLT"}, {"SLT", "SGE"}, {"SGT", "SLE"}, {"SLE", "SGT"}, {"UGT", "ULE"}, {"ULE", "UGT"},
    {"ULT", "UGE"}, {"UGE", "ULT"},
};

constexpr int32_t kShortReach = 127;
constexpr int32_t kShortReachBack = -128;

}  // namespace

std::string T8InvertedCondition(const std::string& condition) {
  for (const auto& [name, inverse] : kConditions)
    if (condition == name) return inverse;
  return "";
}

std::string T8Branch::Mnemonic() const {
  switch (kind_) {
    case kJump: return "JRA";
    case kConditional: return "JR" + condition_;
    case kCall: return "CALLR";
  }
  return "";
}

bool T8Branch::Equals(const EbkInstruction& other) const {
  const auto* branch = dynamic_cast<const T8Branch*>(&other);
  return branch && branch->kind_ == kind_ && branch->condition_ == condition_ &&
         branch->destination_ == destination_;
}

// A forward distance counts from the branch's end, a backward one from its start; the short
// form reaches -128..127 from its end, the long forms every address.
bool T8Branch::IsOutOfRange(int32_t distance, uint32_t span) const {
  if (span != ShortestSpan()) return false;
  if (distance > 0) return distance > kShortReach;
  return distance - static_cast<int32_t>(span) < kShortReachBack;
}

bool T8Branch::IsSameKindOfBranch(const EbkInstruction& other) const {
  const auto* branch = dynamic_cast<const T8Branch*>(&other);
  return branch && branch->kind_ == kind_ && branch->condition_ == condition_;
}

EbkInstruction* T8Branch::InvertCondition() const {
  if (kind_ != kConditional) return nullptr;
  return new T8Branch(kConditional, T8InvertedCondition(condition_), destination_);
}

std::string T8Branch::Text() const { return T8Line(Mnemonic(), T8LabelText(destination_)); }

std::vector<T8Instr::Line> T8Branch::LinesAt(uint32_t span, const EbkGraph* graph) const {
  const std::string target = destination_->LabelName(graph);
  if (span == ShortestSpan()) return {{T8Line(Mnemonic(), target), span}};
  switch (kind_) {
    case kJump: return {{T8Line("JP", target), 3}};
    case kCall: return {{T8Line("CALL", target), 3}};
    case kConditional: return {{T8Line("JR" + T8InvertedCondition(condition_), "$+5"), 2}, {T8Line("JP", target), 3}};
  }
  return {};
}
