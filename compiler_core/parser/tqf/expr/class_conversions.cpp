/* The converting constructors of a class as implicit conversions: the class's constructors that
   are not explicit are ranked against the one value, each reaching its parameter by a standard or derived-to-base
   conversion only (a user-defined conversion takes at most one user-defined step), and the best
   builds a temporary. Also the loud stop where, in a reference cast, a class conversion could
   take part. */
#include "compiler_core/parser/tqf/expr/class_conversions.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/overload_candidates.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/il_alloc/il_entries.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <string>
#include <vector>

// Turns a value into an object of a class type through one of the class's constructors, and tells
// whether one class derives from another. The search ranks the constructors without changing the
// value; the conversion then acts on its answer by building the temporary, reporting an ambiguity
// or declining. A declined conversion leaves the value as it was, so a caller can try another way
// before having the failure reported.
bool class_derives_from(type_entry* derived, type_entry* base) {
  if (!type_is_class(derived) || !type_is_class(base)) return false;
  return find_base_class(f_skip_typerefs(derived), f_skip_typerefs(base)) != nullptr;
}

// Null has two meanings here, so a caller has to look at `ambiguous` before it takes null for "no
// constructor fits".
routine_entry* find_converting_constructor(const operand* source, type_entry* class_type, bool* ambiguous,
                                           bool explicit_conversion, std::vector<symbol_entry*>* best_ones,
                                           argument_match* argument) {
  *ambiguous = false;
  symbol_entry* class_symbol = f_skip_typerefs(class_type)->header.symbol;
  symbol_entry* constructors = class_symbol ? class_symbol->word2.class_info->constructor : nullptr;
  // An incomplete class ends here with `ambiguous` still false, which lets
  // report_no_class_conversion choose its own message for it.
  if (!constructors || type_is_incomplete(f_skip_typerefs(class_type))) return nullptr;
  std::vector<call_candidate> viable;
  std::vector<const operand*> arguments = {source};
  for (symbol_entry* constructor : routines_of_overload_set(constructors)) {
    // The flag is read from the unwrapped symbol, since a member of the overload set may stand for
    // another symbol.
    if (!explicit_conversion && (unwrapped_symbol(constructor)->value.routine->member_flags & rmf_explicit)) continue;
    call_candidate each;
    if (viable_call_candidate(constructor, nullptr, arguments, &each, nullptr, false)) viable.push_back(each);
  }
  if (viable.empty()) return nullptr;
  std::vector<call_candidate> rivals;
  int32_t best = best_call_candidate(viable, arguments.size(), &rivals);
  // Filled before the ambiguity return, so a caller gets the tied constructors even though the
  // result is null.
  if (best_ones) {
    if (best >= 0) best_ones->push_back(viable[best].symbol);
    for (const call_candidate& rival : rivals) best_ones->push_back(rival.symbol);
  }
  if (best < 0) {
    *ambiguous = true;
    return nullptr;
  }
  // The candidates were matched without an object argument, so the first match is that of the
  // source itself.
  if (argument) *argument = viable[best].matches.front();
  return viable[best].symbol->value.routine;
}

bool convert_by_constructor(operand* value, type_entry* class_type, bool lvalue, const source_position& position) {
  bool ambiguous = false;
  routine_entry* constructor = find_converting_constructor(value, class_type, &ambiguous);
  // An ambiguity counts as handled: the error is out, and false would invite the caller to try or
  // report something else.
  if (ambiguous) {
    report_ambiguous_conversion(value, class_type);
    return true;
  }
  if (!constructor) return false;
  construct_temporary_with(constructor, value, class_type, lvalue, position);
  return true;
}

void report_no_class_conversion(operand* value, type_entry* class_type) {
  // Tested first because the search also finds nothing in an incomplete class, and the messages
  // below would then blame a lacking conversion.
  if (type_is_incomplete(f_skip_typerefs(class_type)))
    report_operand_error_with_types(ec_converting_to_incomplete_class, class_type, nullptr, value);
  else
    report_operand_error_with_types(type_is_class(value->type) ? ec_no_user_defined_conversion
                                                               : ec_no_constructor_for_conversion,
                                    value->type, class_type, value);
}
