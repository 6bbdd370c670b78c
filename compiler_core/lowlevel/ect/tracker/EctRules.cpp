// The defaults of the rule interfaces and the resource and memory registrations.
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"
#include "compiler_core/lowlevel/ect/tracker/EctMembers.h"
#include "compiler_core/lowlevel/EbkNode.h"
#include "compiler_core/lowlevel/ect/EctFrameAliasHelper.h"

#include <string>

bool EctFlowRules::MayReturn(const EbkNode&) const {
  MsConsole::Instance().InternalError("EctFlowRules::MayReturn", "Must implement MayExitFunction");
  return false;
}

bool EctFlowRules::IsSwitch(const EbkNode& node) { return node.AsSwitchNode() || node.AsExceptionSwitchNode(); }

uint32_t EctFlowRules::SwitchFlowCount(const EbkNode& node) { return EctEbkInterface::SwitchCaseCount(node); }

EbkLabel* EctFlowRules::SwitchFlow(const EbkNode& node, uint32_t index) {
  return EctEbkInterface::SwitchCase(node, index);
}

bool EctInstrRules::DefaultHasSideEffect(const EctBlockNode* node) {
  const uint8_t kind = node ? node->NodeKind() : uint8_t(EctBlockNode::kIllegal);
  return kind != EctBlockNode::kInstruction && kind != EctBlockNode::kLabel && kind != EctBlockNode::kPhiHolder;
}

bool EctInstrRules::DefaultReadsMemory(const EctBlockNode& node) { return node.NodeKind() == EctBlockNode::kExit; }

bool EctInstrRules::DefaultWritesMemory(const EctBlockNode& node) {
  return node.NodeKind() == EctBlockNode::kEntry || node.NodeKind() == EctBlockNode::kUnreachable;
}

namespace {

// The address without its constant offsets, which `offset` collects.
EctValueNumberRef StripOffsets(EctValueNumberRef address, EctValueNumberRef* offset = nullptr) {
  while ((address.IsOperator(EctValueNumber::kAdd) || address.IsOperator(EctValueNumber::kSub)) &&
         address.SecondOperand().IsConstant()) {
    if (offset)
      *offset = address.IsOperator(EctValueNumber::kAdd) ? *offset + address.SecondOperand()
                                                         : *offset - address.SecondOperand();
    address = address.FirstOperand();
  }
  return address;
}

}  // namespace

const EctFrameAliasHelper* EctMemoryRules::AreaOf(uint32_t space, const EctValueNumberRef& base) const {
  for (const EctFrameAliasHelper* area : areas_)
    if (area->Space() == space && area->Base().SameValue(base)) return area;
  return nullptr;
}

bool EctMemoryRules::IsUnknownBase(uint32_t space, const EctValueNumberRef& base) const {
  if (AreaOf(space, StripOffsets(base))) return false;
  PaLocation location = PaLocation::MakeDefault();
  EctValueNumberRef offset;
  return !base.IsLocation() && !base.SplitLocation(location, offset);
}

bool EctMemoryRules::IsFrameBase(uint32_t space, const EctValueNumberRef& base) const {
  return AreaOf(space, StripOffsets(base)) != nullptr;
}

bool EctMemoryRules::IsPrivate(uint32_t space, const EctValueNumberRef& address, int32_t width) const {
  EctValueNumberRef offset = EctValueNumberRef::FromConstant(0);
  const EctFrameAliasHelper* area = AreaOf(space, StripOffsets(address, &offset));
  if (!area) return false;
  return !area->MayBeAliased(offset.Cast(64, uint32_t(width), true));
}

void EctMemoryRules::AddSpace(uint32_t space, uint8_t byteOrder, int32_t addressWidth) {
  spaces_[space] = {byteOrder, addressWidth};
  order_.push_back(space);
}

bool EctMemoryRules::LookUpSpace(uint32_t space, uint8_t& byteOrder, int32_t& addressWidth) const {
  auto found = spaces_.find(space);
  if (found == spaces_.end()) return false;
  byteOrder = found->second.byteOrder;
  addressWidth = found->second.addressWidth;
  return true;
}

uint32_t EctMemoryRules::HighestSpace() const { return spaces_.empty() ? 0 : spaces_.rbegin()->first; }

void EctMemoryRules::AddArea(EctFrameAliasHelper* area) {
  if (area) areas_.push_back(area);
}

EctResourceRules::EctResourceRules(uint32_t concreteCount, uint32_t defaultWidth)
    : concreteCount_(concreteCount), widths_(concreteCount + 1, defaultWidth) {}

uint32_t EctResourceRules::ResourceWidth(uint32_t resource) const {
  return resource < widths_.size() ? widths_[resource] : 0;
}

void EctResourceRules::SetWidth(uint32_t resource, uint32_t width) {
  if (resource >= widths_.size()) widths_.resize(resource + 1, 0);
  widths_[resource] = width;
}

const EctVirtualResource* EctResourceRules::GetVirtualResource(uint32_t resource) const {
  const EctVirtualResource* definition = resource < definitions_.size() ? definitions_[resource].get() : nullptr;
  if (!definition)
    MsConsole::Instance().InternalError("EctRules::GetVirtualResource",
                                        "Uninitialized virtual resource: " + std::to_string(resource));
  return definition;
}

void EctResourceRules::CheckVirtualNumber(uint32_t resource) const {
  if (resource < concreteCount_)
    MsConsole::Instance().InternalError("EctResourceRules::AddAlias", "Adding a virtual resource in the concrete range!");
}

void EctResourceRules::AddAlias(uint32_t resource, uint32_t part) { AddAlias(resource, std::vector<int32_t>{int32_t(part)}); }

void EctResourceRules::AddAlias(uint32_t resource, uint32_t high, uint32_t low) {
  AddAlias(resource, std::vector<int32_t>{int32_t(low), int32_t(high)});
}

void EctResourceRules::AddAlias(uint32_t resource, const std::vector<int32_t>& parts) {
  CheckVirtualNumber(resource);
  auto definition = std::make_unique<EctVirtualResource>();
  for (int32_t part : parts) {
    if (part < 0) definition->AddGap(uint32_t(-part));
    else definition->AddPart(part, ResourceWidth(uint32_t(part)));
  }
  AddVirtualResource(resource, std::move(definition));
}

void EctResourceRules::AddVirtualResource(uint32_t resource, std::unique_ptr<EctVirtualResource> definition) {
  if (resource >= definitions_.size()) definitions_.resize(resource + 1);
  virtuals_.Insert(resource);
  const uint32_t width = definition->TotalSize();
  definitions_[resource] = std::move(definition);
  SetWidth(resource, width);
  FlattenVirtuals();
}

void EctResourceRules::AppendFlat(EctVirtualResource& into, uint32_t resource, uint32_t depth) const {
  const EctVirtualResource& definition = *definitions_[resource];
  for (uint32_t index = 0; index < definition.PartCount(); ++index) {
    int part = -1;
    uint32_t size = 0;
    if (!definition.GetPart(index, part, size)) into.AddGap(size);
    else if (IsVirtual(uint32_t(part)) && definitions_[part] && depth < definitions_.size())
      AppendFlat(into, uint32_t(part), depth + 1);
    else
      into.AddPart(part, size);
  }
}

void EctResourceRules::FlattenVirtuals() {
  EctForEachMember(virtuals_, [this](uint32_t resource) {
    const EctVirtualResource& definition = *definitions_[resource];
    bool nested = false;
    for (uint32_t index = 0; index < definition.PartCount(); ++index) {
      int part = -1;
      uint32_t size = 0;
      if (definition.GetPart(index, part, size) && IsVirtual(uint32_t(part))) nested = true;
    }
    if (!nested) return;
    auto flat = std::make_unique<EctVirtualResource>();
    AppendFlat(*flat, resource, 0);
    definitions_[resource] = std::move(flat);
  });
}

void EctResourceRules::ExpandVirtuals(SmallBitSet& set) const {
  SmallBitSet work = SmallBitSet::Intersection(set, virtuals_);
  while (!work.Empty()) {
    const SmallBitSet round = work;
    work.Clear();
    EctForEachMember(round, [&](uint32_t resource) {
      set.Erase(resource);
      const EctVirtualResource& definition = *definitions_[resource];
      for (uint32_t index = 0; index < definition.PartCount(); ++index) {
        int part = -1;
        uint32_t size = 0;
        if (!definition.GetPart(index, part, size)) continue;
        set.Insert(uint32_t(part));
        if (IsVirtual(uint32_t(part))) work.Insert(uint32_t(part));
      }
    });
  }
}
