// Flow optimisation: the work list over the blocks and the transformations of one block.
#include "compiler_core/lowlevel/ect/tracker/EctFlowOptimize.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/lowlevel/EbkCodeNode.h"
#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/lowlevel/ect/tracker/EctEbkInterface.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraph.h"
#include "compiler_core/lowlevel/ect/tracker/EctFlowGraphAnalyzer.h"
#include "compiler_core/lowlevel/ect/tracker/EctRules.h"
#include "compiler_core/lowlevel/ect/tracker/EctTracker.h"

EctFlowOptimize::EctFlowOptimize(EctTracker& tracker)
    : graph_(tracker.FlowGraph()),
      rules_(tracker.FlowRules()),
      analyzer_(*tracker.FlowGraph().Analyzer()) {}

EctFlowOptimize::~EctFlowOptimize() = default;

bool EctFlowOptimize::HasSideEffect(const EctBlockNode& node) const {
  const EbkInstruction* instruction = node.Instruction();
  // A call is never taken for a branch, whatever its destination.
  return instruction && (instruction->HasSideEffect() || instruction->IsCall());
}

bool EctFlowOptimize::IsKeptLabel(const EctBlockNode& node) const {
  // Labels others may enter (interprocedural entries, 4) stay as well as those marked to stay.
  const EbkLabel* label = node.Label();
  return label && (label->Flags() & (0x20 | 0x4)) != 0;
}

bool EctFlowOptimize::CanInvertBranch(const EctBlockNode&) const { return false; }

int EctFlowOptimize::ReplaceBranch(EctBlockNode& node, EbkLabel* old, EbkLabel* replacement, bool invert) {
  EbkCodeNode* code = node.CodeNode();
  if (!code) return kImpossible;
  EbkInstruction* answer = rules_.ReplaceBranch(*code, old, replacement, invert);
  if (!answer) return kImpossible;
  if (answer == code->Instruction()) return kInPlace;
  node.Block()->ReplaceInstruction(&node, answer);
  return kThroughBlock;
}

int EctFlowOptimize::FoldBranchToReturn(EctBlockNode& jump, const EctBlockNode& ret) {
  const EbkInstruction* branch = jump.Instruction();
  const EbkInstruction* instruction = ret.Instruction();
  if (!branch || !instruction || !branch->IsUnconditionalJump() || instruction->IsSpecialFlow()) return kImpossible;
  jump.Block()->ReplaceInstruction(&jump, instruction->Clone());
  return kThroughBlock;
}

bool EctFlowOptimize::Run(uint32_t flags) {
  deleted_.Clear();
  worklist_.Clear();
  jumpOnly_.Clear();
  targets_.clear();
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout())
    worklist_.Insert(block->Number());
  return ProcessBlocks(flags);
}

bool EctFlowOptimize::RunOnBlock(EctBasicBlock& block, uint32_t flags) {
  deleted_.Clear();
  worklist_.Clear();
  jumpOnly_.Clear();
  targets_.clear();
  worklist_.Insert(block.Number());
  return ProcessBlocks(flags);
}

bool EctFlowOptimize::IsJumpOnly(const EctBasicBlock& block) const {
  const EctBlockNode* last = block.Last();
  if (!last || !last->IsInstruction()) return false;
  const EctBlockNode* first = block.First();
  if (first != last && !(first->IsLabel() && first->Next() == last)) return false;
  if (graph_.FallsThrough(block) || graph_.MayReturn(block) || graph_.FlowCount(block) != 1) return false;
  if (HasSideEffect(*last) || !last->Instruction()->IsUnconditionalJump()) return false;
  const EctBasicBlock* target = graph_.FlowTarget(block, 0);
  return target && target != &block && !(graph_.HasSeparateExit() && target == graph_.Exit());
}

void EctFlowOptimize::CollectJumpOnly() {
  for (EctBasicBlock* block = graph_.FirstInLayout(); block; block = block->NextInLayout()) {
    if (block == graph_.Exit() || !IsJumpOnly(*block)) continue;
    jumpOnly_.Insert(block->Number());
    const EctBasicBlock* target = graph_.FlowTarget(*block, 0);
    EbkLabel* label = target->First() ? target->First()->Label() : nullptr;
    targets_[block->Number()] = label ? label : rules_.GetFlow(*block->Last()->Code(), 0);
  }
  // Jumps that only go round among themselves are an endless loop: threading them would go
  // round as well.
  SmallBitSet circling;
  const uint32_t limit = jumpOnly_.Count();
  EctForEachMember(jumpOnly_, [&](uint32_t member) {
    uint32_t current = member;
    for (uint32_t step = 0; step <= limit && jumpOnly_.Contains(current); ++step) {
      const EctBasicBlock* target = graph_.LabelBlock(targets_[current]);
      if (!target) return;
      current = target->Number();
    }
    if (jumpOnly_.Contains(current)) circling.Insert(member);
  });
  jumpOnly_.Subtract(circling);
}

bool EctFlowOptimize::ProcessBlocks(uint32_t flags) {
  if (flags & kThread) CollectJumpOnly();
  bool changed = false;
  // Every change shrinks the code or its branches, so the list runs dry; the bound only
  // guards against a rule that answers a change it did not make.
  uint64_t budget = 64 * uint64_t(graph_.BlockSlots()) + 64;
  while (!worklist_.Empty() && budget-- != 0) {
    const uint32_t number = worklist_.NextAtOrAfter(0);
    worklist_.Erase(number);
    EctBasicBlock* block = graph_.Block(number);
    if (!block) continue;
    const SmallBitSet neighbours = SmallBitSet::Union(graph_.Successors(*block), graph_.Predecessors(*block));
    if (!ProcessBlock(*block, flags)) continue;
    Queue(neighbours);
    if (EctBasicBlock* still = graph_.Block(number)) {
      worklist_.Insert(number);
      Queue(graph_.Successors(*still));
      Queue(graph_.Predecessors(*still));
    }
    worklist_.Subtract(deleted_);
    changed = true;
  }
  return changed;
}

bool EctFlowOptimize::RemoveUnreferencedLabel(EctBasicBlock& block) {
  EctBlockNode* first = block.First();
  if (!first || !first->IsLabel() || !first->Code() || IsKeptLabel(*first) || analyzer_.IsUnreachable(block))
    return false;
  bool named = false;
  auto check = [&](uint32_t member) {
    const EctBasicBlock& from = *graph_.Block(member);
    for (uint32_t index = 0, count = graph_.FlowCount(from); index < count && !named; ++index)
      named = graph_.FlowTarget(from, index) == &block;
  };
  EctForEachMember(graph_.Predecessors(block), check);
  // Branches of unreachable code lost their arcs but may still name the label.
  EctForEachMember(analyzer_.UnreachableSet(), [&](uint32_t member) {
    if (graph_.Block(member)) check(member);
  });
  if (named) return false;
  block.Remove(first);
  return true;
}

bool EctFlowOptimize::ForwardLabel(EctBasicBlock& block) {
  EctBasicBlock* next = block.NextInLayout();
  EctBlockNode* first = block.First();
  if (!next || !first || first != block.Last() || !first->IsLabel() || !first->Label()) return false;
  if (!next->First() || !next->First()->IsLabel() || !next->First()->Label()) return false;
  EbkLabel* from = next->First()->Label();
  EbkLabel* to = first->Label();
  bool changed = false;
  const SmallBitSet predecessors = graph_.Predecessors(*next);
  EctForEachMember(predecessors, [&](uint32_t member) {
    EctBasicBlock* predecessor = graph_.Block(member);
    if (!predecessor || predecessor == &block || !predecessor->Last()) return;
    for (uint32_t index = 0; index < graph_.FlowCount(*predecessor); ++index) {
      if (graph_.FlowTarget(*predecessor, index) != next) continue;
      const int answer = ReplaceBranch(*predecessor->Last(), from, to, false);
      if (answer == kInPlace) {
        SmallBitSet add;
        add.Insert(block.Number());
        SmallBitSet remove;
        if (!graph_.CalculateFlow(*predecessor->Last()).Contains(next->Number())) remove.Insert(next->Number());
        graph_.UpdateFlow(*predecessor, add, remove);
      }
      if (answer == kImpossible) continue;
      changed = true;
      if (jumpOnly_.Contains(member)) {
        worklist_.Insert(member);
        targets_[member] = to;
      }
      break;
    }
  });
  return changed;
}

bool EctFlowOptimize::MergeWithNext(EctBasicBlock& block) {
  EctBasicBlock* next = block.NextInLayout();
  if (!next) return false;
  const SmallBitSet& successors = graph_.Successors(block);
  const SmallBitSet& predecessors = graph_.Predecessors(*next);
  if (successors.Count() != 1 || !successors.Contains(next->Number()) || predecessors.Count() != 1) return false;
  if (next->First() && next->First()->IsLabel()) return false;
  if (&block == graph_.Entry() && next == graph_.Exit()) {
    if (next->NodeCount() <= 1) return false;
    graph_.SplitBlock(*next, *next->Last());
  }
  graph_.MergeBlocks(block, *next);
  return true;
}
