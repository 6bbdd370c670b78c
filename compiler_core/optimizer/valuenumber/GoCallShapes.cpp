#include "compiler_core/optimizer/valuenumber/GoCallShapes.h"

#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"

PaSymbol* GoDirectCallee(const GoExprCvm* call) {
  if (!call || call->Kind() != go_fcall || !call->Op1()) return nullptr;
  const GoFuncAddrCvm* callee = call->Op1()->AsFuncAddr();
  return callee ? callee->Function() : nullptr;
}

GoExprCvm* GoCallArgument(const GoExprCvm* call, int n) {
  for (GoExprCvm* cell = const_cast<GoExprCvm*>(call)->Op2(); cell && cell->Kind() == go_arg; cell = cell->Op1())
    if (--n == 0) return cell->Op2();
  return nullptr;
}

bool GoCallArguments(const GoExprCvm* call, GoExprCvm** arguments, int n) {
  GoExprCvm* cell = const_cast<GoExprCvm*>(call)->Op2();
  for (int i = 0; i < n; ++i, cell = cell->Op1()) {
    if (!cell || cell->Kind() != go_arg) return false;
    arguments[i] = cell->Op2();
  }
  return cell && cell->Kind() == go_arg_end;
}

PaSymbol* GoAddressedSymbol(const GoVarAddrCvm& address) {
  if (address.Symbol()) return address.Symbol();
  return address.Variable() ? address.Variable()->Symbol() : nullptr;
}
