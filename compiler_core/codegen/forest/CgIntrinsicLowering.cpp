// The compiler's built-in functions: va_start's frame address, the unwind control block, and
// the target's intrinsic functions.
#include "compiler_core/codegen/forest/CgForestRewrites.h"

#include "compiler_core/codegen/CgCvm.h"
#include "compiler_core/codegen/CgCvmMaker.h"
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
  CgVarCvm* address = maker.MakeVarOf(frame);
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
  return maker.MakeLoadOf(*maker.Table().ReturnLocation(type, -1));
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
        if (IsBuiltinName(name)) {
          CgCvm* replacement = Lower(forest, *call, name);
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
        } else if (callee->IsIntrinsic()) {
          FatalGeneralError("CgLowerIntrinsicCalls: the intrinsic numbers of declarations: not built yet");
        }
      }
    }
  }
}
