// Context pairs: the def-use questions about one node, built on its two contexts.
#include "compiler_core/lowlevel/ect/tracker/EctContextPair.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainCache.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"

#include <algorithm>
#include <vector>

namespace {

bool IsPhiUser(const EctBlockNode& node) { return node.NodeKind() == EctBlockNode::kPhiHolder; }

// The definitions a chain's value comes from, looking through phis.
void Definitions(EctDUChain& chain, uint32_t resource, EctDUChain::OrderedSet& out) {
  EctPhiNode* phi = chain.AsPhi();
  if (!phi) {
    out.insert(&chain);
    return;
  }
  phi->CollectDefinitions(resource, true, out, false, SmallBitSet());
}

}  // namespace

bool EctNodeOrder::operator()(const EctBlockNode* a, const EctBlockNode* b) const { return EctNodePrecedes(a, b); }

void EctContextPair::Check(const char* where) const {
  if (!node_) MsConsole::Instance().InternalError(where, "Using uninitialized context!");
}

SmallBitSet EctContextPair::Parts(uint32_t resource) const {
  SmallBitSet parts;
  parts.Insert(resource);
  analyzer_->ResourceRules().ExpandVirtuals(parts);
  return parts;
}

EctBlockNode& EctContextPair::Node() const {
  Check("EctContextPair::Node");
  return node_->Owner();
}

bool EctContextPair::HasUniqueDefiner(uint32_t resource, EctBlockNode*& definer) {
  Check("EctContextPair::HasUniqueDefiner");
  definer = nullptr;
  const SmallBitSet parts = Parts(resource);
  input_.PrepareResources(parts);
  for (uint32_t part : parts) {
    EctDUChain* chain = input_.Chain(part);
    if (!chain || chain->AsPhi()) return false;
    definer = chain->Definer();
  }
  return definer != nullptr;
}

bool EctContextPair::HasUniqueNextUser(uint32_t resource, EctBlockNode*& user) {
  Check("EctContextPair::HasUniqueNextUser");
  return UniqueUser(resource, output_, &EctDUChainAnalyzer::HasUniqueNextUser, user);
}

bool EctContextPair::HasUniquePrevUser(uint32_t resource, EctBlockNode*& user) {
  Check("EctContextPair::HasUniquePrevUser");
  return UniqueUser(resource, input_, &EctDUChainAnalyzer::HasUniquePrevUser, user);
}

bool EctContextPair::UniqueUser(uint32_t resource, EctContext& side, UserQuery query, EctBlockNode*& user) {
  user = nullptr;
  const SmallBitSet parts = Parts(resource);
  side.PrepareResources(parts);
  for (uint32_t part : parts) {
    EctBlockNode* found = nullptr;
    EctDUChain* chain = side.Chain(part);
    if (!chain || !(analyzer_->Chains()->*query)(*chain, part, node_->Owner(), found)) return false;
    if (user && found != user) return false;
    user = found;
  }
  return user != nullptr;
}

bool EctContextPair::IsFirstUse(uint32_t resource, EctBlockNode& user) {
  Check("EctContextPair::IsFirstUse");
  for (uint32_t part : Parts(resource)) {
    EctDUChain* chain = node_->DefChain(part);
    if (!chain || !analyzer_->Chains()->IsFirstUse(*chain, part, user)) return false;
  }
  return true;
}

bool EctContextPair::IsSameDefinition(uint32_t resource, EctBlockNode& other) {
  Check("EctContextPair::IsSameDefinition");
  const SmallBitSet parts = Parts(resource);
  input_.PrepareResources(parts);
  for (uint32_t part : parts)
    if (input_.Chain(part) != analyzer_->Chains()->FindChain(other, part)) return false;
  return true;
}

uint32_t EctContextPair::CountReferences(EctDUChain& chain, uint32_t resource) {
  Check("EctContextPair::CountReferences");
  return analyzer_->Chains()->CountReferences(chain, resource);
}

bool EctContextPair::HasSingleUse(uint32_t resource, bool throughPhis) {
  Check("EctContextPair::HasSingleUse");
  EctBlockNode* first = nullptr;
  for (uint32_t part : Parts(resource)) {
    EctDUChain* chain = node_->DefChain(part);
    if (!chain) return false;
    const uint32_t count = throughPhis ? analyzer_->Chains()->CountReferences(*chain, part) : chain->ReferenceCount();
    if (count != 1 || chain->ReferenceCount() == 0) return false;
    if (first && chain->Reference(0) != first) return false;
    first = chain->Reference(0);
  }
  return true;
}

void EctContextPair::CollectAllUsers(EctNodeSet& users, uint32_t resource) {
  Check("EctContextPair::CollectAllUsers");
  users.clear();
  for (uint32_t part : Parts(resource)) {
    EctNodeSet work{&node_->Owner()};
    EctNodeSet visited;
    while (!work.empty()) {
      EctBlockNode* at = *work.begin();
      work.erase(work.begin());
      visited.insert(at);
      EctDUChain* chain = at->DataFlow() ? at->DataFlow()->DefChain(part) : nullptr;
      if (!chain) continue;
      for (EctBlockNode* user : chain->References()) {
        if (!IsPhiUser(*user))
          users.insert(user);
        else if (!visited.count(user))
          work.insert(user);
      }
    }
  }
}

void EctContextPair::CollectAllDefiners(EctNodeSet& definers, uint32_t resource) {
  Check("EctContextPair::CollectAllDefiners");
  definers.clear();
  const SmallBitSet parts = Parts(resource);
  input_.PrepareResources(parts);
  for (uint32_t part : parts) {
    EctDUChain::OrderedSet chains;
    if (EctDUChain* chain = input_.Chain(part)) Definitions(*chain, part, chains);
    for (EctDUChain* chain : chains) definers.insert(chain->Definer());
  }
}

bool EctContextPair::IsRedundant() {
  if (!node_) return false;
  const EctBlockNode& owner = node_->Owner();
  const uint8_t kind = owner.NodeKind();
  if (node_->HasSideEffect() || node_->WritesMemory() || owner.EndsBlock() || owner.IsLabel() ||
      kind == EctBlockNode::kEntry || kind == EctBlockNode::kExit)
    return false;
  SmallBitSet defined = node_->DefSet();
  for (uint32_t resource : SmallBitSet(defined))
    if (output_.IsDead(resource)) defined.Erase(resource);
  if (analyzer_->Level() >= EctDataFlowAnalyzer::kEvaluatedLevel && !defined.Empty()) {
    input_.PrepareResources(defined);
    for (uint32_t resource : SmallBitSet(defined)) {
      const EctDUChain* before = input_.Chain(resource);
      const EctDUChain* after = node_->DefChain(resource);
      if (before && after && !after->PeekValue().IsEmpty() && before->PeekValue().Get() == after->PeekValue().Get())
        defined.Erase(resource);
    }
  }
  return defined.Empty();
}

bool EctContextPair::IsUnchanged(uint32_t resource) {
  if (!node_) return false;
  if (!analyzer_->ResourceRules().IsVirtual(resource) && !node_->DefSet().Contains(resource)) return true;
  return input_.GetValue(resource).Get() == output_.GetValue(resource).Get();
}
