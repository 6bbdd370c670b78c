// The frame builder: stack parameters, reservations, the auto area and the final offsets.
#include "compiler_core/codegen/frame/CgFrameLayout.h"

#include "compiler_core/codegen/BeAutoStorageAllocator.h"
#include "compiler_core/codegen/BeCallingConvention.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/frame/CgAutoLayout.h"
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <string>

CgFrameLayout::CgFrameLayout(CgFunctionInfo& info, bool growsUpwards, int32_t base, bool rebase,
                             BeAutoStorageAllocator* allocator)
    : table_(info.VariableTable()),
      allocator_(allocator ? allocator : table_.GetDefaultFrameAllocator()),
      upwards_(growsUpwards),
      base_(base),
      parametersByTarget_(info.ParametersByTarget()),
      autoLayoutMode_(table_.AutoLayoutMode()),
      forceNewLayout_(info.ForceNewLayout()) {
  storage_.push_back({0, table_.DefaultFrameLocation()});
  PlaceStackParameters(info.ArgumentLayout());
  if (rebase) base_ -= raw_;
}

CgFrameLayout::~CgFrameLayout() = default;

// From the last argument position to the first, so that the first argument ends nearest.
void CgFrameLayout::PlaceStackParameters(const BeArgLayoutConcrete* arguments) {
  argumentPositions_ = arguments ? arguments->Count() : 0;
  for (uint32_t position = argumentPositions_; position-- > 0;) {
    const uint32_t index = arguments->ArgumentAt(position);
    uint32_t slotSize = 0, offsetInSlot = 0;
    if (!arguments->Argument(index).OnStack(slotSize, offsetInSlot) || index >= table_.ParameterCount()) continue;
    const CgVariableTab::Parameter& parameter = table_.ParameterAt(index);
    CgVariableLocation* location = parameter.location;
    if (!location || (location->Allocator() && location->Allocator() != allocator_)) continue;
    const int32_t at = Reserve(slotSize);
    storage_.push_back({int32_t(parameter.adjustment + offsetInSlot) + at, location});
  }
}

int32_t CgFrameLayout::Reserve(uint32_t n) {
  if (upwards_) {
    const int32_t at = raw_;
    raw_ += int32_t(n);
    return at;
  }
  raw_ -= int32_t(n);
  return raw_;
}

void CgFrameLayout::Adjust(int32_t n) { raw_ += upwards_ ? n : -n; }

void CgFrameLayout::Allocate(uint32_t n) {
  if (n == 0) return;
  unused_.push_back({Reserve(n), n});
}

uint32_t CgFrameLayout::PaddingFor(uint32_t alignment) const {
  const int64_t magnitude = std::abs(int64_t(raw_) + base_);
  return uint32_t(CgAlignUp(magnitude, alignment) - magnitude);
}

uint32_t CgFrameLayout::Align(uint32_t alignment) {
  const int64_t used = CurrentOffset();
  const uint32_t padding = uint32_t(CgAlignUp(used, alignment) - used);
  Allocate(padding);
  return padding;
}

bool CgFrameLayout::IsPartner(const CgVariableLocation& location) const {
  for (uint32_t i = 0; i < table_.ParameterCount(); ++i)
    if (table_.ParameterAt(i).partner == &location) return true;
  return false;
}

CgVariableLocation* CgFrameLayout::PartnerEntry(const CgVariableLocation* entry) const {
  return entry && IsPartner(*entry) ? const_cast<CgVariableLocation*>(entry) : nullptr;
}

bool CgFrameLayout::NextFrameParameter(BeParameterCursor& cursor) {
  if (!parametersByTarget_) return false;
  for (uint32_t i = cursor.next; i < table_.ParameterCount(); ++i) {
    const CgVariableTab::Parameter& parameter = table_.ParameterAt(i);
    if (!parameter.partner || parameter.partner->Allocator() != allocator_) continue;
    cursor = {i + 1, parameter.location, parameter.partner};
    return true;
  }
  return false;
}

void CgFrameLayout::Place(CgVariableLocation* entry, uint32_t size, int32_t offsetInSlot) {
  CgVariableLocation* partner = PartnerEntry(entry);
  const int32_t at = Reserve(size);
  storage_.push_back({at + offsetInSlot, partner});
}

void CgFrameLayout::VisitFrameVariables(VarProcessor& visitor) const {
  const CgVariableLocation* frame = table_.DefaultFrameLocation();
  for (uint32_t i = 0; i < table_.LocationCount(); ++i) {
    CgVariableLocation* location = table_.Location(i);
    if (!location || location == frame || !location->Allocator() || !location->Allocator()->IsFrameAllocator())
      continue;
    if (location->IsParameter() || location->Representative()) continue;
    if (parametersByTarget_ && IsPartner(*location)) continue;
    const bool mayShare = autoLayoutMode_ > 1 || !location->Symbol() || CgSymbolPermitsSharing(location->Symbol());
    if (mayShare && !location->HasRealUse()) continue;
    visitor.Visit(*location);
  }
}

namespace {

class FindRestrictedVar final : public CgFrameLayout::VarProcessor {
 public:
  void Visit(CgVariableLocation& location) override {
    CgOffsetRestriction restriction;
    found = found || location.OffsetRestriction(restriction);
  }
  bool found = false;
};

// Adds every visited variable; one aligned more strictly than the stack is reported and keeps
// its own alignment.
class SendToLayout final : public CgFrameLayout::VarProcessor {
 public:
  SendToLayout(CgAutoLayout& layout, uint32_t maxAlignment) : layout_(layout), maxAlignment_(maxAlignment) {}
  void Visit(CgVariableLocation& location) override {
    layout_.Add(location);
    if (location.Alignment() <= maxAlignment_) return;
    const DiSourceRange range = location.Symbol() ? location.Symbol()->Position() : DiSourceRange();
    MsConsole::Instance().ReportStrings(MsConsole::Level(3), kBeAutoAlignment, range, std::to_string(maxAlignment_),
                                        "");
  }

 private:
  CgAutoLayout& layout_;
  uint32_t maxAlignment_;
};

}  // namespace

std::unique_ptr<CgAutoLayout> CgFrameLayout::CreateAutoLayout(uint32_t maxAlignment, int32_t start,
                                                              int32_t densePlacement) const {
  FindRestrictedVar restricted;
  if (!forceNewLayout_) VisitFrameVariables(restricted);
  std::unique_ptr<CgAutoLayout> layout =
      CgMakeAutoLayout(forceNewLayout_ || restricted.found, upwards_ ? start : 0, autoLayoutMode_);
  SendToLayout send(*layout, maxAlignment);
  VisitFrameVariables(send);
  layout->Layout(upwards_ ? densePlacement == 1 : densePlacement == 0);
  return layout;
}

// The far end of the area is aligned: to the stack alignment upwards, downwards also to the
// largest alignment inside the area.
uint32_t CgFrameLayout::AutoAreaExtent(const CgAutoLayout& layout, uint32_t maxAlignment, int32_t start) const {
  const int64_t size = layout.AreaSize();
  if (upwards_) return uint32_t(CgAlignUp(start + size, maxAlignment) - start);
  const uint32_t alignment = std::max(maxAlignment, layout.MaxAlignment());
  return uint32_t(CgAlignUp(size - start, alignment) + start);
}

uint32_t CgFrameLayout::LayoutAutos(uint32_t maxAlignment, int32_t densePlacement) {
  const int32_t start = AbsoluteOffset();
  autos_ = CreateAutoLayout(maxAlignment, start, densePlacement);
  const uint32_t size = autos_->AreaSize();
  const uint32_t extent = AutoAreaExtent(*autos_, maxAlignment, start);
  const uint32_t padding = extent - size;
  if (!upwards_) Allocate(padding);
  autoAreaOffset_ = Reserve(size);
  std::vector<UnusedRange> holes = autos_->Holes();
  if (!upwards_) std::reverse(holes.begin(), holes.end());
  for (UnusedRange hole : holes) unused_.push_back({hole.offset + autoAreaOffset_, hole.size});
  if (upwards_) Allocate(padding);
  return extent;
}

uint32_t CgFrameLayout::AutoAreaSize(uint32_t maxAlignment, int32_t start, int32_t densePlacement) {
  const std::unique_ptr<CgAutoLayout> layout = CreateAutoLayout(maxAlignment, start, densePlacement);
  return AutoAreaExtent(*layout, maxAlignment, start);
}

// A stack parameter that no allocator took gets its offsets from this layout's allocator.
void CgFrameLayout::ComputeOffsets() {
  if (framePointerOffset_ == INT32_MAX) FatalGeneralError("CgFrameLayout::ComputeOffsets - frame pointer offset not set");
  if (cfaOffset_ == INT32_MAX) FatalGeneralError("CgFrameLayout::ComputeOffsets - CFA offset not set");
  for (const FrameStorageItem& item : storage_) {
    if (!item.location) continue;
    BeAutoStorageAllocator* owner = item.location->Allocator() ? item.location->Allocator() : allocator_;
    owner->SetFrameOffsets(*item.location, item.offset - framePointerOffset_, item.offset - cfaOffset_);
  }
  if (autos_) autos_->ComputeOffsets(autoAreaOffset_ - framePointerOffset_, autoAreaOffset_ - cfaOffset_);
  for (UnusedRange& range : unused_) range.offset -= framePointerOffset_;
}

BeFrameLayout* CgMakeFrameLayout(CgFunctionInfo& info, bool growsUpwards, int32_t base, bool rebase,
                                 BeAutoStorageAllocator* allocator) {
  return new CgFrameLayout(info, growsUpwards, base, rebase, allocator);
}
