// Companion routines: a routine that needs one has its body's code made as the companion, a
// routine of the conversion's own making, and becomes itself a function that passes its
// parameters on to the companion.
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

#include <deque>
#include <map>
#include <string>

namespace {

// Each routine's companion, for the unit being converted: the routines of a unit before are gone
// with its IL, and another may take one's place. The names, and their count, stay for the process.
std::map<routine_entry*, routine_entry*>& Companions() {
  static std::map<routine_entry*, routine_entry*> companions;
  return companions;
}

routine_entry* MakeCompanion(routine_entry* routine) {
  static std::deque<std::string> names;
  const size_t number = names.size();
  int32_t saved;
  switch_to_file_scope_region(&saved);
  routine_entry* companion = alloc_routine();
  companion->header.name = names.emplace_back("cvr function " + std::to_string(number)).c_str();
  // The routine's type gives the companion its return type, parameter types and prototype flag.
  companion->type = routine->type;
  companion->storage_kind = routine->storage_kind;
  companion->flags[0] |= rf0_companion;
  companion->flags[1] |= rf1_compiler_generated;
  restore_il_region(saved);
  return companion;
}

}  // namespace

// With the thunk option on, thunks borrow bodies instead and no routine gets a companion.
bool Il2cvm::NeedsCompanion(routine_entry* routine) {
  return !ThunkOptionOn() && (routine->flags[0] & rf0_needs_companion) &&
         PaTargetStuff::Instance().RoutineTypeQuery(pa_type_for(routine->type));
}

routine_entry* Il2cvm::CompanionRoutine(routine_entry* routine) {
  if (!NeedsCompanion(routine)) return routine;
  auto [found, made] = Companions().try_emplace(routine, nullptr);
  if (made) found->second = MakeCompanion(routine);
  return found->second;
}

void Il2cvm::ForgetCompanions() { Companions().clear(); }

void Il2cvm::QueueCompanionWrapper(routine_entry* routine, il_scope* body, GoModuleBuilder& module) {
  PaSymbol* companion = FunctionSymbolFor(CompanionRoutine(routine));
  auto builder = std::make_unique<GoBuilder>(FunctionSymbolFor(routine), DiSourceRange(), DiSourceRange(), module,
                                             companion);
  for (variable_entry* parameter = body->parameters; parameter; parameter = parameter->next)
    builder->RegisterParameter(VariableSymbolFor(parameter));
  GoScopeState state = builder->FunctionScope();
  GoBuildList landing;
  GoRootCvm* label =
      routine_type_is_nothrow(routine->type) ? nullptr : LeavingLanding(*builder, kLeaveRoutine, landing);
  PaType* result = pa_type_for(routine->type)->ReturnType();
  GoBuildValue call =
      builder->ForwardCall(builder->FunctionAddress(companion, companion->Type()->PointerToAsIs()), result, label);
  if (result->AsVoid()) {
    state.list.AppendList(builder->PlainExpression(std::move(call)));
    state.list.AppendList(builder->Return(nullptr, DiSourceRange()));
  } else {
    state.list.AppendList(builder->Return(&call, DiSourceRange()));
  }
  state.list.AppendList(std::move(landing));
  builder->Finish(std::move(state.list), nullptr);
  module.QueueFunction(std::move(builder), 0, {}, 0, {});
}

GoBuildValue Il2cvm::ForwardToCompanion(routine_entry* target, PaType* type) {
  // Only a target converted here has its companion made here; elsewhere the target's own function
  // forwards to the companion its unit made.
  PaSymbol* companion = FunctionSymbolFor(target->body_region != 0 ? CompanionRoutine(target) : target);
  GoRootCvm* landing = routine_type_is_nothrow(target->type) ? nullptr : CallLanding(false);
  return builder_->ForwardCall(builder_->FunctionAddress(companion, companion->Type()->PointerToAsIs()),
                               type, landing);
}
