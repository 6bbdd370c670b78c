// Contexts: reading and writing resource values through the chains at one node.
#include "compiler_core/lowlevel/ect/tracker/EctContext.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainCache.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctDeadCode.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctMemoryTracker.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/util/FatalGeneralError.h"

namespace {

EctValueNumberRef Constant(uint64_t value) { return EctValueNumberRef::FromConstant(value); }

}  // namespace

EctResourceRules& EctContextBase::Rules() const { return analyzer_->ResourceRules(); }

EctValueNumberRef EctContextBase::Fit(uint32_t resource, const EctValueNumberRef& value) const {
  const uint32_t width = Rules().ResourceWidth(resource);
  return value.LowBits(width) & EctValueNumberRef::LowMask(width);
}

EctValueNumberRef EctContextBase::GetValue(uint32_t resource) {
  if (!node_) MsConsole::Instance().InternalError("EctContextBase::GetValue", "Reading from an uninitialized context!");
  if (!Rules().IsVirtual(resource)) return GetConcrete(resource);
  return Assemble(resource);
}

EctValueNumberRef EctAssembleParts(const EctVirtualResource& definition,
                                   const std::function<EctValueNumberRef(uint32_t part)>& read) {
  const uint32_t total = definition.TotalSize();
  EctValueNumberRef result = Constant(0);
  uint64_t gaps = 0;
  uint32_t offset = 0;
  for (uint32_t index = 0; index < definition.PartCount(); ++index) {
    int part = 0;
    uint32_t size = 0;
    if (definition.GetPart(index, part, size)) {
      result = result | (read(uint32_t(part)).Cast(total, size, false) << Constant(offset));
    } else {
      for (uint32_t bit = offset; bit < offset + size && bit < 64; ++bit) gaps |= uint64_t(1) << bit;
    }
    offset += size;
  }
  if (gaps) result |= EctValueNumberRef::MakeUnknown(total) & Constant(gaps);
  return result;
}

EctValueNumberRef EctContextBase::Assemble(uint32_t resource) {
  return EctAssembleParts(*Rules().GetVirtualResource(resource), [this](uint32_t part) { return GetValue(part); });
}

void EctContextBase::SetValue(uint32_t resource, const EctValueNumberRef& value) {
  if (!node_) return;
  if (!Rules().IsVirtual(resource)) return SetConcrete(resource, value);
  const EctVirtualResource& definition = *Rules().GetVirtualResource(resource);
  uint32_t offset = 0;
  for (uint32_t index = 0; index < definition.PartCount(); ++index) {
    int part = 0;
    uint32_t size = 0;
    if (definition.GetPart(index, part, size))
      SetValue(uint32_t(part), (value >> Constant(offset)).LowBits(size) &
                                   EctValueNumberRef::LowMask(Rules().ResourceWidth(uint32_t(part))));
    offset += size;
  }
}

EctValueNumberRef EctContextBase::ValueOf(EctDUChain& chain, uint32_t resource, const char* where) const {
  if (chain.PeekValue().IsEmpty()) {
    if (analyzer_->Level() >= EctDataFlowAnalyzer::kEvaluatedLevel)
      MsConsole::Instance().InternalError(where, "Reading from unevaluated resource!");
    chain.SetValue(EctValueNumberRef::MakeUnknown(Rules().ResourceWidth(resource)));
  }
  return chain.GetValue();
}

EctValueNumberRef EctContextBase::GetConcrete(uint32_t resource) {
  EctDUChain* chain = node_->UseSet().Contains(resource) ? node_->UseChain(resource) : nullptr;
  if (!chain) MsConsole::Instance().InternalError("EctContextBase::GetValue", "Illegal read from context!");
  return ValueOf(*chain, resource, "EctContextBase::GetValue");
}

void EctContextBase::SetConcrete(uint32_t resource, const EctValueNumberRef& value) {
  EctDUChain* chain = node_->DefSet().Contains(resource) ? node_->DefChain(resource) : nullptr;
  if (!chain) MsConsole::Instance().InternalError("EctContextBase::SetValue", "Illegal write to context!");
  const EctValueNumberRef stored = Fit(resource, value);
  // Value numbers are canonical: the same number is the same value.
  if (chain->PeekValue().Get() == stored.Get()) return;
  chain->SetValue(stored);
  analyzer_->Chains()->NotifyValueChanged(*chain);
}

namespace {

// Below level 4, and in a space without a graph, there is no memory node: reads go to the
// plugged memory, which stops.
EctMemoryInterface* NodeMemory(const EctDataFlowNode& node, uint32_t space) {
  if (EctMemoryInterface* memory = node.MemoryNode(space)) return memory;
  return &EctPluggedMemory::Default();
}

}  // namespace

EctMemoryInterface* EctInputContext::Memory(uint32_t space) {
  if (!node_) return &EctPluggedMemory::Default();
  if (node_->ReadsMemory()) return NodeMemory(*node_, space);
  FatalGeneralErrorF("Illegal memory access from input context!");
}

EctMemoryInterface* EctOutputContext::Memory(uint32_t space) {
  if (!node_) return &EctPluggedMemory::Default();
  if (node_->ReadsMemory() || node_->WritesMemory()) return NodeMemory(*node_, space);
  FatalGeneralErrorF("Illegal memory access from output context!");
}

EctValueNumberRef EctOutputContext::GetConcrete(uint32_t resource) {
  EctDUChain* chain = node_->DefSet().Contains(resource) ? node_->DefChain(resource) : nullptr;
  if (!chain) MsConsole::Instance().InternalError("EctOutputContext::GetValue", "Illegal read from context!");
  return chain->PeekValue();
}

EctContext::EctContext(const EctContext& other) : EctInputContext(other), before_(other.before_), cache_(other.cache_) {
  if (cache_) cache_->AddRef();
}

EctContext& EctContext::operator=(const EctContext& other) {
  if (this == &other) return *this;
  if (other.cache_) other.cache_->AddRef();
  if (cache_) cache_->Release();
  analyzer_ = other.analyzer_;
  node_ = other.node_;
  before_ = other.before_;
  cache_ = other.cache_;
  return *this;
}

EctContext::~EctContext() {
  if (cache_) cache_->Release();
}

EctDUChainCacheConcrete& EctContext::Cache() {
  if (!cache_) {
    cache_ = new EctDUChainCacheConcrete(*analyzer_, *node_, !before_);
    cache_->AddRef();
  }
  return *cache_;
}

EctDUChain* EctContext::Chain(uint32_t resource) {
  if (cache_) return cache_->Chain(resource);
  EctDUChain* chain = before_ ? nullptr : node_->DefChain(resource);
  if (!chain) chain = node_->UseChain(resource);
  return chain ? chain : Cache().Chain(resource);
}

void EctContext::PrepareResources(const SmallBitSet& set) {
  SmallBitSet held = node_->UseSet();
  if (!before_) held.UnionWith(node_->DefSet());
  held.IntersectWith(set);
  if (!(held == set)) Cache().LookUp(SmallBitSet::Difference(set, held));
}

EctValueNumberRef EctContext::GetValue(uint32_t resource) {
  if (Rules().IsVirtual(resource)) {
    SmallBitSet parts;
    parts.Insert(resource);
    Rules().ExpandVirtuals(parts);
    PrepareResources(parts);
    return Assemble(resource);
  }
  return ValueOf(*Chain(resource), resource, "EctContext::GetValue");
}

EctMemoryInterface* EctContext::Memory(uint32_t space) {
  if (!node_) return &EctPluggedMemory::Default();
  if (!before_)
    if (EctMemoryInterface* memory = node_->MemoryNode(space)) return memory;
  EctMemoryTracker* tracker = analyzer_ ? analyzer_->MemoryTracker() : nullptr;
  if (!tracker) return &EctPluggedMemory::Default();
  return tracker->FindNode(space, *node_, before_);
}

bool EctContext::IsDead(uint32_t resource) {
  if (!node_) return false;
  if (Rules().IsVirtual(resource)) {
    SmallBitSet parts;
    parts.Insert(resource);
    return AreAllDead(parts);
  }
  EctDeadCode* deadCode = analyzer_->DeadCode();
  return deadCode && analyzer_->Level() >= 3 && deadCode->ChainDead(node_->Owner(), *Chain(resource), resource);
}

bool EctContext::AreAllDead(const SmallBitSet& resources) {
  if (!node_) return false;
  SmallBitSet concrete = resources;
  Rules().ExpandVirtuals(concrete);
  PrepareResources(concrete);
  for (uint32_t resource : concrete)
    if (!IsDead(resource)) return false;
  return true;
}

bool EctContext::IsNodeRemovable() const { return node_ && analyzer_->DeadCode() && analyzer_->IsDead(node_->Owner()); }

bool EctContext::KeepLive(SmallBitSet& resources) {
  if (!node_) return !resources.Empty();
  bool anyVirtual = false;
  for (uint32_t resource : resources) anyVirtual = anyVirtual || Rules().IsVirtual(resource);
  if (!anyVirtual) PrepareResources(resources);
  for (uint32_t resource : SmallBitSet(resources))
    if (IsDead(resource)) resources.Erase(resource);
  return !resources.Empty();
}

EctValueNumberRef EctOutputFiller::Value(uint32_t resource) {
  EctDataFlowNode* node = output_.Node();
  if (!node) return EctValueNumberRef::MakeUnknown(rules_.ResourceWidth(resource));
  auto filled = [&](uint32_t part) {
    const EctDUChain* chain = node->DefChain(part);
    const EctValueNumberRef value = chain ? chain->PeekValue() : EctValueNumberRef();
    return !value.IsEmpty() && !value.IsTop();
  };
  if (!rules_.IsVirtual(resource)) {
    if (!filled(resource)) return SetUnknown(resource);
    return node->DefChain(resource)->PeekValue();
  }
  const EctVirtualResource& definition = *rules_.GetVirtualResource(resource);
  const uint32_t total = definition.TotalSize();
  EctValueNumberRef result = EctValueNumberRef::FromConstant(0);
  EctValueNumberRef unknown;
  uint32_t offset = 0;
  for (uint32_t index = 0; index < definition.PartCount(); ++index) {
    int part = 0;
    uint32_t size = 0;
    const bool real = definition.GetPart(index, part, size);
    const EctValueNumberRef shift = EctValueNumberRef::FromConstant(offset);
    offset += size;
    if (!real) continue;
    EctValueNumberRef value;
    if (filled(uint32_t(part))) {
      value = node->DefChain(uint32_t(part))->PeekValue();
    } else {
      if (unknown.IsEmpty()) unknown = EctValueNumberRef::MakeUnknown(total);
      const EctValueNumberRef field = unknown >> shift;
      output_.SetValue(uint32_t(part), field);
      value = field.LowBits(size);
    }
    result = result | (value.Cast(total, size, false) << shift);
  }
  return result;
}

EctValueNumberRef EctOutputFiller::SetUnknown(uint32_t resource) {
  EctValueNumberRef value = EctValueNumberRef::MakeUnknown(rules_.ResourceWidth(resource));
  output_.SetValue(resource, value);
  return value;
}

void EctOutputFiller::SetAllUnknown() {
  if (EctDataFlowNode* node = output_.Node())
    for (uint32_t resource : SmallBitSet(node->DefSet())) SetUnknown(resource);
}
