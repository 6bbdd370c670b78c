// A routine that borrows another's body: a thunk whose target's code is made anew for it (where
// the target's thunk option asks for that), or a routine made from a base routine whose type
// carries the variant mark, calls that routine as a thunk call, which becomes its body in place,
// with the borrowing routine's parameters standing for the other's.
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmValueTypes.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_traversal.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/setup/PaFrontEndSettings.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

namespace {

il_scope* BodyOf(const routine_entry* routine) { return il_header.region_scope[routine->body_region]; }

}  // namespace

bool Il2cvm::ThunkOptionOn() {
  const PaSetupAll* setup = CurrentSetup();
  return setup && setup->Description().thunkOption != 0;
}

// Only a routine defined in this unit has a body to expand.
routine_entry* Il2cvm::SourceRoutine(routine_entry* routine, bool thunkOption) {
  routine_entry* target = routine->thunk_target;
  if (thunkOption && target && (routine->thunk_adjustments[0] != 0 || routine->thunk_adjustments[1] != 0) &&
      target->body_region != 0 && PaTargetStuff::Instance().RoutineTypeQuery(pa_type_for(routine->type)))
    return target;
  routine_entry* base = routine->base_routine;
  if (base && base->body_region != 0 && f_skip_typerefs(routine->type)->routine.supplement->variant_mark) return base;
  return nullptr;
}

routine_entry* Il2cvm::CallPointRoutine(routine_entry* routine) {
  routine_entry* base = routine->base_routine;
  if (!base || f_skip_typerefs(routine->type)->routine.supplement->variant_mark) return routine;
  const type_entry* owner =
      (routine->header.flags_b & header_class_member) ? class_of_scope(routine->header.parent_scope) : nullptr;
  if (owner && (owner->class_type.class_flags[0] & cf1_own_variant_calls)) return routine;
  return base;
}

void Il2cvm::MapParameters(variable_entry* ownParameters) {
  variable_entry* borrowed = BodyOf(sourceRoutine_)->parameters;
  for (variable_entry* own = ownParameters; own && borrowed; own = own->next, borrowed = borrowed->next)
    parameterMap_[own] = borrowed;
}

GoBuildValue Il2cvm::GenerateThunkCall(expr_node* expression) {
  PaType* type = Il2cvmTypeOf(expression);
  if (sourceRoutine_) return ExpandSourceBody(type);
  if (!routine_->thunk_target) Il2cvmInternalError("Il2cvm - GenerateThunkCall", "Thunk call outside a thunk");
  return ForwardToCompanion(routine_->thunk_target, type);
}

GoBuildValue Il2cvm::ExpandSourceBody(PaType* type) {
  GoRootCvm* savedLabel = returnLabel_;
  GoExprCvm* savedTemporary = returnTemporary_;
  PaType* savedType = returnType_;
  // The expansion's returns go on in the thunk's own ordinary code.
  GoBuildList end = builder_->Label(0);
  returnLabel_ = end.roots.Head();
  returnTemporary_ = type->AsVoid() ? nullptr : builder_->Maker().MakeTemporaryAddress(type, 0, 0);
  returnType_ = type;
  GoExprCvm* temporary = returnTemporary_;
  il_scope* body = BodyOf(sourceRoutine_);
  GoBuildList list;
  statement_entry* block = body->statement;
  // The routine's own body ends in the computed-goto dispatch; the expansion adds none.
  GenerateBlock(block ? static_cast<statement_entry*>(block->part_a) : nullptr, true, nullptr, list);
  if (scope_) RegisterScopeEntities(body, *scope_);
  list.AppendList(std::move(end));
  if (temporary)
    list.AppendList(builder_->PlainExpression(builder_->UnaryOp(go_unary_deref, type, builder_->CloneValue(temporary))));
  returnLabel_ = savedLabel;
  returnTemporary_ = savedTemporary;
  returnType_ = savedType;
  return builder_->StatementExpression(type, std::move(list));
}
