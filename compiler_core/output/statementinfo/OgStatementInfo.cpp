// Statement information: steps and their copies, indexing, and the queries by address and
// by source position.
#include "compiler_core/output/statementinfo/OgStatementInfo.h"

#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>

namespace {

enum class StatementPoint { Yes, No, Invalid };

struct KindInfo {
  const char* text;
  StatementPoint statementPoint;
};

constexpr KindInfo kKinds[] = {
#define OG_STEP_KIND(enumerator, text, statementPoint) {text, StatementPoint::statementPoint},
#include "compiler_core/output/statementinfo/OgStatementStepKinds.def"
#undef OG_STEP_KIND
};

using Step = OgStatementInfo::Step;

bool IsKnownKind(std::int32_t kind) { return kind >= 0 && kind < Step::KindCount; }
bool HasTarget(std::int32_t kind) { return kind >= Step::DirectCall && kind <= Step::PmfCall; }

constexpr const char* kSource = "ToolUtil/KobinStatementInfo/OgStatementInfo";

}  // namespace

Step::Step(std::int32_t kind, const DiSourceRange& range, const void* target,
           std::shared_ptr<const std::vector<DiSourceRange>> moreRanges)
    : kind_(kind), range_(range), moreRanges_(std::move(moreRanges)), target_(HasTarget(kind) ? target : nullptr) {
  if (moreRanges_ && moreRanges_->empty()) moreRanges_.reset();
}

Step::Step(std::int32_t kind, const std::vector<DiSourceRange>& ranges, const void* target)
    : Step(kind, ranges.empty() ? DiSourceRange() : ranges.front(), target,
           ranges.size() < 2 ? nullptr
                             : std::make_shared<const std::vector<DiSourceRange>>(ranges.begin() + 1, ranges.end())) {}

Step::Step(const KbLabel& gate, std::int32_t overlayIndex) : Step(SourceOverlayGate, DiSourceRange()) {
  gate_ = OverlayGateRecord{gate, overlayIndex};
}

Step::Step(const Step& other)
    : kind_(other.kind_), range_(other.range_), moreRanges_(other.moreRanges_),
      target_(HasTarget(other.kind_) ? other.target_ : nullptr),
      gate_(other.kind_ == SourceOverlayGate ? other.gate_ : std::nullopt) {}

Step& Step::operator=(Step other) {
  std::swap(kind_, other.kind_);
  std::swap(range_, other.range_);
  std::swap(moreRanges_, other.moreRanges_);
  std::swap(target_, other.target_);
  std::swap(gate_, other.gate_);
  return *this;
}

std::uint32_t Step::RangeCount() const {
  return (range_.IsEmpty() ? 0 : 1) + (moreRanges_ ? static_cast<std::uint32_t>(moreRanges_->size()) : 0);
}

DiSourceRange Step::Range(std::uint32_t index) const {
  if (!range_.IsEmpty()) {
    if (index == 0) return range_;
    --index;
  }
  return moreRanges_ && index < moreRanges_->size() ? (*moreRanges_)[index] : DiSourceRange();
}

PaSymbol* Step::Callee() const {
  const bool call = kind_ == DirectCall || kind_ == InlinedCall || kind_ == VirtualCall;
  return call ? static_cast<PaSymbol*>(const_cast<void*>(target_)) : nullptr;
}

PaType* Step::CalleeType() const {
  const bool call = kind_ == IndirectCall || kind_ == PmfCall;
  return call ? static_cast<PaType*>(const_cast<void*>(target_)) : nullptr;
}

std::optional<KbLabel> Step::GateLabel() const {
  if (gate_) return gate_->label;
  return std::nullopt;
}

std::int32_t Step::GateOverlay() const { return gate_ ? gate_->overlayIndex : -1; }

bool Step::IsStatement() const {
  if (!IsKnownKind(kind_) || kKinds[kind_].statementPoint == StatementPoint::Invalid)
    FatalGeneralError("Unknown OgStatementInfo step kind");
  return kKinds[kind_].statementPoint == StatementPoint::Yes;
}

const char* Step::KindText(std::int32_t kind) { return IsKnownKind(kind) ? kKinds[kind].text : nullptr; }

bool OgStatementInfo::StepRangeLess::operator()(const DiSourceRange& a, const DiSourceRange& b) const {
  if (Less(a.Start(), b.Start())) return true;
  return a.Start() == b.Start() && Less(a.End(), b.End());
}

OgStatementInfo OgStatementInfo::Create(std::uint32_t codeSize, std::uint32_t codeFactor, PaSymbol* function,
                                        bool inlined, bool primary, std::int32_t overlayIndex) {
  if (codeFactor == 0) FatalGeneralError("OgStatementInfo: code factor 0");
  GeRcPtr<Shared> shared(new Shared);
  shared->codeSize = codeSize;
  shared->codeFactor = codeFactor;
  shared->function = function;
  shared->inlined = inlined;
  shared->primary = primary;
  shared->overlayIndex = overlayIndex;
  return OgStatementInfo(std::move(shared));
}

OgStatementInfo OgStatementInfo::Clone() const { return OgStatementInfo(GeRcPtr<Shared>(new Shared(*shared_))); }

void OgStatementInfo::Index(const DiSourceRange& range, std::size_t step) {
  shared_->ranges.emplace(range, step);
  if (range.Start() != DiSourcePosition::None() && Less(range.Start(), shared_->start)) shared_->start = range.Start();
  if (Less(shared_->end, range.End())) shared_->end = range.End();
}

std::size_t OgStatementInfo::AddStep(std::uint32_t address, const Step& step) {
  std::vector<Entry>& entries = shared_->entries;
  if (!entries.empty() && address < entries.back().offset)
    FatalGeneralErrorF("OgStatementInfo::AddStep: address %lu below the previous step's %lu",
                       static_cast<unsigned long>(address), static_cast<unsigned long>(entries.back().offset));
  const std::size_t index = entries.size();
  entries.push_back({step, address});
  for (std::uint32_t i = 0; i < step.RangeCount(); ++i)
    if (const DiSourceRange range = step.Range(i); !range.IsEmpty()) Index(range, index);
  return index;
}

std::vector<std::int32_t> OgStatementInfo::Successors(std::int32_t index) const {
  std::vector<std::int32_t> result;
  for (auto pair = shared_->successors.lower_bound({index, INT32_MIN});
       pair != shared_->successors.end() && pair->first == index; ++pair)
    result.push_back(pair->second);
  return result;
}

std::size_t OgStatementInfo::StepAt(std::uint32_t address) const {
  const std::vector<Entry>& entries = shared_->entries;
  if (entries.empty()) FatalGeneralErrorF("%s, line %d: %s", kSource, 519, "No step points available");
  auto after = std::upper_bound(entries.begin(), entries.end(), address,
                                [](std::uint32_t at, const Entry& entry) { return at < entry.offset; });
  return after == entries.begin() ? 0 : static_cast<std::size_t>(after - entries.begin()) - 1;
}

std::size_t OgStatementInfo::StatementAt(std::uint32_t address) const {
  std::size_t index = StepAt(address);
  for (; index != 0; --index)
    if (shared_->entries[index].step.IsStatement()) return index;
  if (!shared_->entries[0].step.IsStatement())
    FatalGeneralErrorF("%s, line %d: %s", kSource, 539, "First step point is not a statement");
  return 0;
}

std::set<std::size_t> OgStatementInfo::StepsAt(const DiSourcePosition& position) const {
  // Ranges that start at or before the position come first in the index; among them those
  // that end at or after it cover it.
  std::set<std::size_t> result;
  for (const auto& [range, step] : shared_->ranges) {
    if (Less(position, range.Start())) break;
    if (!Less(range.End(), position)) result.insert(step);
  }
  return result;
}

void OgStatementInfo::TransformLabels(KbLabel::Transformer& transformer) {
  if (shared_->IsShared()) FatalGeneralError("OgStatementInfo::TransformLabels: the information is shared");
  for (Entry& entry : shared_->entries)
    if (std::optional<KbLabel> gate = entry.step.GateLabel())
      entry.step = Step(transformer.Transform(*gate), entry.step.GateOverlay());
}
