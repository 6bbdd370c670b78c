// A function that ends in a thunk call early, with plain arguments, or that goes on after the
// call, is generated as two functions: its own code up to the call, which then jumps to a
// wrapper function with the call's arguments in place, and the wrapper ("cvr wrapper N"),
// which makes the call and, when the call is not in tail position, goes on with its result.
#include "compiler_core/optimizer/output/GoOutput.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoFailures.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/ir/GoVar.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/objects/PaDeclareRoutine.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <string>
#include <vector>

namespace {

// Numbers the wrappers of the whole compilation.
uint32_t& WrapperCounter() {
  static uint32_t counter = 0;
  return counter;
}

bool IsPlainVariableLoad(const GoExprCvm* argument) {
  return argument && argument->Kind() == go_load && argument->Op1() && argument->Op1()->AsVarAddr();
}

// What the function returns; a function without a symbol (the IR tools make such) returns what
// its thunk call returns.
PaType* OwnReturnType(const GoFunctionImpl& function, const GoCallCvm& call) {
  PaSymbol* symbol = function.Symbol();
  PaType* type = symbol ? symbol->Type() : nullptr;
  return type && type->AsFunction() ? type->ReturnType() : call.Type();
}

// The parameters of a wrapper that continues after the call are the call's result; one that
// makes the call in tail position passes on the function's own parameters.
std::vector<PaType*> WrapperParameters(const GoFunctionImpl& function, const GoCallCvm& call, bool continues) {
  std::vector<PaType*> types;
  if (continues) {
    if (call.Type() && !call.Type()->AsVoid()) types.push_back(call.Type());
    return types;
  }
  for (GoVar* parameter : function.Parameters())
    if (parameter) types.push_back(parameter->Type());
  return types;
}

}  // namespace

void GoOutput::ReplaceThunkCall(GoRootCvm& tree, GoExprCvm* replacement) {
  std::vector<GoExprCvm*> pending;
  for (GoExprCvm* operand : {tree.Op2(), tree.Op1()})
    if (operand) pending.push_back(operand);
  while (!pending.empty()) {
    GoExprCvm* node = pending.back();
    pending.pop_back();
    if (node->Kind() == go_thunk_call) {
      delete node->ReplaceWith(replacement);
      return;
    }
    for (GoExprCvm* operand : {node->Op2(), node->Op1()})
      if (operand) pending.push_back(operand);
  }
  delete replacement;
  GoInternalError("GoOutput - ReplaceThunkCall:", "Missing ThunkCall cvm");
}

void GoOutput::PinThunkArguments(GoRootCvm& root, GoCallCvm& call) {
  GoSimpleMaker& maker = function_.SimpleMaker();
  const std::vector<GoVar*>& parameters = function_.Parameters();
  size_t position = 0;
  for (GoExprCvm* cell = call.Op2(); cell && cell->Kind() == go_arg; cell = cell->Op1(), ++position) {
    GoExprCvm* argument = cell->Op2();
    GoVar* parameter = position < parameters.size() ? parameters[position] : nullptr;
    if (!argument || IsPlainVariableLoad(argument) || !parameter) continue;
    PaType* type = parameter->Type();
    GoExprCvm* load = maker.MakeLoad(type, maker.MakeVarAddr(parameter, type->PointerToAsIs()), nullptr);
    GoExprCvm* value = argument->ReplaceWith(load);
    GoExprCvm* target = maker.MakeVarAddr(parameter, type->PointerToAsIs());
    maker.MakeRootExpr(maker.MakeStore(type, target, value, nullptr))->InsertBefore(&root);
  }
}

void GoOutput::SplitBeforeThunk(const GoTailCallRecord& thunk, ForestRoots& roots) {
  GoSimpleMaker& maker = function_.SimpleMaker();
  GoCallCvm& call = *thunk.call;
  wrapper_ = DefineLocalRoutine("cvr wrapper " + std::to_string(WrapperCounter()++), OwnReturnType(function_, call),
                                WrapperParameters(function_, call, thunk.notTail));
  roots.stop = thunk.root;
  GoExprCvm* jump = call.Clone(maker);
  delete jump->Op1()->ReplaceWith(maker.MakeFuncAddr(wrapper_, wrapper_->Type()->PointerToAsIs()));
  roots.trailing.reset(maker.MakeReturnValue(jump));
  roots.trailing->SetBlock(thunk.root->Block());
}

void GoOutput::SplitAtThunk(const GoTailCallRecord& thunk, ForestRoots& roots, GoVar*& temporary) {
  roots.first = thunk.root;
  if (!thunk.notTail) return;
  GoSimpleMaker& maker = function_.SimpleMaker();
  PaType* type = thunk.call->Type();
  GoVarAddrCvm* address = maker.MakeTemporaryAddress(type, 0, 0);
  temporary = address->Variable();
  // The statement goes on with the call's result, which the wrapper receives; a call jump's
  // exits are the function's part.
  GoExprCvm* operand = thunk.root->Op1()->Clone(maker);
  GoRootCvm* statement =
      thunk.root->Kind() == go_return_value ? maker.MakeReturnValue(operand) : maker.MakeRootExpr(operand);
  roots.leading.reset(statement);
  roots.leading->SetBlock(thunk.root->Block());
  ReplaceThunkCall(*statement, maker.MakeLoad(type, address, nullptr));
  roots.first = thunk.root->NextOrNull(function_.RootList().First());
}
