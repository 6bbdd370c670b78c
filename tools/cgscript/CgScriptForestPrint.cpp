// The texts of cgscript's function prints.
#include "tools/cgscript/CgScriptForestPrint.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgGeneratedTable.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/codegen/phases/CgBlockLiveness.h"
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"
#include "compiler_core/codegen/phases/CgTreeRewriter.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "tests/compiler_core/codegen/t8/T8SelectionTable.h"

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

// A missing block prints as "-", so callers can pass null for a block without a dominator or a
// tree without a block.
std::string BlockName(const CgBasicBlock* block) { return block ? std::to_string(block->Number()) : "-"; }

// A tree as an S-expression: kinds, with variable names (and the variable whose storage they
// share), constant values, label names and the width of a conversion's result.
std::string TreeText(CgCvm& top, const CgScriptNames& names) {
  // A stack of finished texts. Walking in evaluation order, each node pops its operands' texts and
  // pushes its own, so one text is left at the top node. Constants 5 and 7 under a node of kind 50
  // give "(50 (39 5) (39 7))".
  std::vector<std::string> built;
  for (CgCvm* node = top.FirstLeaf();; node = node->NextInEvaluationOrder()) {
    std::string text = "(" + std::to_string(node->Kind());
    if (node->Kind() == 34 && node->Type()) text += ":" + std::to_string(node->Type()->BitWidth());
    // The constant is narrowed to 32 bits and shown signed, so a word with all bits set prints as
    // -1.
    if (node->Kind() == 39) text += " " + std::to_string(int32_t(node->Constant(0)));
    if (CgVarCvm* variable = node->AsVar()) {
      const CgVariableLocation* location = variable->VariableLocation();
      text += " " + names.location(uint32_t(location->Number()));
      // A variable that shares another's storage names it.
      if (const CgVariableLocation* shared = location->Representative())
        text += "=" + names.location(uint32_t(shared->Number()));
    }
    if (CgLabelCvm* label = node->AsLabel()) text += " " + names.label(*label);
    // Variables were named above and are skipped here. Any other node of kind 40 must have a
    // location with a symbol, as neither is checked.
    if (node->Kind() == 40 && !node->AsVar())
      text += " " + static_cast<CgLocation*>(node->Location())->Symbol()->Name();
    if (CgJumpCvm* jump = node->AsJump()) text += " " + names.label(*jump->Target());
    // The operands in operand order, though they were built in evaluation order.
    std::string operands[2];
    // The order can differ only when both operands are present; with a single operand, Op2First
    // must not move it to the other slot.
    const bool swapped = node->Op2First() && node->Op1() && node->Op2();
    const int count = (node->Op1() ? 1 : 0) + (node->Op2() ? 1 : 0);
    for (int i = count; i-- > 0;) {
      // The top of the stack is the operand evaluated last. Normally that is the second and goes
      // to slot 1; when the second was evaluated first, the top is the first operand, so i = 1
      // maps to slot 0.
      operands[swapped ? 1 - i : i] = built.back();
      built.pop_back();
    }
    for (int i = 0; i < count; ++i) text += " " + operands[i];
    built.push_back(text + ")");
    // The walk must stop here: the loop has no other end, and the next node in evaluation order
    // would lie outside this tree.
    if (node == &top) break;
  }
  return built.back();
}

// Prints what the rewriter decides through its callbacks: BeforeNode empties chain_, ApplyRule
// appends each action, and AfterNode writes the node with the actions gathered since. Callbacks
// with empty bodies add nothing to the output.
class DerivationPrinter final : public CgTreeRewriter {
 public:
  DerivationPrinter(CgInterface& target, std::ostream& out) : CgTreeRewriter(target, kGoalMode), out_(out) {}

  bool EnterFunction(const SmallBitSet&) override { return false; }
  void BeginBlock(const SmallBitSet&, int32_t) override {}
  void DebugRecord(const DiStep*) override {}
  void CallBegins(uintptr_t, CgCvm&) override {}
  void CallEnds(uintptr_t, CgCvm&) override {}
  void EndDebugRecords() override {}
  void BeforeNode(CgCvm&, Record*) override { chain_.clear(); }
  void AfterNode(CgCvm& node, Record*) override {
    const CgGrammarListing& listing = kT8Listing;
    int32_t depth = 0;
    // Depth is the number of ancestors, so a root is indented by two spaces, under its "tree"
    // line, and its operands by four.
    for (const CgCvm* up = node.Parent(); up; up = up->Parent()) ++depth;
    out_ << std::string(2 * (depth + 1), ' ') << node.Kind() << " " << listing.terminalNames[node.TerminalLabel()]
         << " state " << node.State() << " goal " << listing.goalNames[CurrentGoal()] << ":";
    // The base rule's action, then the chain rules'.
    const char* separator = " ";
    for (int32_t action : chain_) {
      out_ << separator << Text(action);
      separator = "; ";
    }
    out_ << "\n";
  }
  void DefineVariable(CgVarCvm&) override {}
  void VariableDies(CgVarCvm&) override {}
  void BeforeTree(CgRootCvm& root) override {
    out_ << "tree " << BlockName(root.Block()) << "." << Index(root) << "\n";
  }
  void AfterTree(CgRootCvm&) override {}
  void BetweenOperands(CgCvm&, Record*) override {}
  void AfterOperands(CgCvm&, Record*) override {}
  // Keeps only the action number; its text is looked up when the node is printed.
  void ApplyRule(int32_t action, Record*, Record*) override { chain_.push_back(action); }

 private:
  static std::string Text(int32_t action) {
    // Searches the rules in table order and takes the first with this action. An action no rule
    // has is printed as its bare number.
    for (int32_t i = 0; i < kT8Listing.ruleCount; ++i)
      if (kT8Listing.rules[i].action == action) return std::to_string(action) + " " + kT8Listing.rules[i].text;
    return std::to_string(action);
  }
  static int Index(const CgRootCvm& root) {
    int index = 0;
    // Counts the roots before this one, so a block's first tree is 0, the same numbering
    // PrintRanges uses for its points.
    for (const CgRootCvm* before = root.PreviousRoot(); before; before = before->PreviousRoot()) ++index;
    return index;
  }

  // Held by reference: the stream must outlive the printer.
  std::ostream& out_;
  std::vector<int32_t> chain_;
};

}  // namespace

void PrintTrees(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out) {
  for (CgBasicBlock* block : forest.Blocks().ListOrder())
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot())
      out << "tree " << block->Number() << ": " << TreeText(*root, names) << "\n";
}

void PrintBlocks(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out) {
  // One line per block in list order: the optional label and marks, the kinds of its roots, then
  // the successors after the arrow. A block without roots or successors leaves that part empty.
  for (CgBasicBlock* block : forest.Blocks().ListOrder()) {
    out << "block " << block->Number();
    if (CgLabelCvm* label = block->FirstLabel()) out << " " << names.label(*label);
    if (block->IsExceptionCode()) out << " exception";
    if (block == forest.Blocks().ExitBlock()) out << " exit";
    out << ":";
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) out << " " << root->Kind();
    out << " ->";
    for (CgBasicBlock* successor : block->Successors()) out << " " << successor->Number();
    out << "\n";
  }
}

void PrintDominators(CgCvmForest& forest, std::ostream& out) {
  for (CgBasicBlock* block : forest.Blocks().ListOrder()) {
    // A block without a node in the tree and a block at the tree's root both end up with null
    // here, and both print "-".
    const CgBasicBlock::Tree* dominator = block->DominatorNode() ? block->DominatorNode()->Parent() : nullptr;
    const CgBasicBlock::Tree* post = block->PostDominatorNode() ? block->PostDominatorNode()->Parent() : nullptr;
    out << "dominators " << block->Number() << ": idom " << BlockName(dominator ? dominator->TheBlock() : nullptr)
        << ", ipdom " << BlockName(post ? post->TheBlock() : nullptr) << (block->ExitOnly() ? " exit-only" : "")
        << "\n";
  }
}

void PrintLoops(CgCvmForest& forest, std::ostream& out) {
  // Walks the loop tree with an explicit stack, starting from the function's own loop, so each
  // loop is printed before the loops inside it.
  std::vector<CgLoop*> pending{forest.Blocks().FunctionLoop()};
  while (!pending.empty()) {
    CgLoop* loop = pending.back();
    pending.pop_back();
    // Covers a function loop that is null, in which case nothing is printed.
    if (!loop) continue;
    out << "loop " << loop->Number() << ": header " << loop->Header()->Number() << ", parent "
        << (loop->ParentLoop() ? std::to_string(loop->ParentLoop()->Number()) : "-") << ", depth " << loop->Depth()
        << ", blocks";
    std::vector<uint32_t> members;
    for (CgBasicBlock* member = loop->FirstMember(); member; member = member->NextMember())
      members.push_back(member->Number());
    // Sorted by block number so the output does not depend on the order in which members were
    // linked.
    std::sort(members.begin(), members.end());
    for (uint32_t member : members) out << " " << member;
    out << "\n";
    std::vector<CgLoop*> children;
    for (CgLoop* child = loop->FirstChildLoop(); child; child = child->NextSiblingLoop()) children.push_back(child);
    // Pushed in reverse so that the first child is popped first. For children A and B the stack
    // gets B, then A; A and everything inside it are printed before B.
    pending.insert(pending.end(), children.rbegin(), children.rend());
  }
}

void PrintLayout(CgCvmForest& forest, std::ostream& out) {
  out << "layout:";
  for (CgBasicBlock* block : forest.Blocks().ListOrder()) out << " " << block->Number();
  out << "\n";
}

void PrintLiveness(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out) {
  // The liveness is dereferenced without a check, so it must have been computed before this is
  // called.
  const CgBlockLiveness& liveness = *forest.Liveness();
  auto set = [&](const SmallBitSet& numbers) {
    std::string text = "{";
    // The text starts as "{", so a size above 1 means a name is already there and a space is
    // needed.
    for (uint32_t number : numbers) text += (text.size() > 1 ? " " : "") + names.location(number);
    return text + "}";
  };
  for (CgBasicBlock* block : forest.Blocks().ListOrder())
    out << "live " << block->Number() << ": in " << set(liveness.LiveIn(*block)) << " out "
        << set(liveness.LiveOut(*block)) << "\n";
}

void PrintRanges(CgCvmForest& forest, const CgScriptNames& names, std::ostream& out) {
  CgVariableTab& table = forest.Table();
  for (uint32_t n = 0; n < table.LocationCount(); ++n) {
    const CgVariableLocation* v = table.Location(n);
    // Numbers with no location behind them are skipped, so the printed ranges may have gaps.
    if (!v) continue;
    out << "range " << names.location(n) << ": " << v->LiveStart() << " " << v->LiveEnd() << " meets {";
    bool first = true;
    for (uint32_t k : v->Interference()) {
      // Members count from the location after n: for n = 2, member 0 is location 3. A pair that
      // meets is therefore shown once, under its lower number.
      out << (first ? "" : " ") << names.location(n + k + 1);
      first = false;
    }
    out << "}\n";
  }
  for (CgBasicBlock* block : forest.Blocks().ListOrder()) {
    // The index restarts in each block, so a point is named by its block and its place there, as
    // in "points 4.0".
    int32_t index = 0;
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot(), ++index)
      out << "points " << block->Number() << "." << index << ": " << root->StartPoint() << " " << root->EndPoint()
          << "\n";
  }
}

void PrintDerivations(CgCvmForest& forest, std::ostream& out) {
  DerivationPrinter printer(forest.Target(), out);
  // Runs the printer over the blocks as RunAllocation runs the code pass; the runner's answer is
  // not used, and the output is whatever the callbacks wrote.
  forest.Runner().Run(forest.Blocks(), *forest.Liveness(), printer);
}
