// Step accessors, orders and header accessors of statement information.
#include "compiler_core/output/statementinfo/OgStatementInfo.h"

#include "compiler_core/diag/FatalGeneralError.h"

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

bool IsKnownKind(std::int32_t kind) { return kind >= 0 && kind < OgStatementInfo::Step::KindCount; }

}  // namespace

PaSymbol* OgStatementInfo::Step::CalledSymbol() const {
  const bool call = kind_ == DirectCall || kind_ == InlinedCall || kind_ == VirtualCall;
  return call ? static_cast<PaSymbol*>(const_cast<void*>(payload_)) : nullptr;
}

PaType* OgStatementInfo::Step::CalledType() const {
  const bool call = kind_ == IndirectCall || kind_ == PmfCall;
  return call ? static_cast<PaType*>(const_cast<void*>(payload_)) : nullptr;
}

const OgStatementInfo::OverlayGateRecord* OgStatementInfo::Step::OverlayGate() const {
  return kind_ == SourceOverlayGate ? static_cast<const OverlayGateRecord*>(payload_) : nullptr;
}

std::int32_t OgStatementInfo::Step::OverlayGateIndex() const {
  const OverlayGateRecord* gate = OverlayGate();
  return gate ? gate->overlayIndex : -1;
}

bool OgStatementInfo::Step::IsStatementPoint() const {
  if (!IsKnownKind(kind_) || kKinds[kind_].statementPoint == StatementPoint::Invalid)
    FatalGeneralError("Unknown OgStatementInfo step kind");
  return kKinds[kind_].statementPoint == StatementPoint::Yes;
}

const char* OgStatementInfo::Step::KindText(std::int32_t kind) { return IsKnownKind(kind) ? kKinds[kind].text : nullptr; }

bool OgStatementInfo::StepRangeLess::operator()(const DiSourceRange& a, const DiSourceRange& b) const {
  if (Less(a.Start(), b.Start())) return true;
  return a.Start() == b.Start() && Less(a.End(), b.End());
}

OgStatementInfo::OgStatementInfo(const Header& header) : shared_(new Shared) { shared_->header = header; }

void OgStatementInfo::AddStep(const Step& step, std::uint32_t offset) {
  const std::size_t number = shared_->entries.size();
  shared_->entries.push_back({step, offset});
  auto index = [&](const DiSourceRange& range) {
    if (!range.IsEmpty()) shared_->ranges.emplace(range, number);
  };
  index(step.Range());
  if (const std::vector<DiSourceRange>* more = step.MoreRanges())
    for (const DiSourceRange& range : *more) index(range);
}

PaSymbol* OgStatementInfo::FunctionFace() const {
  if (!Function()) return nullptr;
  // The symbol answers this through a virtual operation of its own; until the front-end
  // adapter's symbol class exists there is nothing to ask.
  FatalGeneralError("OgStatementInfo::FunctionFace needs the function face of PaSymbol, which is not available");
}
