// The runner's walk of a phase over the forest, the labelling with terminals and the states.
#include "compiler_core/codegen/phases/CgForestPhaseRunner.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgRootDebug.h"
#include "compiler_core/codegen/CgTable.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/phases/CgBlockLiveness.h"
#include "compiler_core/codegen/phases/CgTreeRewriter.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace {

// A root of kind 47 over a kind-67 initialisation of a variable: the rewriter only defines it.
bool IsDefinitionMarker(CgRootCvm& root) {
  CgCvm* init = root.Kind() == 47 ? root.Op1() : nullptr;
  return init && init->Kind() == 67 && init->Op1() && init->Op1()->Kind() == 43;
}

}  // namespace

// One pool, with the record size the selection table asks for, serves every phase; Run lends it
// out for the length of a walk.
CgForestPhaseRunner::CgForestPhaseRunner(CgInterface& target)
    : table_(*target.SelectionTable()), target_(target), pool_(table_.RecordSize(), 31) {}

// Records are released at both ends of a function, so no phase may hold on to one from one
// function to the next.
void CgForestPhaseRunner::BeginFunction() { pool_.ReleaseAll(); }

void CgForestPhaseRunner::EndFunction() { pool_.ReleaseAll(); }

bool CgForestPhaseRunner::LabelTerminals(CgFlowGraph& blocks) {
  // A failure does not end the walk: the remaining trees are still labelled, and the result is
  // false if any of them failed.
  bool labelled = true;
  const DiStatement* statement = nullptr;
  for (CgBasicBlock* block : blocks.ListOrder()) {
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      // A root without a statement of its own takes the last one seen, even from an earlier block.
      // This comes before the test for empty roots, so those pass their statement on too.
      if (const DiStatement* own = root->Debug() ? root->Debug()->LastStatement() : nullptr) statement = own;
      if (root->IsEmpty()) continue;
      if (!root->LabelTree(target_, statement ? statement->SourceRange() : DiSourceRange())) labelled = false;
    }
  }
  return labelled;
}

bool CgForestPhaseRunner::Run(CgFlowGraph& blocks, const CgBlockLiveness& liveness, CgTreeRewriter& phase) {
  phase.SetPool(&pool_);
  phase.BeginForest();
  CgBasicBlock* first = blocks.StartBlock();
  CgRootCvm* early = nullptr;
  auto rewrite = [&phase](CgRootCvm& root) {
    const std::vector<const DiStep*> none;
    const std::vector<const DiStep*>& records = root.Debug() ? root.Debug()->records : none;
    // The last record goes to Rewrite, the earlier ones are announced first: of three, two pass
    // through DebugRecord. Writing `i + 1 < size` keeps an empty list from wrapping around, as
    // `size - 1` would.
    for (size_t i = 0; i + 1 < records.size(); ++i) phase.DebugRecord(records[i]);
    phase.Rewrite(root, records.empty() ? nullptr : records.back());
  };
  // EnterFunction is asked even if the start block has no tree. When it answers true, the first
  // tree is rewritten before any BeginBlock call; otherwise it takes its turn in the block.
  if (first && phase.EnterFunction(liveness.LiveIn(*first)) && first->FirstRoot()) {
    early = first->FirstRoot();
    rewrite(*early);
  }
  for (CgBasicBlock* block : blocks.ListOrder()) {
    phase.BeginBlock(liveness.LiveIn(*block), block->LoopDepth());
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      // The entry tree has already been rewritten, and a second pass would generate it twice.
      if (root == early) {
        early = nullptr;
        continue;
      }
      if (root->IsEmpty()) {
        // An emptied root generates nothing, but its debug records are still passed on, the last
        // one included.
        if (const CgRootDebug* debug = root->Debug())
          for (const DiStep* record : debug->records) phase.DebugRecord(record);
        continue;
      }
      rewrite(*root);
    }
  }
  const bool result = phase.EndForest();
  // The pool belongs to the runner, so the phase must not keep it after the walk.
  phase.SetPool(nullptr);
  return result;
}

void CgForestPhaseRunner::RelabelStates(CgFlowGraph& blocks) {
  const DiStatement* statement = nullptr;
  for (CgBasicBlock* block : blocks.ListOrder()) {
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      if (const DiStatement* own = root->Debug() ? root->Debug()->LastStatement() : nullptr) statement = own;
      if (root->IsEmpty() || IsDefinitionMarker(*root)) continue;
      // An assembler statement is selected alone: its operand chain is never matched.
      if (root->Kind() == 60) root->SetState(table_.Transition0(root->TerminalLabel()));
      // Operands come before their parent in evaluation order, so their states are ready when the
      // parent's transition needs them. The loop has no null test: it ends only at the root, which
      // must be reachable from its first leaf.
      for (CgCvm* node = root->FirstLeaf(); root->Kind() != 60; node = node->NextInEvaluationOrder()) {
        CgCvm* first = node->Op1();
        CgCvm* second = node->Op2();
        const int32_t terminal = node->TerminalLabel();
        if (first && second)
          node->SetState(table_.Transition2(terminal, first->State(), second->State()));
        else if (first)
          node->SetState(table_.Transition1(terminal, first->State()));
        else
          node->SetState(table_.Transition0(terminal));
        if (node == root) break;
      }
      // Only the root's state is tested; a negative one ends the run with a fatal error.
      if (root->State() >= 0) continue;
      // The report goes to standard error: standard output carries the environment's records.
      if (statement) {
        std::cerr << "\nstmt ";
        statement->SourceRange().Print(std::cerr);
        std::cerr << "\n";
      }
      std::cerr << "\n";
      if (std::getenv("ZRN_DUMP_STATE")) DumpTree(*root, std::cerr);
      // Flushed first, so that the report is written before the fatal error is raised.
      std::cerr.flush();
      FatalGeneralError("Illegal state");
    }
  }
}

void CgForestPhaseRunner::DumpTree(const CgCvm& top, std::ostream& out) {
  std::vector<const CgCvm*> pending{&top};
  while (!pending.empty()) {
    const CgCvm* node = pending.back();
    pending.pop_back();
    char text[32];
    // Each node takes 22 characters when int has 32 bits, which fits the buffer with its end mark.
    // A state of -1 prints as FFFFFFFF, and the kind is cut to its low byte to hold the width.
    std::snprintf(text, sizeof text, "(%08X:%02X:%08X)", unsigned(node->State()), unsigned(node->Kind()) & 0xFF,
                  unsigned(node->Parst()));
    out << text;
    // The second operand is pushed first so that the first is printed first: a node, then its
    // first subtree, then its second.
    if (CgCvm* second = node->Op2()) pending.push_back(second);
    if (CgCvm* first = node->Op1()) pending.push_back(first);
  }
}
