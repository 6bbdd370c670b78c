// The prologue copies of parameters into their variables: dropped when the variable has no
// other use, folded into a single load in the function's top loop level, otherwise moved to
// the dominator of the uses, or in front of the outermost loop they lie in.
#include "compiler_core/codegen/forest/CgForestRewrites.h"
#include "compiler_core/codegen/forest/CgParameterCopy.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgFunctionInfo.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/codegen/forest/CgTransformSet.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <algorithm>
#include <vector>

namespace {

CgVarCvm* VariableNode(CgCvm* node) { return node && node->Kind() == 43 ? node->AsVar() : nullptr; }

// The variable's storage becomes its parameter's.
void MergeIntoParameter(CgVariableTab& table, const ParameterCopy& copy) {
  CgVariableLocation* destination = copy.destination->VariableLocation();
  CgVariableLocation* master = table.Master(*destination);
  destination->MergeInto(master ? master : copy.parameter->VariableLocation());
}

bool OnlyUsedBy(const CgVariableLocation& location, const CgRootCvm* root) {
  return std::all_of(location.Users().begin(), location.Users().end(),
                     [root](CgCvm* user) { return user->RawRoot() == root; });
}

// The loop around the block that lies directly inside `level` (the block's own loop when that
// is directly inside it).
CgLoop* OutermostBelow(CgLoop* loop, int32_t level) {
  while (loop->ParentLoop() && loop->ParentLoop()->Depth() > level) loop = loop->ParentLoop();
  return loop;
}

// A block in front of the loop's header that every entry from outside goes through.
CgBasicBlock* MakePreheader(CgCvmForest& forest, CgLoop& loop) {
  CgFlowGraph& blocks = forest.Blocks();
  CgBasicBlock* header = loop.Header();
  CgLabelCvm* headerLabel = header->FirstLabel();
  if (!headerLabel) FatalGeneralError("Parameter init tree broken");
  CgBasicBlock* before = nullptr;
  for (CgBasicBlock* block = blocks.StartBlock(); block && block != header; block = block->Next()) before = block;
  CgBasicBlock* preheader = before ? blocks.InsertBlockAfter(before) : nullptr;
  if (!preheader) FatalGeneralError("Parameter init tree broken");
  CgCvmMaker& maker = forest.Maker();
  CgLabelCvm* label = blocks.MakeLabel(maker, 0);
  preheader->Append(label);
  blocks.AppendGoto(preheader, maker, headerLabel);
  for (CgBasicBlock* predecessor : std::vector<CgBasicBlock*>(header->Predecessors())) {
    if (predecessor == preheader || (predecessor->Loop() && loop.Contains(predecessor->Loop()))) continue;
    for (CgRootCvm* root = predecessor->LastRoot(); root; root = root->PreviousRoot()) {
      const int32_t kind = root->Kind();
      if (kind != 6 && kind != 7 && kind != 8 && kind != 93 && kind != 9 && kind != 94) break;
      root->RetargetLabel(headerLabel, label);
    }
    if (predecessor->FallThrough() == header) predecessor->SetFallThrough(preheader);
  }
  return preheader;
}

// Where the moved copy goes in the block: before its first use there; else before a trailing
// conditional jump, else at the block's start (after its label).
void InsertCopy(CgBasicBlock& block, CgRootCvm* copy, const CgFlowGraph::Uses& uses) {
  for (CgRootCvm* root = block.FirstRoot(); root; root = root->NextRoot())
    for (const auto& [use, useBlock] : uses.inCommonBlock)
      if (use == root) return block.InsertBefore(root, copy);
  CgRootCvm* last = block.LastRoot();
  if (last && (last->Kind() == 7 || last->Kind() == 8 || last->Kind() == 93)) return block.InsertBefore(last, copy);
  CgRootCvm* first = block.FirstRoot();
  if (first && first->AsLabel()) return block.InsertAfter(first, copy);
  if (first) return block.InsertBefore(first, copy);
  block.Append(copy);
}

bool InRegister(const ParameterCopy& copy) { return copy.parameter->VariableLocation()->IsInRegister(); }

// A copy that moves nothing: its variable was merged into the parameter, or the register
// parameter it reads arrives where no evaluation needs a register.
bool CopiesInPlace(const ParameterCopy& copy) {
  return InRegister(copy) || copy.destination->VariableLocation()->Representative() != nullptr;
}

// A parameter arriving in a register is a vertex of that one register's class from the entry
// until it is read, and the colouring cannot give two live values one such register: any
// evaluation between the entry and the read may want the register (an argument, a library
// routine, a result). So it is read in place only when nothing but other parameters' copies
// in place comes before its read, and its root evaluates only leaves beside the read's path.
bool ReadBeforeAnyEvaluation(const CgBasicBlock& first, CgCvm& use) {
  CgRootCvm* useRoot = use.RawRoot();
  if (!useRoot || useRoot->Block() != &first) return false;
  for (CgRootCvm* root = first.FirstRoot(); root != useRoot; root = root->NextRoot()) {
    if (!root) return false;
    ParameterCopy copy;
    if (CgIsParameterCopy(root, copy) ? !CopiesInPlace(copy) : root->Op1() != nullptr) return false;
  }
  for (CgCvm* node = &use; node != useRoot; node = node->Parent()) {
    CgCvm* parent = node->Parent();
    if (!parent) return false;
    CgCvm* sibling = parent->Op1() == node ? parent->Op2() : parent->Op1();
    if (sibling && sibling->Op1()) return false;
  }
  return true;
}

// An assembler statement that reads the variable as a memory operand (the load of a kept
// operand) needs the variable's own slot: a register parameter has none.
bool ReadInMemoryByAsm(const CgCvm& use) {
  const CgCvm* load = use.Parent();
  return load && load->Parent() && load->Parent()->Kind() == 90;
}

bool Fold(CgCvmForest& forest, const ParameterCopy& copy, CgCvm& use) {
  CgCvm* load = use.Parent();
  CgCvm* store = copy.root->Op1();
  if (store->Kind() == 49) {
    if (!copy.value->Type() || !load->Type() || !copy.value->Type()->Unqualified()->IsSame(load->Type()->Unqualified()))
      return false;
  } else if (store->Kind() != 54) {
    FatalGeneralError("Parameter init tree broken");
  }
  CgVariableLocation& parameter = *copy.parameter->VariableLocation();
  CgVariableLocation* destination = copy.destination->VariableLocation();
  CgRootCvm* useRoot = use.RawRoot();
  copy.root->Block()->Remove(copy.root);
  delete copy.root;
  forest.RedirectReferences(*destination, parameter);
  forest.Table().Remove(destination);
  forest.Transforms().Canonicalise(useRoot);
  return true;
}

}  // namespace

void CgPlaceParameterInitialisations(CgCvmForest& forest) {
  CgFlowGraph& blocks = forest.Blocks();
  CgBasicBlock* first = blocks.StartBlock();
  if (!first) return;
  std::vector<ParameterCopy> copies;
  for (CgRootCvm* root = first->FirstRoot(); root; root = root->NextRoot()) {
    ParameterCopy copy;
    if (CgIsParameterCopy(root, copy)) copies.push_back(copy);
  }
  // The register parameters last: the copies of the others are then folded, moved or merged.
  std::stable_partition(copies.begin(), copies.end(), [](const ParameterCopy& copy) { return !InRegister(copy); });
  CgVariableTab& table = forest.Table();
  if (forest.Info().OptimisationLevel() <= 0) {
    for (const ParameterCopy& copy : copies)
      if (OnlyUsedBy(*copy.destination->VariableLocation(), copy.root)) MergeIntoParameter(table, copy);
    return;
  }
  bool blocksChanged = false;
  for (const ParameterCopy& copy : copies) {
    if (blocksChanged) {
      blocks.RecomputeLoopData();
      blocksChanged = false;
    }
    const CgFlowGraph::Uses uses = blocks.CollectUses(*copy.destination->VariableLocation(), copy.destination);
    if (!uses.commonBlock) {
      MergeIntoParameter(table, copy);
      continue;
    }
    CgBasicBlock* target = uses.commonBlock;
    const bool foldable = uses.singleUse && uses.singleUse->Parent() && uses.singleUse->Parent()->Kind() == 48 &&
                          target->Loop() == first->Loop();
    // A register parameter is never moved later: its copy at the entry frees the register.
    if (InRegister(copy)) {
      if (foldable && !ReadInMemoryByAsm(*uses.singleUse) && ReadBeforeAnyEvaluation(*first, *uses.singleUse))
        Fold(forest, copy, *uses.singleUse);
      continue;
    }
    if (foldable && Fold(forest, copy, *uses.singleUse)) continue;
    const int32_t level = first->LoopDepth();
    if (target->LoopDepth() > level) {
      target = MakePreheader(forest, *OutermostBelow(target->Loop(), level));
      blocksChanged = true;
    }
    // Already in the block that dominates every use, without a use there to move next to.
    if (target == first && uses.inCommonBlock.empty()) continue;
    first->Remove(copy.root);
    copy.root->Debug()->prologue = false;
    InsertCopy(*target, copy.root, uses);
    forest.Transforms().Canonicalise(copy.root);
  }
  if (blocksChanged) blocks.RecomputeLoopData();
}

bool CgIsParameterCopy(CgRootCvm* root, ParameterCopy& copy) {
  const CgRootDebug* debug = root->Debug();
  CgCvm* store = root->Kind() == 47 ? root->Op1() : nullptr;
  if (!debug || !debug->prologue || !store) return false;
  CgVarCvm* destination = nullptr;
  CgVarCvm* parameter = nullptr;
  CgCvm* value = nullptr;
  if (store->Kind() == 49) {
    destination = VariableNode(store->Op1());
    value = store->Op2();
    CgCvm* load = value;
    while (load && load->Kind() == 34) load = load->Op1();
    parameter = load && load->Kind() == 48 ? VariableNode(load->Op1()) : nullptr;
  } else if (store->Kind() == 54) {
    destination = VariableNode(store->Op2());
    value = store->Op1();
    parameter = VariableNode(value);
  }
  if (!destination || !parameter || !parameter->VariableLocation()->IsParameter()) return false;
  if (destination->VariableLocation() == parameter->VariableLocation()) return false;
  copy = {root, destination, value, parameter};
  return true;
}

