// Def-use chains and phi nodes: references, their transfers between chains, operands.
#include "compiler_core/lowlevel/ect/tracker/EctDUChain.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/ect/tracker/EctBasicBlock.h"
#include "compiler_core/lowlevel/ect/tracker/EctDUChainAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctDataFlowNode.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"

#include <algorithm>

namespace {

uint64_t& ChainSerial() {
  static uint64_t serial = 0;
  return serial;
}

class AllReferences final : public EctDUChain::Predicate {
public:
  bool Test(const EctBlockNode&) const override { return true; }
};

}  // namespace

bool EctNodePrecedes(const EctBlockNode* a, const EctBlockNode* b) {
  if (!a) return false;
  if (!b) return true;
  if (a->Block() == b->Block()) return a->Position() < b->Position();
  return a->Block()->Number() < b->Block()->Number();
}

EctDUChain::EctDUChain(EctBlockNode* definer) : definer_(definer), serial_(++ChainSerial()) {}

EctDUChain::~EctDUChain() = default;

bool EctDUChain::HasReference(const EctBlockNode& node) const {
  return std::find(references_.begin(), references_.end(), &node) != references_.end();
}

bool EctDUChain::AddReference(EctBlockNode& node, uint32_t r) {
  if (HasReference(node)) return false;
  references_.push_back(&node);
  if (!node.IsLabel())
    if (EctDataFlowNode* data = node.DataFlow()) data->SetUseChain(r, this);
  return true;
}

void EctDUChain::RemReference(EctBlockNode& node, uint32_t r) {
  auto at = std::find(references_.begin(), references_.end(), &node);
  if (at == references_.end())
    MsConsole::Instance().InternalError("EctDUChain::RemReference", "Given node is not a reference to this chain");
  references_.erase(at);
  if (!node.IsLabel())
    if (EctDataFlowNode* data = node.DataFlow()) data->SetUseChain(r, nullptr);
}

bool EctDUChain::RedirectReference(EctBlockNode& node, EctDUChain& target, uint32_t r) {
  if (&target == this) return false;
  if (node.NodeKind() == EctBlockNode::kPhiHolder)
    if (EctPhiNode* phi =
            node.DataFlow() && node.DataFlow()->DefChain(r) ? node.DataFlow()->DefChain(r)->AsPhi() : nullptr) {
      phi->RemoveOperand(*this);
      phi->AddOperand(target);
    }
  return target.AddReference(node, r);
}

bool EctDUChain::MoveReference(EctBlockNode& node, EctDUChain& target, uint32_t r) {
  if (&target == this || !HasReference(node)) return false;
  const bool added = RedirectReference(node, target, r);
  references_.erase(std::find(references_.begin(), references_.end(), &node));
  return added;
}

void EctDUChain::TransferReferences(const Predicate& predicate, EctDUChain& target, uint32_t r,
                                    EctDUChainAnalyzer& analyzer) {
  if (&target == this || references_.empty()) return;
  size_t kept = 0;
  for (size_t read = 0; read < references_.size(); ++read) {
    if (read != kept) std::swap(references_[read], references_[kept]);
    EctBlockNode& node = *references_[kept];
    if (!predicate.Test(node)) {
      ++kept;
      continue;
    }
    if (RedirectReference(node, target, r)) {
      analyzer.TellAdded(r, target, node);
      analyzer.TellMoved(node, *this, target);
    }
  }
  // The accepted ones stand at the tail; the last goes first.
  while (references_.size() > kept) {
    EctBlockNode& node = *references_.back();
    references_.pop_back();
    // A redirected user reads the target now; only the others lose the entry.
    if (!node.IsLabel())
      if (EctDataFlowNode* data = node.DataFlow(); data && data->UseChain(r) == this) data->SetUseChain(r, nullptr);
    analyzer.TellRemoved(r, *this, node);
  }
}

void EctDUChain::TransferAllReferences(EctDUChain& target, uint32_t r, EctDUChainAnalyzer& analyzer) {
  TransferReferences(AllReferences(), target, r, analyzer);
}

EctValueNumberRef EctDUChain::GetValue() const {
  if (value_.IsEmpty()) MsConsole::Instance().InternalError("EctDUChain::GetValue", "Reading from unevaluated chain!");
  return value_;
}

bool EctPhiNode::HasOperand(const EctDUChain& chain) const {
  return std::find(operands_.begin(), operands_.end(), &chain) != operands_.end();
}

bool EctPhiNode::AddOperand(EctDUChain& chain) {
  if (HasOperand(chain)) return false;
  operands_.push_back(&chain);
  return true;
}

bool EctPhiNode::RemoveOperand(EctDUChain& chain) {
  auto at = std::find(operands_.begin(), operands_.end(), &chain);
  if (at != operands_.end()) operands_.erase(at);
  return operands_.size() == 1;
}

void EctPhiNode::CollectDefinitions(uint32_t r, bool follow, OrderedSet& out, bool restrict,
                                    const SmallBitSet& blocks) const {
  if (!follow) {
    out.insert(operands_.begin(), operands_.end());
    return;
  }
  SmallBitSet sources;
  for (const EctDUChain* operand : operands_) sources.Insert(operand->Definer()->Block()->Number());
  SmallBitSet visited;
  visited.Insert(Definer()->Block()->Number());
  SmallBitSet work = sources;
  SmallBitSet done;
  EctFlowGraph& graph = Definer()->Block()->Graph();
  for (;;) {
    SmallBitSet found;
    for (uint32_t number : work) {
      done.Insert(number);
      if (visited.Contains(number) || (restrict && !blocks.Contains(number))) continue;
      const EctDataFlowBlock* data = EctDUChainAnalyzer::BlockData(graph, number);
      EctDUChain* defined = data ? data->DefinedChain(r) : nullptr;
      if (EctPhiNode* phi = defined ? defined->AsPhi() : nullptr) {
        visited.Insert(number);
        for (const EctDUChain* operand : phi->operands_) found.Insert(operand->Definer()->Block()->Number());
      }
    }
    work = SmallBitSet::Difference(found, done);
    if (!sources.UnionWithChanged(found)) break;
  }
  for (uint32_t number : sources) {
    const EctDataFlowBlock* data = EctDUChainAnalyzer::BlockData(graph, number);
    EctDUChain* defined = data ? data->DefinedChain(r) : nullptr;
    if (!defined) continue;
    if (!defined->AsPhi() || !visited.Contains(number)) out.insert(defined);
  }
}
