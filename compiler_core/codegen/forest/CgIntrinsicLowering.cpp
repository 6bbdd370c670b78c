// The compiler's built-in functions: va_start's frame address, the unwind control block, and
// the target's intrinsic functions, which become intrinsic nodes the target selects code for.
#include "compiler_core/codegen/forest/CgForestRewrites.h"

#include "compiler_core/codegen/CgCallCvm.h"
#include "compiler_core/codegen/CgControls.h"
#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
#include "compiler_core/codegen/CgDriverSetup.h"
#include "compiler_core/codegen/CgFunctionArgument.h"
#include "compiler_core/codegen/CgInterface.h"
#include "compiler_core/codegen/CgVariableLocation.h"
#include "compiler_core/codegen/CgVariableTab.h"
#include "compiler_core/codegen/flow/CgFlowGraph.h"
#include "compiler_core/codegen/forest/CgCvmForest.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>
#include <vector>

namespace {

// The function a call calls by name, also behind a common subexpression.
PaFunctionSymbol* Callee(const CgCallCvm& call) {
  const CgCvm* callee = call.Op1();
  if (callee && callee->Kind() == 63) callee = callee->Op2() ? callee->Op2() : callee->Op1();
  if (!callee || callee->Kind() != 40) return nullptr;
  const CgLocation* location = static_cast<const CgLocation*>(callee->Location());
  PaSymbol* symbol = location ? location->Symbol() : nullptr;
  return symbol ? symbol->AsFunctionSymbol() : nullptr;
}

// The reserved names of the compiler's own built-in functions; the implementation's names
// cannot be user functions.
bool IsBuiltinName(const std::string& name) {
  return name == "__va_start" || name == "__va_start1" || name == "__zrn_unwind_control_block";
}

// The frame location's address as a value of the type.
CgCvm* FrameAddress(CgCvmMaker& maker, PaType* type) {
  CgVariableLocation& frame = *maker.Table().DefaultFrameLocation();
  CgCvm* address = maker.MakeAutomaticAddress(frame);
  return maker.MakeCast(type, address, address->Type());
}

CgCvm* Lower(CgCvmForest& forest, CgCallCvm& call, const std::string& name) {
  CgCvmMaker& maker = forest.Maker();
  if (name == "__va_start") {
    CgCvm* first = call.Arguments();
    CgCvm* pointer = first && first->AsPara() ? first->Op2()->Clone() : nullptr;
    if (!pointer) FatalGeneralError("__va_start without its argument");
    PaType* pointed = pointer->Type()->PointedToType();
    return maker.MakeStore(pointed, pointer, FrameAddress(maker, pointed), pointer->Type(), CgAccessRef::Empty());
  }
  if (name == "__va_start1") return FrameAddress(maker, call.FunctionType()->ReturnType());
  PaType* type = call.FunctionType()->ReturnType();
  if (!maker.Table().ReturnLocation()) forest.Target().RegisterClassForUnwindControlBlock();
  return maker.MakeLoadOf(*maker.Table().UnwindControlBlockLocation(type));
}

// The intrinsic node of a call of one of the target's intrinsic functions. The call's layout
// put the arguments into passing order; the intrinsic reads them in declared order and passes
// none of them anywhere. Without arguments it has no chain at all: a lone begin-call node
// would only open a stack frame for a call that never happens.
CgCvm* LowerIntrinsic(CgCvmForest& forest, CgCallCvm& call, int32_t number) {
  std::vector<CgCvm*> passed;
  CgCvm* end = call.Arguments();
  for (; end && end->AsPara(); end = end->RawOp1()) passed.push_back(end);
  if (!passed.empty()) passed.front()->Detach();
  if (end) end->Detach();
  if (end && passed.empty()) {
    delete end;
    end = nullptr;
  }
  for (CgCvm* link : passed)
    if (link->RawOp1()) link->RawOp1()->Detach();
  std::vector<CgCvm*> declared(passed.size());
  const BeArgLayoutConcrete* layout = call.Layout();
  for (uint32_t position = 0; position < passed.size(); ++position) {
    const uint32_t index = layout ? layout->ArgumentAt(position) : position;
    if (index >= declared.size() || declared[index]) FatalGeneralError("CgLowerIntrinsicCalls: bad argument order");
    declared[index] = passed[position];
    if (CgFunctionArgument* argument = passed[position]->FunctionArgument()) argument->SetStackSlot(0, 0);
  }
  CgCvm* chain = end;
  for (size_t index = declared.size(); index-- > 0;) {
    if (chain) chain->Paste(declared[index], 1);
    chain = declared[index];
  }
  CgCvm* first = declared.empty() ? nullptr : declared.front()->RawOp2();
  if (int32_t replaced = 0; forest.Setup().IntrinsicControl()->ReplaceIntrinsic(number, replaced, first))
    number = replaced;
  CgCvmMaker& maker = forest.Maker();
  return maker.MakeIntrinsic(call.Type(), chain, number, call.Word(), call.ReturnPointWord(), call.Access(),
                             maker.CopyLocationSet(call.LocationSet()));
}

}  // namespace

void CgLowerIntrinsicCalls(CgCvmForest& forest) {
  for (CgBasicBlock* block : forest.Blocks().ListOrder()) {
    for (CgRootCvm* root = block->FirstRoot(); root; root = root->NextRoot()) {
      std::vector<CgCallCvm*> calls;
      for (CgCvm* node = root->FirstLeaf();; node = node->NextInEvaluationOrder()) {
        if ((node->Kind() == 3 || node->Kind() == 5) && node->AsCall()) calls.push_back(node->AsCall());
        if (node == root) break;
      }
      for (CgCallCvm* call : calls) {
        PaFunctionSymbol* callee = Callee(*call);
        if (!callee) continue;
        const std::string name = callee->Name();
        int32_t number = 0;
        const bool builtin = IsBuiltinName(name);
        // A declaration marked intrinsic that the target does not know stays a call.
        if (!builtin && !(callee->IsIntrinsic() && forest.Target().IntrinsicNumberOf(*callee, number))) continue;
        CgCvm* replacement = builtin ? Lower(forest, *call, name) : LowerIntrinsic(forest, *call, number);
        if (call == root) {
          // A call statement becomes a statement of its replacement.
          CgRootCvm* statement = forest.Maker().MakeQuitExpr(replacement->Type(), replacement);
          statement->SetDebug(root->ReleaseDebug());
          block->Replace(root, statement);
          root = statement;
        } else {
          call->ReplaceWith(replacement);
        }
        delete call;
      }
    }
  }
}
