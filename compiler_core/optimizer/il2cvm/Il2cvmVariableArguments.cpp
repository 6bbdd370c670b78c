// The variable-argument operators: va_start takes the address of the first argument beyond the
// declared ones from the code generator's built-in "__va_start1" (the callee's frame knows
// where the caller put it), va_arg steps the list past the value and reads where it pointed, va_copy
// assigns one list to another and va_end does nothing.
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmValueTypes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaDeclareRoutine.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbol.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

namespace {

// The list operand's address: the front end hands a list that is no array as an lvalue.
GoBuildValue ListAddress(Il2cvm& converter, expr_node* list) {
  if (!is_lvalue(list)) Il2cvmInternalError("Il2cvm - GenerateOperation", "a variable-argument list that is no object");
  return converter.GenerateOperand(list);
}

}  // namespace

GoBuildValue Il2cvm::GenerateVariableArgument(expr_node* operation) {
  GoBuilder& builder = *builder_;
  expr_node* list = first_operand(operation);
  PaType* listType = Il2cvmTypeOf(list);
  switch (operation->operation.op) {
  case eok_va_start: {
    PaFunctionSymbol* start = DeclareRoutine("__va_start1", listType, {}, false);
    PaType* functionType = start->Type();
    GoBuildValue callee = builder.FunctionAddress(start, functionType->PointerToAsIs());
    GoBuildValue first = builder.DirectCall(functionType, listType, std::move(callee), GoBuildArgs(0), start, nullptr,
                                            pa_source_range(&operation->range.start, &operation->range.end));
    return builder.BinaryOp(go_binary_assign, listType, ListAddress(*this, list), std::move(first));
  }
  case eok_va_arg: {
    // The list read as a pointer to the value steps past it and yields where it pointed.
    PaType* type = Il2cvmTypeOf(operation);
    PaType* pointer = type->PointerTo();
    GoBuildValue address = builder.Convert(ListAddress(*this, list), pointer->PointerTo());
    GoBuildValue value = builder.UnaryOp(go_unary_post_inc, pointer, std::move(address));
    return builder.UnaryOp(go_unary_deref, type, std::move(value));
  }
  case eok_va_copy: {
    expr_node* source = list->next;
    GoBuildValue value = GenerateOperand(source);
    if (is_lvalue(source)) value = builder.UnaryOp(go_unary_deref, listType, std::move(value));
    return builder.BinaryOp(go_binary_assign, listType, ListAddress(*this, list), std::move(value));
  }
  case eok_va_end: return GoBuildValue();
  default: Il2cvmInternalError("Il2cvm - GenerateOperation", "Expression operator kind NYI");
  }
}
