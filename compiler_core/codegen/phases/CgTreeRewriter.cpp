// The order of the rewriter's calls: which trees are left alone, the reduction of a tree with
// its hooks, chain rules innermost first, and the records' return to the pool.
#include "compiler_core/codegen/phases/CgTreeRewriter.h"

#include "compiler_core/codegen/CgBasicBlock.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/codegen/regal/CgRegalMemoryPool.h"

#include <cstring>
#include <vector>

namespace {

bool SameRegion(const CgBasicBlock* a, const CgBasicBlock* b) {
  return a && b && a->IsExceptionCode() == b->IsExceptionCode();
}

// A goto that ends its block and leads into the block after it.
bool IsGotoToNext(const CgRootCvm* root) {
  if (!root || root->Kind() != 6) return false;
  const CgBasicBlock* block = root->Block();
  if (!block || block->LastRoot() != root) return false;
  const CgBasicBlock* target = const_cast<CgRootCvm*>(root)->AsJump()->Target()->Block();
  return target && target == block->Next() && SameRegion(block, target);
}

// A label whose every user is such a goto, or that has none.
bool IsFallThroughLabel(CgLabelCvm& label) {
  for (const CgLabelUser* user = label.FirstUser(); user; user = user->next)
    if (!IsGotoToNext(user->user)) return false;
  return true;
}

}  // namespace

CgTreeRewriter::CgTreeRewriter(CgInterface& target, Mode mode)
    : target_(target), table_(target.SelectionTable()), mode_(mode) {}

void CgTreeRewriter::Rewrite(CgRootCvm& root, const DiStep* lastDebugRecord) {
  if (lastDebugRecord) {
    DebugRecord(lastDebugRecord);
    EndDebugRecords();
  }
  if (CgLabelCvm* label = root.AsLabel(); label && IsFallThroughLabel(*label)) return;
  if (IsGotoToNext(&root)) return;
  if (!root.IsCanonical()) BeInternalError("CgTreeRewriter::Rewrite", "Input tree is not in canonical form");
  BeforeTree(root);
  Record* record = nullptr;
  bool reduced = false;
  if (root.IsInitAutoRoot()) {
    CgVarCvm* variable = root.Op1()->Op1()->AsVar();
    if (!variable->IsLastUse()) DefineVariable(*variable);
  } else if (root.Kind() != 97 && root.Kind() != 98) {
    record = Reduce(root, 0);
    reduced = true;
  }
  AfterTree(root);
  if (!reduced) return;
  if (!record) BeInternalError("CgTreeRewriter::Rewrite", "Cannot reduce to goal");
  FreeRecords(record->first, nullptr);
  FreeRecords(record->second, nullptr);
  pool_->Free(record);
}

bool CgTreeRewriter::IsChainRule(int32_t rule) const {
  // Every derivation step carries an action, the one over the pattern shape as well: that one
  // is the base rule's, and it must run first. Only the shape itself runs nothing.
  return table_->InnerRule(rule) >= 0;
}

CgTreeRewriter::Record* CgTreeRewriter::MakeRecord(Record* first, Record* second) {
  auto* record = static_cast<Record*>(pool_->Allocate());
  std::memset(static_cast<void*>(record), 0, pool_->ObjectSize());
  record->first = first;
  record->second = second;
  return record;
}

void CgTreeRewriter::FreeRecords(Record* record, const Record* keep) {
  std::vector<Record*> pending{record};
  while (!pending.empty()) {
    Record* next = pending.back();
    pending.pop_back();
    if (!next || next == keep || (keep && (next == keep->first || next == keep->second))) continue;
    pending.push_back(next->first);
    pending.push_back(next->second);
    pool_->Free(next);
  }
}

CgTreeRewriter::Record* CgTreeRewriter::ApplyChainRules(Record* record, int32_t rule) {
  std::vector<int32_t> chain;
  for (int32_t step = rule; IsChainRule(step); step = table_->InnerRule(step)) chain.push_back(step);
  for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
    const int32_t action = table_->RuleAction(*step);
    Record* output = MakeRecord(nullptr, nullptr);
    ApplyRule(action, record, output);
    if (action >= 0) table_->RunChainAction(action, record, output);
    FreeRecords(record, output);
    record = output;
  }
  return record;
}

void CgTreeRewriter::VariableEvents(CgCvm& node) {
  if (CgVarCvm* variable = node.AsVar(); variable && variable->IsLastUse() && variable->SecondFlag() == 0) {
    VariableDies(*variable);
    return;
  }
  CgVarCvm* defined = node.DefinedVariable();
  if (!defined) return;
  DefineVariable(*defined);
  if (defined->IsLastUse()) VariableDies(*defined);
}

CgTreeRewriter::Record* CgTreeRewriter::Reduce(CgCvm& top, int32_t topGoal) {
  struct Frame {
    CgCvm* node;
    int32_t goal;
    int32_t rule = -1;
    int32_t goals[2] = {0, 0};
    int stage = 0;
    // Which operand is reduced first (0: op1, 1: op2), and the operands' records by position.
    int firstIndex = 0;
    Record* records[2] = {nullptr, nullptr};
  };
  std::vector<Frame> stack;
  stack.push_back({&top, topGoal});
  Record* result = nullptr;
  bool failed = false;
  auto operand = [](const Frame& frame, int index) { return index == 0 ? frame.node->Op1() : frame.node->Op2(); };
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (failed) {
      FreeRecords(frame.records[0], nullptr);
      FreeRecords(frame.records[1], nullptr);
      stack.pop_back();
      continue;
    }
    switch (frame.stage) {
      case 0: {
        if (mode_ == kGoalMode) {
          frame.rule = frame.node->State() < 0 ? -1 : table_->Rule(frame.node->State(), frame.goal, frame.goals[0],
                                                                    frame.goals[1]);
          if (frame.rule < 0) {
            failed = true;
            result = nullptr;
            continue;
          }
        }
        // An assembler statement is a leaf of the selection; its operand chain is its own.
        if (!frame.node->Op1() || frame.node->Kind() == 60) {
          frame.stage = 3;
          continue;
        }
        frame.firstIndex = frame.node->Op2First() && frame.node->Op2() ? 1 : 0;
        frame.stage = 1;
        const Frame child{operand(frame, frame.firstIndex), frame.goals[frame.firstIndex]};
        stack.push_back(child);
        continue;
      }
      case 1:
        frame.records[frame.firstIndex] = result;
        if (!frame.node->Op2()) {
          frame.stage = 3;
          continue;
        }
        currentRule_ = frame.rule;
        currentGoal_ = frame.goal;
        BetweenOperands(*frame.node, result);
        frame.stage = 2;
        {
          const int other = 1 - frame.firstIndex;
          const Frame child{operand(frame, other), frame.goals[other]};
          stack.push_back(child);
        }
        continue;
      case 2:
        frame.records[1 - frame.firstIndex] = result;
        currentRule_ = frame.rule;
        currentGoal_ = frame.goal;
        AfterOperands(*frame.node, frame.records[frame.firstIndex]);
        frame.stage = 3;
        continue;
      default: {
        CgCvm& node = *frame.node;
        Record* record = MakeRecord(frame.records[0], frame.records[1]);
        currentRule_ = frame.rule;
        currentGoal_ = frame.goal;
        BeforeNode(node, record);
        result = mode_ == kGoalMode ? ApplyChainRules(record, frame.rule) : record;
        currentRule_ = frame.rule;
        currentGoal_ = frame.goal;
        AfterNode(node, record);
        VariableEvents(node);
        stack.pop_back();
        // A child's null answer fails its parent.
        if (!result) failed = true;
      }
    }
  }
  return failed ? nullptr : result;
}
