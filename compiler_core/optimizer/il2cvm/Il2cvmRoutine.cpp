// One routine becomes one optimizer function: its source ranges, its parameters, its body,
// the hand-over to the module builder, its literals and the enumeration types it used.
#include "compiler_core/optimizer/builder/GoModuleBuilder.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/optimizer/il2cvm/Il2cvm.h"
#include "compiler_core/optimizer/il2cvm/Il2cvmPending.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/PaRuntimeModels.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"

namespace {

// A parameter's second flag byte.
constexpr uint8_t kParameterAsVariable = 0x02;

// A routine that lists the exceptions it may throw: anything else it lets pass is unexpected,
// everything when the list is empty.
bool HasDynamicExceptionSpecification(const routine_entry* routine) {
  return f_skip_typerefs(routine->type)->routine.supplement->exception_spec != nullptr;
}

}  // namespace

void Il2cvm::RoutineRanges(routine_entry* routine, DiSourceRange& header, DiSourceRange& full) {
  const source_position* start = &routine->header.position;
  il_scope* body = routine->body_region ? il_header.region_scope[routine->body_region] : nullptr;
  const statement_entry* block = body ? body->statement : nullptr;
  header = pa_source_range(start, block ? &block->start_position : start);
  full = pa_source_range(start, block ? &block->end_position : start);
}

Il2cvm::Il2cvm(routine_entry* routine, const DiSourceRange& header, const DiSourceRange& full,
               GoModuleBuilder& module, routine_entry* source, routine_entry* companion)
    : routine_(routine), symbol_(FunctionSymbolFor(companion ? companion : routine)), module_(module),
      builder_(std::make_unique<GoBuilder>(symbol_, header, full, module, source ? FunctionSymbolFor(source) : nullptr)),
      sourceRoutine_(source) {}

Il2cvm::~Il2cvm() = default;

void Il2cvm::GenerateRoutine(il_scope* body, Il2cvmSymbolSet& emitted, GoModuleBuilder& module, DiDebugStuff& debug) {
  auto* routine = static_cast<routine_entry*>(body->assoc);
  if (routine->flags[3] & rf3_generation_suppressed) return;
  const bool thunkOption = ThunkOptionOn();
  // The routine forwards to its companion, which gets the code of the body.
  routine_entry* companion = NeedsCompanion(routine) ? CompanionRoutine(routine) : nullptr;
  if (companion) QueueCompanionWrapper(routine, body, module);
  routine_entry* source = SourceRoutine(routine, thunkOption);
  DiSourceRange header;
  DiSourceRange full;
  RoutineRanges(source ? source : routine, header, full);
  Il2cvm converter(routine, header, full, module, source, companion);
  GoBuilder& builder = converter.Builder();
  if (source) {
    debug.MarkThunk(converter.symbol_);
    converter.MapParameters(body->parameters);
  }
  for (variable_entry* parameter = body->parameters; parameter; parameter = parameter->next) {
    auto mapped = converter.parameterMap_.find(parameter);
    builder.RegisterParameter(VariableSymbolFor(mapped != converter.parameterMap_.end() ? mapped->second : parameter));
  }

  GoScopeState state = builder.FunctionScope();
  converter.SetupUnwindTarget(routine);
  if (converter.UnwindTarget() && HasDynamicExceptionSpecification(routine)) converter.GuardThrowList(routine);
  // The debug information describes the source routine's parameters where its body is. A
  // parameter the front end marks so is described as a variable of the body.
  if (!source)
    for (variable_entry* parameter = body->parameters; parameter; parameter = parameter->next) {
      if (parameter->flags[1] & kParameterAsVariable)
        builder.DeclareSymbol(state, VariableSymbolFor(parameter));
      else
        builder.DeclareParameter(state, VariableSymbolFor(parameter));
    }
  converter.GenerateBody(body, state);
  state.list.AppendList(converter.TakeTrailingBlocks());
  builder.Finish(std::move(state.list), nullptr);
  // The function's IR lives in its builder, which the module keeps until the optimizer is done.
  module.QueueFunction(std::move(converter.builder_), 0,
                       SymbolList(routine->required_entities, &converter.ReferencedVariables()), companion ? 1 : 0,
                       converter.MarkedResults());
  EmitLiterals(converter.Literals(), emitted, module);
  debug.SetRoutineEnums(converter.symbol_, converter.EnumerationTypes());
}
