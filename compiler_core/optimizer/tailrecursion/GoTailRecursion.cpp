/*
 * Turns a function's calls to itself in tail position into jumps back to its start. Apply lets
 * Scan walk backwards from the exit block, carrying the variable whose value is returned, until
 * ScanBlock meets a call that yields this value or a statement that ends the search. RewriteCall
 * then stores the arguments into the parameters and jumps to entryLabel_, which is created with
 * the first rewritten call. Only afterwards does Apply place that label, by splitting the entry
 * block, so a label that is still null means that nothing was rewritten.
 */
#include "compiler_core/optimizer/tailrecursion/GoTailRecursion.h"

#include "compiler_core/optimizer/adapter/GoNodeUtilities.h"
#include "compiler_core/optimizer/controlflow/GoCtrlFlow.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoSyncMerging.h"
#include "compiler_core/optimizer/ir/GoVarTab.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

constexpr int32_t kTailRecursionFlag = 22;

}  // namespace

bool GoTailRecursion::Run(GoFunction& function) {
  if (!GoFlagTest(function.TargetSettings().Flags(), kTailRecursionFlag)) return false;
  return GoTailRecursion(function).Apply();
}

bool GoTailRecursion::Apply() {
  GoCtrlFlow* flow = function_.ControlFlow();
  GoBasicBlock* entry = function_.Blocks().First();
  if (!flow || !flow->ExitBlock() || !entry) return false;
  Scan(flow->ExitBlock());
  if (!entryLabel_) return false;
  // Everything after the entry's first root moves behind the label, so that the jumps back
  // do not enter the function again.
  GoRootCvm* first = entry->Roots().First();
  // The roots are listed before any is moved, because unlinking one would break the walk to the
  // next.
  std::vector<GoRootCvm*> moved;
  for (GoRootCvm* root = entry->NextRoot(first); root; root = entry->NextRoot(root)) moved.push_back(root);
  GoRootCvm* tail = entryLabel_;
  // Linking each root behind the previous one keeps their order. An entry block of E, A, B becomes
  // E and a jump, followed by a block of the label, A, B.
  for (GoRootCvm* root : moved) {
    root->Unlink();
    root->LinkAfter(tail);
    tail = root;
  }
  // Read before the new block exists, so that it is put directly behind the entry.
  GoBasicBlock* next = entry->NextBlock();
  function_.SimpleMaker().MakeJump(entryLabel_)->InsertAfter(first);
  function_.Blocks().InsertBlocksBefore(entryLabel_, next);
  function_.MarkChangedAll();
  return true;
}

void GoTailRecursion::Scan(GoBasicBlock* exit) {
  std::vector<std::pair<GoBasicBlock*, GoVar*>> work;
  // Null means that no returned value is being followed yet.
  for (GoBasicBlock* predecessor : GoPredecessorBlocks(exit)) work.emplace_back(predecessor, nullptr);
  // Later blocks are taken first; the order of the rewrites does not change their outcome.
  while (!work.empty()) {
    auto [block, returned] = work.back();
    work.pop_back();
    ScanBlock(block, returned, work);
  }
}

void GoTailRecursion::ScanBlock(GoBasicBlock* block, GoVar* returned,
                                std::vector<std::pair<GoBasicBlock*, GoVar*>>& work) {
  // Each block is walked once, with the variable it was first reached with; this also ends the
  // walk in loops.
  if (!visited_.insert(block).second) return;
  GoRootCvm* last = block->LastRoot();
  for (GoRootCvm* root = last ? block->PrevRoot(last) : nullptr; root; root = block->PrevRoot(root)) {
    switch (root->Kind()) {
    case go_sync: continue;
    case go_return_value:
      if (returned) return;
      returned = LoadedVariable(root->Op1());
      // Only the plain load of a variable can be followed back to a call; a returned constant or
      // sum ends the search.
      if (!returned) return;
      continue;
    case go_root_expr: {
      GoExprCvm* expr = root->Op1();
      // A call whose result is dropped is a tail call only while no returned variable is being
      // followed; otherwise the function returns something else.
      if (expr && expr->Kind() == go_fcall && !returned) return RewriteCall(expr->AsCall(go_any_kind), block);
      if (!expr || expr->Kind() != go_store || !expr->Op1()->AsVarAddr() ||
          expr->Op1()->AsVarAddr()->Variable() != returned)
        return;
      GoExprCvm* value = expr->Op2();
      if (value && value->Kind() == go_fcall) return RewriteCall(value->AsCall(go_any_kind), block);
      // A copy shifts the search to its source. For `t = f(n - 1); r = t; return r;` the followed
      // variable is r, then t, and then the call is found.
      returned = LoadedVariable(value);
      if (!returned) return;
      continue;
    }
    case go_label:
      // The start of the block is reached with nothing in the way, so the search goes on in the
      // predecessors with the same variable.
      for (GoBasicBlock* predecessor : GoPredecessorBlocks(block)) work.emplace_back(predecessor, returned);
      return;
    default: return;
    }
  }
}

GoVar* GoTailRecursion::LoadedVariable(const GoExprCvm* expr) {
  if (!expr || expr->Kind() != go_load) return nullptr;
  GoIndExprCvm* load = const_cast<GoExprCvm*>(expr)->AsIndExpr(go_load);
  // A volatile read has to stay, so its value is not followed.
  if (!load || load->IsVolatileAccess()) return nullptr;
  const GoVarAddrCvm* address = load->Op1() ? load->Op1()->AsVarAddr() : nullptr;
  return address ? address->Variable() : nullptr;
}

bool GoTailRecursion::MayRewrite(const GoCallCvm* call) const {
  const GoFuncAddrCvm* callee = call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
  PaSymbol* symbol = function_.Symbol();
  // Only a direct call of this very function qualifies; a call through a pointer has no function
  // address as its operand.
  if (!callee || !symbol || callee->Function() != symbol || call->LinkedRoot()) return false;
  // Entries of their own (interrupts, traps, monitors, tasks) return in their own way.
  PaType* type = symbol->Type();
  if (type && (type->IsInterrupt() || type->IsTrap() || type->IsMonitor() || type->IsTask())) return false;
  // A local whose address may be held would be shared by the calls that the jump merges.
  const GoVarTab& variables = function_.VarTab();
  for (int32_t i = 0; i < variables.LiveCount(); ++i) {
    const GoVar* variable = variables.At(i);
    const PaDataSymbol* data = variable && variable->Symbol() ? variable->Symbol()->AsDataSymbol() : nullptr;
    if (data && data->IsAutomatic() && variable->TestFlag()) return false;
  }
  size_t arguments = 0;
  for (const GoExprCvm* link = call->Op2(); link && link->Kind() == go_arg; link = link->Op1()) ++arguments;
  // Equal counts also keep AssignArguments within the parameter list, which it indexes without a
  // check of its own.
  return arguments == function_.Parameters().size();
}

void GoTailRecursion::RewriteCall(GoCallCvm* call, GoBasicBlock* block) {
  if (!call || !MayRewrite(call)) return;
  GoSimpleMaker& maker = function_.SimpleMaker();
  if (!entryLabel_) entryLabel_ = maker.MakeLabel(0);
  GoRootCvm* statement = call->RootOfOrNull();
  // Must run before the call's statement is deleted, because it clones the arguments and inserts
  // its stores in front of that statement.
  AssignArguments(call, statement);
  // The call's statement and what follows it up to the block's transfer go (the syncs stay);
  // the transfer becomes the jump back.
  GoRootCvm* root = statement;
  while (root && root->Kind() != go_leave && root->Kind() != go_jump) {
    GoRootCvm* next = block->NextRoot(root);
    if (root->Kind() != go_sync) delete root;
    root = next;
  }
  if (!root) return;
  // The old transfer marks the place for the jump, so it is deleted last.
  maker.MakeJump(entryLabel_)->InsertAfter(root);
  delete root;
}

// Every argument goes into a temporary of its parameter's type first, then the temporaries
// into the parameters, so no argument reads a parameter already changed.
void GoTailRecursion::AssignArguments(GoCallCvm* call, GoRootCvm* before) {
  GoSimpleMaker& maker = function_.SimpleMaker();
  const std::vector<GoVar*>& parameters = function_.Parameters();
  std::vector<GoVarAddrCvm*> temporaries;
  size_t position = 0;
  // With parameters a = 1 and b = 2 and the arguments b and a, the temporaries take 2 and 1, and
  // the second loop sets b = 1 and a = 2. Direct stores would leave 2 in both.
  for (GoExprCvm* link = call->Op2(); link && link->Kind() == go_arg; link = link->Op1(), ++position) {
    PaType* type = parameters[position]->Type()->Unqualified();
    GoVarAddrCvm* temporary = maker.MakeTemporaryAddress(type, 0, 0);
    // The original argument is deleted with its call, so the clone is the copy that gets
    // evaluated.
    GoExprCvm* value = link->Op2()->Clone(maker);
    if (!value->Type() || !GoSameType(value->Type()->Unqualified(), type)) value = maker.MakeUnary(value, type, 1);
    maker.MakeRootExpr(maker.MakeStore(type, temporary, value, nullptr))->InsertBefore(before);
    temporaries.push_back(temporary);
  }
  for (size_t i = temporaries.size(); i-- > 0;) {
    GoVar* parameter = parameters[i];
    PaType* type = parameter->Type();
    GoExprCvm* value = maker.MakeLoad(type->Unqualified(), temporaries[i]->Clone(maker), nullptr);
    GoVarAddrCvm* address = maker.MakeVarAddr(parameter, type->PointerToAsIs());
    maker.MakeRootExpr(maker.MakeStore(type, address, value, nullptr))->InsertBefore(before);
  }
}
