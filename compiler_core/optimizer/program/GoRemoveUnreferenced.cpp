// Removal of what nothing keeps: the unit's root symbols and the objects that may not be
// dropped are marked with everything they reach (addresses in code and initializers, the
// types a throw or a handler names, the exception tables' symbols, the extra references);
// every object left unmarked goes, a function with its IR.
#include "compiler_core/codegen/BeExceptionRecords.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoExceptionRecord.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/program/GoCallGraphObjects.h"
#include "compiler_core/parser/tqf_specific/initializer/PaInitializer.h"
#include "compiler_core/parser/tqf_specific/objects/PaRoutineMarks.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"

namespace go_remove_unreferenced {

// Defined here but given no out-of-line body: one that other units see has its body in
// another unit, so a call left over (one not expanded) does not keep it. One that only this
// unit sees has no body anywhere else, so whatever still calls it or takes its address keeps it.
bool HasNoBody(const PaSymbol* symbol) {
  return IsFrontEndRoutine(symbol) && HasEmissionOverride(symbol) && symbol->HasExternalLinkage();
}

// An object that is neither a function nor a variable (a constant's symbol) is kept. A routine
// without an out-of-line body goes even when other units may call it: its body here serves only
// for expanding calls, and a copy emitted beside the external reference would catch this unit's
// calls that another unit's definition should answer.
bool MayBeRemoved(const GoCodeObject& object) {
  const PaSymbol* symbol = object.Symbol();
  if (HasNoBody(symbol)) return true;
  if (const PaFunctionSymbol* function = symbol->AsFunctionSymbol()) return function->IsRemovable();
  const PaVariableSymbol* variable = symbol->AsVariableSymbol();
  return variable && variable->IsRemovable();
}

}  // namespace go_remove_unreferenced

void GoCallGraphObjects::MarkSymbol(PaSymbol* symbol) {
  using namespace go_remove_unreferenced;
  if (!symbol) return;
  if (symbol->AsFunctionSymbol()) {
    if (HasNoBody(symbol)) return;
    if (GoFunctionObject* object = FunctionObject(symbol)) MarkReferenced(*object);
    return;
  }
  if (GoDataObject* object = DataObject(symbol)) MarkReferenced(*object);
}

// The walk is depth-first over a stack of its own: an object marked while another's references
// are walked waits there, so a long chain of references never deepens the call stack.
void GoCallGraphObjects::MarkReferenced(GoCodeObject& object) {
  if (object.referenced) return;
  object.referenced = 1;
  markStack_.push_back(&object);
  if (marking_) return;
  marking_ = true;
  while (!markStack_.empty()) {
    GoCodeObject* next = markStack_.back();
    markStack_.pop_back();
    MarkReferencesOf(*next);
  }
  marking_ = false;
}

void GoCallGraphObjects::MarkReferencesOf(GoCodeObject& object) {
  if (GoFunctionImpl* function = object.Function()) {
    for (GoBasicBlock* block = function->Blocks().First(); block; block = block->NextBlock())
      for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) MarkReferencesOf(*root);
  } else if (PaDataSymbol* data = object.Symbol()->AsDataSymbol()) {
    if (data->HasStaticStorage() && data->HasInitializer() && data->Initializer()) {
      InitializerExplorer explorer(*this);
      data->Initializer()->TraverseBasicTypes(explorer);
    }
    const BeExceptionRecords records = BeExceptionRecordsOf(object.Symbol());
    for (PaSymbol* cleanup : records.cleanups) MarkSymbol(cleanup);
    MarkSymbol(records.objectRecord);
  }
  std::vector<PaSymbol*> references;
  object.ExtraReferences(references);
  for (PaSymbol* reference : references) MarkSymbol(reference);
}

void GoCallGraphObjects::MarkReferencesOf(GoRootCvm& root) {
  if (const GoExceptionSwitchCvm* exceptionSwitch = root.AsExceptionSwitch()) {
    for (const GoExceptionSwitchCvm::Handler& handler : exceptionSwitch->Handlers()) MarkSymbol(handler.catchSymbol);
    return;
  }
  for (GoExprCvm* node = root.FirstLeaf(); node; node = node->PostOrderNext()) {
    if (const GoFuncAddrCvm* function = node->AsFuncAddr())
      MarkSymbol(function->Function());
    else if (const GoVarAddrCvm* variable = node->AsVarAddr())
      MarkSymbol(variable->Symbol());
    else if (const GoCallCvm* call = node->AsCall(go_any_kind); call && call->ExceptionRecord())
      MarkSymbol(call->ExceptionRecord()->thrownType);
  }
}

void GoCallGraphObjects::RemoveUnreferenced(const std::vector<PaSymbol*>& rootSymbols) {
  for (const auto& object : codeObjects_) object->referenced = 0;
  for (PaSymbol* symbol : rootSymbols) MarkSymbol(symbol);
  for (const auto& object : codeObjects_)
    if (!go_remove_unreferenced::MayBeRemoved(*object)) MarkReferenced(*object);
  for (auto it = codeObjects_.begin(); it != codeObjects_.end();) {
    if ((*it)->referenced) {
      ++it;
      continue;
    }
    std::unique_ptr<GoCodeObject> object = std::move(*it);
    it = codeObjects_.erase(it);
    bySymbol_.erase(object->Symbol());
    if (auto* function = dynamic_cast<GoFunctionObject*>(object.get())) function->ReleaseFunction().reset();
  }
}
