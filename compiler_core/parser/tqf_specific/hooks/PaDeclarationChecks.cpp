// The target's checks of declarations.
#include "compiler_core/parser/tqf_specific/hooks/PaDeclarationChecks.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/attribute/attribute_handler_support.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf_specific/PaSourceLineSequenceTQF.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/hooks/PaClassMemories.h"
#include "compiler_core/parser/tqf_specific/hooks/PaTargetFailure.h"
#include "compiler_core/parser/tqf_specific/hooks/PaWeakNames.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolWords.h"
#include "compiler_core/parser/tqf_specific/setup/PaTargetStuff.h"

namespace {

constexpr int32_t kIllegalDeclaration = 2106;    // Pa004
constexpr int32_t kIllegalLiteral = 2107;        // Pa005
constexpr int32_t kNoInitWithInitializer = 2136; // Pa034
constexpr int32_t kObjectAttributeNotHere = 2196; // Pa094
constexpr int32_t kAddressNotStatic = 2216;       // Pa114
constexpr int32_t kUnrecognizedAsmArgument = 2234; // Pa132
constexpr int32_t kNoGenericVariant = 2210;       // Pa108

bool has_position(const source_position& position) { return position.seq != 0; }

// The symbol of the entity an address constant points to; null for entities the target does
// not judge (labels, type descriptors, function names).
PaSymbol* addressed_symbol(const constant_entry* constant) {
  void* entity = constant->address.entity;
  switch (constant->address.address_kind) {
    case ak_routine: return FunctionSymbolFor(static_cast<routine_entry*>(entity));
    case ak_variable: return VariableSymbolFor(static_cast<variable_entry*>(entity));
    case ak_constant: return ConstantSymbolFor(static_cast<constant_entry*>(entity));
    default: return nullptr;
  }
}

PaSymbol* enclosing_routine() {
  if (function_scope_depth < 0) return nullptr;
  return FunctionSymbolFor(scope_stack[function_scope_depth].assoc_routine);
}

// The object attributes only objects of static storage may carry.
void check_static_only_attributes(variable_entry* variable, PaVariableSymbolTQF& symbol) {
  if (symbol.HasStaticStorage()) return;
  bool weak = symbol.IsWeak();
  if (!weak && !symbol.HasAttributeRoot()) return;
  diag_with_string_at(ds_discretionary_error, kObjectAttributeNotHere, &variable->header.position,
                      weak ? "__weak" : "__root");
}

// "illegal declaration" at the start of the declaration's range (the declaration's own position
// when the range has none).
void report_illegal_declaration(const DiSourceRange& range, const source_position& declared) {
  source_position at = pa_front_end_position(range.Start());
  diag_error_at(kIllegalDeclaration, has_position(at) ? &at : &declared);
}

// The target's verdict on the constant as a static object, shown as `symbol`; a refused
// constant becomes the error constant.
bool judge_static_object(constant_entry* constant, PaSymbol* symbol) {
  const source_position* position = diag_token_position();
  try {
    if (PaTargetStuff::Instance().CheckStaticObject(symbol, position)) return true;
    diag_error_at(kIllegalLiteral, position);
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
  }
  make_error_constant(constant);
  return false;
}

}  // namespace

DiSourceRange pa_declaration_range(const source_range_record* range, const source_position& position) {
  if (range && has_position(range->start)) return pa_source_range(&range->start, &range->end);
  if (has_position(position)) return pa_source_range(&position, nullptr);
  return pa_source_range(diag_token_position(), nullptr);
}

// The target's "__weak" (an object attribute) makes the entity weak to the front end as well, as
// the GNU attribute and "#pragma weak" do: its address may be null, so no test of it is folded.
bool PaCheckRoutineDeclaration(routine_entry* routine) {
  // A unit of many declarations stops here when the run was asked to stop.
  MsConsole::Instance().CheckStopRequest();
  pa_apply_pending_weak(routine->header.symbol);
  PaFunctionSymbolTQF* symbol = FunctionSymbolFor(routine);
  if (symbol->IsWeak()) set_weak_flag(routine, iek_routine, true);
  if (type_is_error(routine->type) || type_uses_template_param(routine->type)) return true;
  DiSourceRange range = pa_declaration_range(nullptr, routine->header.position);
  type_entry* declared = routine->type;
  bool accepted = false;
  try {
    accepted = PaTargetStuff::Instance().CheckRoutineDeclaration(symbol, range);
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return false;
  }
  if (!accepted) report_illegal_declaration(range, routine->header.position);
  else symbol->NoteCheckedType(declared, routine->type);
  return accepted;
}

bool PaCheckVariableDeclaration(variable_entry* variable, bool initialized) {
  pa_apply_pending_weak(variable->header.symbol);
  PaVariableSymbolTQF* symbol = VariableSymbolFor(variable);
  if (symbol->IsWeak()) set_weak_flag(variable, iek_variable, true);
  if (type_is_error(variable->type) || type_uses_template_param(variable->type)) return true;
  if (initialized && symbol->HasAttributeNoInit()) {
    diag_warning_at(kNoInitWithInitializer, &variable->header.position);
    symbol->ClearAttributeNoInit();
  }
  check_static_only_attributes(variable, *symbol);
  // A class declared in a memory places its static objects there unless they name another.
  if (symbol->HasStaticStorage()) variable->type = PaTypeInClassMemory(variable->type);
  DiSourceRange range = pa_declaration_range(variable->range, variable->header.position);
  type_entry* declared = variable->type;
  bool accepted = false;
  try {
    // A variable the compiler made is not the user's to place: no segment pragma meant it.
    bool compilerMade = variable->flags[3] & vf3_compiler_generated;
    accepted =
        PaTargetStuff::Instance().CheckDataDeclaration(compilerMade, initialized, symbol, enclosing_routine(), range);
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return false;
  }
  if (!accepted) {
    report_illegal_declaration(range, variable->header.position);
    variable->type = cached_error_type();
  } else {
    symbol->NoteCheckedType(declared, variable->type);
  }
  return accepted;
}

type_entry* PaTypeAsWritten(void* entity, bool routine, type_entry* type) {
  void* word = routine ? pa_symbol_word(static_cast<routine_entry*>(entity))
                       : pa_symbol_word(static_cast<variable_entry*>(entity));
  return word ? static_cast<PaSymbolTQF*>(word)->TypeAsWritten(type) : type;
}

bool PaCheckSegmentConstant(constant_entry* constant, const source_position& declared) {
  // A symbol of the check's own: the constant is an operand's copy that the IL need not keep,
  // so no symbol is cached in it.
  PaConstantSymbolTQF symbol(constant);
  DiSourceRange range = pa_source_range(&declared, nullptr);
  bool accepted = false;
  try {
    accepted = PaTargetStuff::Instance().CheckDataDeclaration(false, false, &symbol, enclosing_routine(), range);
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return false;
  }
  if (!accepted) report_illegal_declaration(range, declared);
  return accepted;
}

bool PaCheckStaticObject(constant_entry* constant) {
  if (type_is_error(constant->type)) return true;
  return judge_static_object(constant, ConstantSymbolFor(constant));
}

bool PaCheckTemporaryConstant(constant_entry* constant) {
  if (type_is_error(constant->type)) return true;
  PaConstantSymbolTQF symbol(constant);
  return judge_static_object(constant, &symbol);
}

bool PaCheckConstantAddress(constant_entry* constant, bool report) {
  if (constant->kind != ck_address) return false;
  PaSymbol* symbol = addressed_symbol(constant);
  if (!symbol) return false;
  const source_position* position = diag_token_position();
  bool usable = false;
  try {
    // Asked without reporting, the target's own messages stay unseen.
    DeliveryModeGuard mode(report ? MsConsole::kNormal : MsConsole::kQuiet);
    usable = PaTargetStuff::Instance().AddressUsableInStaticInit(symbol, position);
  } catch (const PaTargetControl::Failure&) {
    if (report) pa_check_target_failure();
    return true;
  }
  if (!usable && report) diag_at(ds_discretionary_error, kAddressNotStatic, position);
  return !usable;
}

bool PaCheckAsmArgument(type_entry* type, const char* constraint, const source_position* position, bool flag) {
  PaType* argument = type ? pa_type_for(type) : nullptr;
  bool acceptable = false;
  try {
    acceptable = PaTargetStuff::Instance().CheckAsmArgument(constraint, argument, enclosing_routine(),
                                                            pa_source_range(position, nullptr), flag);
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return false;
  }
  if (!acceptable) diag_error_at(kUnrecognizedAsmArgument, position);
  return acceptable;
}

bool PaCheckCall(routine_entry* caller, type_entry* functionType, const source_position* position,
                 routine_entry* called) {
  if (type_is_error(functionType) || (called && type_is_error(called->type))) return true;
  PaSymbol* calling = FunctionSymbolFor(caller);
  DiSourceRange range = pa_source_range(position, nullptr);
  try {
    PaTargetStuff& target = PaTargetStuff::Instance();
    if (called) return target.CheckCallThroughType(calling, pa_type_for(functionType), range, FunctionSymbolFor(called));
    return target.CheckCallOfType(calling, pa_type_for(functionType), range);
  } catch (const PaTargetControl::Failure&) {
    // The target has reported the call; the front end goes on as if it were allowed.
    pa_check_target_failure();
    return true;
  }
}

bool PaCheckField(type_entry* type) {
  if (type_is_error(type) || type_uses_template_param(type)) return true;
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  return !(qualifiers.qualifiers & tq_memory) || pa_memory_is_data_memory(memory_attribute_of(qualifiers));
}

const char* PaGenericIntrinsicName(type_entry* selector) {
  const char* name = curr_token.locator.identifier->spelling;
  std::optional<std::string> variant;
  try {
    variant = PaTargetStuff::Instance().GenericIntrinsicName(name, pa_type_for(selector));
  } catch (const PaTargetControl::Failure&) {
    pa_check_target_failure();
    return nullptr;
  }
  if (!variant) {
    diag_with_type_and_string_at(ds_error, kNoGenericVariant, &curr_token.start, selector, name);
    return nullptr;
  }
  return alloc_il_string(0, variant->c_str());
}
