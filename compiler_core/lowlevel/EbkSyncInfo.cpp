// Sync information: made from the debug steps of a point, copied for a copied sync node,
// filled with variable locations and overlay gates, and handed to the debug writer.
#include "compiler_core/lowlevel/EbkSyncInfo.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/lowlevel/BeStack.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"

namespace {

// A statement continues as a continuation of it, a call point as a copy of it; other steps
// do not continue.
const DiSourceStep* ContinuationOf(const DiSourceStep* step) {
  if (!step) return nullptr;
  if (const DiStatement* statement = step->AsStatement()) return MakeContinuation(statement);
  if (const DiCallPoint* call = step->AsCallPoint()) return CloneCallPoint(call);
  return nullptr;
}

}  // namespace

EbkSyncInfo* EbkSyncInfo::New(const std::vector<const DiStep*>& steps) {
  auto* info = new EbkSyncInfo;
  const DiSourceStep* last = nullptr;
  for (auto step = steps.rbegin(); step != steps.rend() && !last; ++step) {
    const DiSourceStep* source = *step ? (*step)->AsSourceStep() : nullptr;
    if (source && (source->AsStatement() || source->AsCallPoint())) last = source;
  }
  info->continuations_.push_back(ContinuationOf(last));
  return info;
}

EbkSyncInfo* EbkSyncInfo::Copy() const {
  auto* copy = new EbkSyncInfo;
  for (const DiSourceStep* step : continuations_)
    if (const DiSourceStep* continuation = ContinuationOf(step)) copy->continuations_.push_back(continuation);
  copy->variables_ = variables_;
  copy->outline_ = outline_;
  copy->gates_ = gates_;
  return copy;
}

void EbkSyncInfo::TakeContinuations(EbkSyncInfo& other) {
  continuations_.insert(continuations_.end(), other.continuations_.begin(), other.continuations_.end());
  other.continuations_.clear();
}

EbkVariableLocationEntry& EbkSyncInfo::EntryFor(const DiVariable* variable, int32_t part) {
  for (EbkVariableLocationEntry& entry : variables_)
    if (entry.variable == variable && entry.part == part) {
      entry = EbkVariableLocationEntry{};
      entry.variable = variable;
      entry.part = part;
      return entry;
    }
  variables_.push_back({});
  variables_.back().variable = variable;
  variables_.back().part = part;
  return variables_.back();
}

void EbkSyncInfo::SetUnavailable(const DiVariable* variable, int32_t part) {
  EntryFor(variable, part).kind = EbkVariableLocationEntry::kUnavailable;
}

void EbkSyncInfo::SetOwnLocation(const DiVariable* variable, int32_t part) {
  EntryFor(variable, part).kind = EbkVariableLocationEntry::kOwnLocation;
}

void EbkSyncInfo::SetLocation(const DiVariable* variable, int32_t part, const OgLocationExprRef& location) {
  EbkVariableLocationEntry& entry = EntryFor(variable, part);
  entry.kind = EbkVariableLocationEntry::kExplicit;
  entry.location = location;
}

void EbkSyncInfo::SetFrameSlot(const DiVariable* variable, int32_t part, const BeStackKey* stackKey,
                               int32_t endOffset, uint32_t size) {
  EbkVariableLocationEntry& entry = EntryFor(variable, part);
  entry.kind = EbkVariableLocationEntry::kFrameSlot;
  entry.stackKey = stackKey;
  entry.endOffset = endOffset;
  entry.size = size;
}

void EbkSyncInfo::AddOverlayGate(uint32_t gate, int32_t outline, uint32_t second) {
  if (gates_.empty())
    outline_ = outline;
  else if (outline != outline_)
    FatalGeneralError("Combinding debug info from different source outlines.");
  gates_.push_back(new DiSourceOverlayGate(gate, second));
}

DiSourceRange LastSourcePosition(const EbkSyncInfo& info) {
  for (auto step = info.Continuations().rbegin(); step != info.Continuations().rend(); ++step)
    if (*step && (*step)->AsStatement()) return (*step)->AsStatement()->SourceRange();
  return {};
}

void WriteSyncInfo(const EbkSyncInfo& info, const PaSymbol* function, EbkSyncDebugWriter& writer,
                   const BeStackKey* defaultStackKey, int32_t outline, const EbkGraphDebugContext& context) {
  for (const DiSourceStep* step : info.Continuations()) writer.Step(step, outline);
  for (const DiSourceOverlayGate* gate : info.Gates()) writer.Gate(*gate, outline);
  for (const EbkVariableLocationEntry& entry : info.Variables()) {
    EbkSyncLocation location;
    switch (entry.kind) {
      case EbkVariableLocationEntry::kOwnLocation: location.kind = EbkSyncLocation::kOwnStorage; break;
      case EbkVariableLocationEntry::kFrameSlot: {
        const BeStackKey* key = entry.stackKey ? entry.stackKey : defaultStackKey;
        if (!key) break;
        const uint32_t size = context.ConvertByteCount(entry.size);
        const int32_t offset =
            context.OffsetsFromSlotEnd()
                ? static_cast<int32_t>(context.ConvertByteCount(static_cast<uint32_t>(entry.endOffset)))
                : static_cast<int32_t>(context.ConvertByteCount(static_cast<uint32_t>(entry.endOffset) - entry.size) +
                                       size);
        location = {EbkSyncLocation::kFrame, function, key, offset, {}};
        writer.FrameSlot(*key, size);
        break;
      }
      case EbkVariableLocationEntry::kExplicit:
        location.kind = EbkSyncLocation::kExpression;
        location.expression = entry.location;
        break;
      case EbkVariableLocationEntry::kUnavailable: break;
    }
    writer.Variable(entry.variable, entry.part, location, outline);
  }
}
