// The value locator: the resources that hold a value before a node, found through the node's
// input cache; and the context pair's search that makes it.
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainCache.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/util/FatalGeneralError.h"

class EctValueLocatorImpl final : public GeRcObjectShare, public EctPooledObject<EctValueLocatorImpl, 127> {
public:
  EctValueLocatorImpl(EctDataFlowAnalyzer& analyzer, EctBlockNode& node, const EctValueNumberRef& value,
                      EctDUChainCacheConcrete& cache)
      : rules_(analyzer.ResourceRules()), analyzer_(analyzer), node_(node), value_(value), cache_(cache) {
    cache_.AddRef();
  }
  ~EctValueLocatorImpl() override { cache_.Release(); }

  // What the resource holds before the node; an unknown where nothing is known.
  EctValueNumberRef Read(uint32_t resource) {
    const uint32_t width = rules_.ResourceWidth(resource);
    if (analyzer_.Level() < EctDataFlowAnalyzer::kEvaluatedLevel) return EctValueNumberRef::MakeUnknown(width);
    if (rules_.IsVirtual(resource))
      return EctAssembleParts(*rules_.GetVirtualResource(resource), [this](uint32_t part) { return Read(part); });
    const EctDUChain* chain = cache_.Chain(resource);
    return chain && !chain->PeekValue().IsEmpty() ? chain->PeekValue() : EctValueNumberRef::MakeUnknown(width);
  }
  // The chains of the resource's parts before the node.
  std::vector<EctDUChain*> Chains(uint32_t resource) {
    SmallBitSet parts;
    parts.Insert(resource);
    rules_.ExpandVirtuals(parts);
    std::vector<EctDUChain*> chains;
    for (uint32_t part : parts) chains.push_back(cache_.Chain(part));
    return chains;
  }

  EctResourceRules& rules_;
  EctDataFlowAnalyzer& analyzer_;
  EctBlockNode& node_;
  EctValueNumberRef value_;
  SmallBitSet found_;
  SmallBitSet unique_;
  EctDUChainCacheConcrete& cache_;
};

EctValueLocator::EctValueLocator(EctValueLocatorImpl* impl) : impl_(impl) {
  if (impl_) impl_->AddRef();
}

EctValueLocator::EctValueLocator(const EctValueLocator& other) : EctValueLocator(other.impl_) {}

EctValueLocator& EctValueLocator::operator=(const EctValueLocator& other) {
  if (other.impl_) other.impl_->AddRef();
  if (impl_) impl_->Release();
  impl_ = other.impl_;
  return *this;
}

EctValueLocator::~EctValueLocator() {
  if (impl_) impl_->Release();
}

EctValueLocatorImpl& EctValueLocator::Checked(const char* where) const {
  if (!impl_) FatalGeneralErrorF("%s - Uninitialized object", where);
  return *impl_;
}

EctValueNumberRef EctValueLocator::Value() const { return Checked("EctValueLocator::Value").value_; }

EctBlockNode* EctValueLocator::Node() const { return &Checked("EctValueLocator::Node").node_; }

const SmallBitSet& EctValueLocator::Found() const { return Checked("EctValueLocator::Node").found_; }

bool EctValueLocator::IsUnique(uint32_t resource, EctBlockNode*& definer) const {
  EctValueLocatorImpl& impl = Checked("EctValueLocator::Node");
  const std::vector<EctDUChain*> chains = impl.Chains(resource);
  definer = !chains.empty() && chains.front() ? chains.front()->Definer() : nullptr;
  return impl.unique_.Contains(resource);
}

bool EctValueLocator::AnyResourceFound() const { return !Checked("EctValueLocator::AnyResourceFound").found_.Empty(); }

bool EctValueLocator::IsDominatingDefiner(uint32_t resource, EctBlockNode& node) const {
  EctValueLocatorImpl& impl = Checked("EctValueLocator::IsDominatingDefiner");
  EctDUChain::OrderedSet definitions;
  for (EctDUChain* chain : impl.Chains(resource)) {
    if (!chain) return false;
    if (EctPhiNode* phi = chain->AsPhi())
      phi->CollectDefinitions(resource, true, definitions, false, SmallBitSet());
    else
      definitions.insert(chain);
  }
  EctFlowGraphAnalyzer& analyzer = impl.analyzer_.FlowAnalyzer();
  for (const EctDUChain* chain : definitions) {
    const EctBlockNode& definer = *chain->Definer();
    const bool before = definer.Block() == node.Block() ? definer.Position() < node.Position()
                                                        : analyzer.Dominates(*definer.Block(), *node.Block());
    if (!before) return false;
  }
  return true;
}

EctValueLocator EctContextPair::FindValue(const EctValueNumberRef& value, const SmallBitSet& resources) {
  Check("EctContextPair::FindValue");
  EctDUChainCacheConcrete& cache = input_.Cache();
  auto* impl = new EctValueLocatorImpl(*analyzer_, node_->Owner(), value, cache);
  EctValueLocator locator(impl);
  if (analyzer_->Level() < EctDataFlowAnalyzer::kEvaluatedLevel) return locator;
  SmallBitSet working = resources;
  analyzer_->ResourceRules().ExpandVirtuals(working);
  cache.LookUp(working);
  for (uint32_t resource : resources) {
    if (impl->Read(resource).Get() != value.Get()) continue;
    impl->found_.Insert(resource);
    // One definition: a chain that is no phi result, or parts all defined by one node.
    const std::vector<EctDUChain*> chains = impl->Chains(resource);
    bool unique = chains.front() != nullptr;
    for (EctDUChain* chain : chains) unique = unique && chain && chain->Definer() == chains.front()->Definer();
    if (!analyzer_->ResourceRules().IsVirtual(resource)) unique = unique && !chains.front()->AsPhi();
    if (unique) impl->unique_.Insert(resource);
  }
  return locator;
}
