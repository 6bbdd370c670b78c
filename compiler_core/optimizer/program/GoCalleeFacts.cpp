// What one function knows about another: a call of a function of the unit that cannot throw
// needs no exception edge, and nothing after a call of one that cannot return is executed.
#include "compiler_core/optimizer/controlflow/GoStatementShapes.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"

void GoCallGraphObjects::ApplyCalleeFacts() {
  for (const auto& object : codeObjects_)
    if (GoFunctionImpl* function = object->Function()) ApplyCalleeFactsToFunction(*function);
}

bool GoCallGraphObjects::ApplyCalleeFactsToFunction(GoFunctionImpl& function, bool* hasAsm) {
  GoCtrlFlow* flow = function.ControlFlow();
  bool changed = false;
  bool holdsAsm = false;
  for (GoBasicBlock* block = flow ? flow->FirstBlock() : nullptr; block; block = block->NextBlock()) {
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      if (root->Kind() == go_root_expr && root->Op1() && root->Op1()->AsAsm()) holdsAsm = true;
      if (root->Kind() != go_call_with_exit) continue;
      GoCallCvm* call = GoStatementCall(root);
      if (!call || (call->Kind() != go_fcall && call->Kind() != go_thunk_call)) continue;
      const GoFuncAddrCvm* address = call->Op1() ? call->Op1()->AsFuncAddr() : nullptr;
      GoFunctionObject* object = address ? FunctionObject(address->Function()) : nullptr;
      GoFunctionImpl* callee = object ? object->Function() : nullptr;
      if (!callee) continue;
      if (!callee->MayThrow()) {
        call->UnlinkCallLink();
        GoRootCvm* plain = function.SimpleMaker().MakeRootExpr(root->Op1()->Detach());
        plain->InsertBefore(root);
        delete root;
        root = plain;
        changed = true;
      }
      if (callee->MayReturn()) continue;
      GoRootCvm* next = block->NextRoot(root);
      const GoJumpCvm* jump = next ? next->AsJump(go_jump) : nullptr;
      if (jump && jump->Target() == flow->ExitLabel()) break;
      call->ClearCallFlag();
      GoJumpCvm* toExit = function.SimpleMaker().MakeJump(flow->ExitLabel());
      toExit->InsertAfter(root);
      while (GoRootCvm* unreached = block->NextRoot(toExit)) delete unreached;
      changed = true;
      break;
    }
  }
  if (changed) {
    function.MarkChangedAll();
    function.UpdateControlFlow(false);
  }
  function.CheckCanThrow();
  if (hasAsm) *hasAsm = holdsAsm;
  return changed;
}
