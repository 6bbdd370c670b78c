// The loop-test copy for the speed goal: a loop whose only exit is the test its header holds
// gets a copy of that test at its latch, which then goes straight back into the body; the header
// is left as the test on the way in. Done only where the values the copy reads at the latch are
// values the body computes, as many as the header's test shares with the body.
#include "compiler_core/optimizer/valuenumber/GoJumpThreading.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/blocktrees/GoBlockTree.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoBlockFlow.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/valuenumber/GoJumpShapes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumbering.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

bool InLoop(const GoLoop* loop, const GoBasicBlock* block) {
  return block && block->Loop() && GoTreeNode::IsAncestorOf(loop, block->Loop());
}

// The numbers of the loads of a test: where they stand, or what their places hold at the end
// of `at`.
std::set<uint32_t> LoadNumbers(const GoExprCvm* test, GoValueNumberImpl& pass, const GoBasicBlock* at) {
  std::set<uint32_t> numbers;
  GoForEachTreeNode(test, [&](const GoExprCvm* node) {
    const GoIndExprCvm* load = node->AsIndExpr(go_load);
    if (!load) return;
    const uint32_t number = at ? pass.Contents().NumberAt(*load, at) : pass.Numbers().NumberOf(load);
    if (number) numbers.insert(number);
  });
  return numbers;
}

// The blocks of the loop and of the loops inside it.
std::vector<GoBasicBlock*> LoopBlocks(const GoLoop& loop) {
  std::vector<GoBasicBlock*> blocks;
  std::vector<const GoLoop*> loops{&loop};
  while (!loops.empty()) {
    const GoLoop* current = loops.back();
    loops.pop_back();
    for (GoBasicBlock* block = current->Header(); block; block = block->LoopNext()) blocks.push_back(block);
    for (const GoLoop* inner = current->FirstChild(); inner; inner = inner->NextSibling()) loops.push_back(inner);
  }
  return blocks;
}

size_t Shared(const std::set<uint32_t>& a, const std::set<uint32_t>& b) {
  size_t count = 0;
  for (uint32_t number : a) count += b.count(number);
  return count;
}

}  // namespace

// One loop whose header test may be copied to its latch.
struct GoLoopTestRecord {
  GoBasicBlock* header = nullptr;
  GoRootCvm* test = nullptr;
  GoRootCvm* exit = nullptr;
  GoRootCvm* inside = nullptr;
  // The exit holds when the test's compare does.
  bool exitWhenHolds = false;
  std::vector<GoBasicBlock*> latches;
};

bool GoJumpThreading::CopyLoopTests() {
  const GoCtrlFlow* flow = pass_.Function().ControlFlow();
  if (!flow || !flow->LoopTree()) return false;
  std::vector<GoLoopTestRecord> retained;
  for (BlockTree* node : GoPostorder(flow->LoopTree())) {
    auto* loop = static_cast<GoLoop*>(node);
    if (!loop->Parent()) continue;
    GoLoopTestRecord record;
    if (LoopTest(*loop, record)) retained.push_back(record);
  }
  for (GoLoopTestRecord& record : retained) ApplyLoopTest(record);
  if (!retained.empty()) pass_.Function().MarkChangedAll();
  return !retained.empty();
}

bool GoJumpThreading::LoopTest(const GoLoop& loop, GoLoopTestRecord& record) {
  GoBasicBlock* header = loop.Header();
  const GoRootCvm* label = header->Roots().First();
  const GoRootCvm* test = label ? GoStatementAfter(label) : nullptr;
  const GoRootCvm* closing = test ? GoStatementAfter(test) : nullptr;
  if (!label || label->Kind() != go_label || !GoIsConditionalJump(test) || !closing || closing->Kind() != go_jump ||
      GoStatementAfter(closing) || !GoDecidableCompare(test->Op1()))
    return false;
  GoRootCvm* taken = test->AsJump(go_any_kind)->Target();
  GoRootCvm* other = closing->AsJump(go_any_kind)->Target();
  if (taken == label || other == label || InLoop(&loop, taken->Block()) == InLoop(&loop, other->Block()))
    return false;
  const bool takenInside = InLoop(&loop, taken->Block());
  record.header = header;
  // The pass owns the statements it matched through the read-only shape helpers.
  record.test = const_cast<GoRootCvm*>(test);
  record.inside = takenInside ? taken : other;
  record.exit = takenInside ? other : taken;
  record.exitWhenHolds = (test->Kind() == go_jump_if_true) != takenInside;
  // The header is the only way out; every jump back comes from a plain jump of the loop itself.
  std::set<uint32_t> body;
  for (GoBasicBlock* block : LoopBlocks(loop)) {
    if (block == header) continue;
    for (GoSuccessorIterator it = GoSuccessorIterator::Begin(block, false); it.Current(); it.Next()) {
      if (!InLoop(&loop, it.Current())) return false;
      if (it.Current() != header) continue;
      const GoRootCvm* last = block->LastRoot();
      const GoRootCvm* before = last ? GoStatementBefore(last) : nullptr;
      if (!last || last->Kind() != go_jump || block->Loop() != &loop || GoIsConditionalJump(before) ||
          (before && before->Kind() == go_call_with_exit))
        return false;
      if (std::find(record.latches.begin(), record.latches.end(), block) == record.latches.end())
        record.latches.push_back(block);
    }
    for (const GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      if (root->Op1())
        GoForEachTreeNode(root->Op1(), [&](const GoExprCvm* node) {
          if (uint32_t number = pass_.Numbers().NumberOf(node)) body.insert(number);
        });
  }
  if (record.latches.empty() || record.latches.size() > 2) return false;
  if (record.latches.size() == 2 &&
      !(GoBasicBlock::IsConditionalArm(record.latches[0]) && GoBasicBlock::IsConditionalArm(record.latches[1])))
    return false;
  // What the copy reads at the latches, against what the header's test reads.
  std::set<uint32_t> copied = LoadNumbers(test->Op1(), pass_, record.latches[0]);
  if (record.latches.size() == 2) {
    const std::set<uint32_t> second = LoadNumbers(test->Op1(), pass_, record.latches[1]);
    std::set<uint32_t> common;
    std::set_intersection(copied.begin(), copied.end(), second.begin(), second.end(),
                          std::inserter(common, common.end()));
    copied = std::move(common);
  }
  return Shared(copied, body) >= Shared(LoadNumbers(test->Op1(), pass_, nullptr), body);
}

void GoJumpThreading::ApplyLoopTest(GoLoopTestRecord& record) {
  GoFunction& function = pass_.Function();
  GoSimpleMaker& maker = pass_.Maker();
  GoBasicBlock* latch = record.latches[0];
  if (record.latches.size() == 2) {
    // One latch for both arms.
    GoCvmList roots;
    GoLabelCvm* label = maker.MakeLabel(0);
    roots.Splice(label);
    roots.Splice(maker.MakeJump(record.header->Roots().First()));
    GoBasicBlock* joined = function.ControlFlow()->NewBlock(roots, latch);
    for (GoBasicBlock* arm : record.latches) arm->LastRoot()->AsJump(go_any_kind)->SetTarget(label);
    latch = joined;
  }
  GoExprCvm* condition = record.test->Op1()->Clone(maker);
  if (!record.exitWhenHolds) {
    GoNegateCompare(*condition->AsCmp(go_any_kind));
  }
  GoRootCvm* closing = latch->LastRoot();
  maker.MakeJumpOfKind(go_jump_if_true, record.exit, condition)->InsertBefore(closing);
  closing->AsJump(go_any_kind)->SetTarget(record.inside);
  // The header is now the test on the way in. Like the latch, it leaves by its test and enters
  // by its closing jump: the layout follows closing jumps first, so the body stays next to it
  // however the branch rewriting had turned the test.
  GoJumpCvm* entry = record.test->AsJump(go_any_kind);
  if (entry->Target() != record.inside) return;
  GoNegateCompare(*entry->Op1()->AsCmp(go_any_kind));
  entry->SetTarget(record.exit);
  record.header->LastRoot()->AsJump(go_any_kind)->SetTarget(record.inside);
}
