/* Built-in operator candidates from the operators' operand patterns. The operands' types are
   taken as their values have them (arrays and routines decayed); a promotion is ranked below an
   exact match, so an operator function taking an enumeration as it is can beat the built-in
   operator that promotes it. A class operand matches a code through the conversion functions of
   its class, a user-defined conversion; for a common-type alternative it proposes their results. */
#include "compiler_core/parser/tqf/expr/builtin_operator_candidates.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/conversion_functions.h"
#include "compiler_core/parser/tqf/exprutil/arithmetic_conversions.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_casts.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

bool spelled_as_one_of(const std::string& spelling, std::initializer_list<const char*> spellings) {
  for (const char* each : spellings)
    if (spelling == each) return true;
  return false;
}

const char* unary_pattern(const std::string& spelling) {
  if (spelling == "+") return "A;P";
  if (spelling == "-") return "A";
  if (spelling == "*") return "O;F";
  if (spelling == "~") return "I";
  if (spelling == "!") return lexical_settings.bool_keyword ? "B" : "b";
  if (spelling == "++" || spelling == "--") return "La;O";
  return nullptr;
}

const char* binary_pattern(const std::string& spelling) {
  bool enumerations = type_query_settings.enums_overload_operators;
  if (spelling == "+") return "AA;OD;DO";
  if (spelling == "-") return "AA;OD;=OO";
  if (spelled_as_one_of(spelling, {"*", "/"})) return "AA";
  if (spelled_as_one_of(spelling, {"%", "^", "&", "|", "<<", ">>"})) return "II";
  if (spelled_as_one_of(spelling, {"<", ">", "<=", ">=", "<?", ">?"})) return enumerations ? "AA;=PP;=EE" : "AA;=PP";
  if (spelled_as_one_of(spelling, {"+=", "-="})) return "LaA;OD";
  if (spelled_as_one_of(spelling, {"*=", "/="})) return "LaA";
  if (spelled_as_one_of(spelling, {"%=", "^=", "&=", "|=", ">>=", "<<="})) return "LiI";
  if (spelled_as_one_of(spelling, {"==", "!="})) return enumerations ? "AA;=PP;=MM;=EE" : "AA;=PP;=MM";
  if (spelled_as_one_of(spelling, {"&&", "||"})) return lexical_settings.bool_keyword ? "BB" : "bb";
  if (spelled_as_one_of(spelling, {"++", "--"})) return "Lai;Oi";
  if (spelling == "->*") return "=OM";
  if (spelling == "[]") return "OD;DO";
  if (spelling == "?") return "AA;=PP;=MM";
  return nullptr;
}

/* The pattern, or null for an operator without built-in candidates. */
const char* pattern_of(uint8_t opname, bool unary) {
  const char* spelled = operator_spelling(opname);
  if (!spelled) return nullptr;
  return unary ? unary_pattern(spelled) : binary_pattern(spelled);
}

type_entry* adjusted_type(const operand* value) { return decayed_type_of_operand(value->type, value); }

bool points_to_routine(type_entry* type) {
  return is_pointer_type(type) && f_skip_typerefs(type_pointed_to(type))->kind == tk_routine;
}

bool is_pointer_offset_kind(type_entry* type) {
  type_entry* skipped = f_skip_typerefs(type);
  return !type_is_enum(skipped) && skipped->integer.int_kind == fold_settings.pointer_offset_int_kind;
}

/* The type an integral operand has once promoted, a bit-field's promotion included. */
type_entry* promoted_type(const operand* value, type_entry* type) {
  if (value->kind == opk_expression && selected_bit_field(value->value.expr))
    return type_after_bit_field_integral_promotion(value->value.expr);
  return type_after_integral_promotion(type);
}

argument_match integral_match(char code, const operand* value, type_entry* type) {
  if (code == 'D') {
    if (is_pointer_offset_kind(type)) return {aml_exact, false, false};
    return {is_pointer_offset_kind(type_after_integral_promotion(type)) ? aml_promotion : aml_conversion, false, false};
  }
  if (type_is_enum(type)) return {aml_promotion, false, false};
  if (code == 'I' || code == 'A') {
    type_entry* promoted = promoted_type(value, type);
    bool as_promoted = f_identical_types(promoted, type, 0) || types_are_compatible(promoted, type, 0);
    return {as_promoted ? aml_exact : aml_promotion, false, false};
  }
  return {aml_exact, false, false};
}

/* The value a conversion function yields. */
type_entry* conversion_result_value(symbol_entry* function) {
  type_entry* result = f_skip_typerefs(function->value.routine->type)->routine.return_type;
  if (is_reference_type(result)) result = type_pointed_to(result);
  return rvalue_type(result);
}

/* The type a built-in operator of the code takes from the conversion function: its result's
   value, promoted where the operator promotes it. */
type_entry* builtin_parameter_type(symbol_entry* function, char code) {
  type_entry* result = conversion_result_value(function);
  if (std::strchr("AaIi", code) && (type_is_integral(result) || type_is_enum(result)))
    result = type_after_integral_promotion(result);
  return result;
}

/* A class operand reaches an operand of the code through a conversion function of its class
   (level 3). Equally good functions whose results the operator takes as different types reach
   different built-in operators: one match each, and those operators tie. Several reaching one
   type are one match naming none, which the adjustment reports. The distance operand of pointer
   arithmetic is the pointer offset type, which ranks the functions by their results. */
std::vector<argument_match> class_operand_matches(const operand* value, char code, bool lvalue) {
  if (code == 'B' || code == 'b' || code == 'D') {
    argument_match match =
        code == 'D' ? conversion_function_argument_match(
                          value, cached_integer_type(fold_settings.pointer_offset_int_kind), cfr_integral_result)
                    : conversion_function_argument_match(value, cached_bool_type());
    if (match.level == aml_no_match) return {};
    return {match};
  }
  std::vector<symbol_entry*> functions =
      best_builtin_operand_conversion_functions(value, builtin_operand_kind_for_code(code), lvalue);
  std::vector<argument_match> matches;
  std::vector<type_entry*> types;
  for (symbol_entry* function : functions) {
    type_entry* type = builtin_parameter_type(function, code);
    auto same = [type](type_entry* earlier) { return f_identical_types(earlier, type, 0); };
    auto found = std::find_if(types.begin(), types.end(), same);
    if (found != types.end()) {
      matches[size_t(found - types.begin())].converter = nullptr;
      continue;
    }
    types.push_back(type);
    argument_match match = {aml_user_defined, false, false};
    match.converter = function;
    matches.push_back(match);
  }
  return matches;
}

/* The candidates of one alternative: each operand matched against its code, against the common
   type when one is given; one candidate for each way the class operands have of matching, none
   when an operand does not match. */
void add_alternative_candidates(uint8_t opname, const char* codes, const std::vector<const operand*>& operands,
                                type_entry* common, bool lvalue_first, std::vector<call_candidate>* candidates) {
  std::vector<call_candidate> partial(1);
  partial.front().symbol = nullptr;
  partial.front().builtin_codes = codes;
  for (const operand* value : operands) {
    char code = *codes++;
    if (!code || code == ';') assertion_failed("try_builtin_operands_match:", "ran off pattern");
    std::vector<argument_match> matches;
    if (type_is_class(value->type)) {
      if (!common)
        matches = class_operand_matches(value, code, lvalue_first && value == operands.front());
      else if (argument_match match = conversion_function_argument_match(value, common); match.level != aml_no_match)
        matches.push_back(match);
    } else if (!common) {
      if (type_matches_type_code(code, adjusted_type(value)))
        matches.push_back(builtin_operand_match(opname, code, value));
    } else {
      // A null pointer constant converts to the common pointer.
      argument_match match = match_call_argument(value, common, false);
      // Promotions are not ranked apart from other conversions here.
      if (match.level != aml_no_match)
        matches.push_back({match.level == aml_exact ? aml_exact : aml_conversion, false, false});
    }
    if (matches.empty()) return;
    std::vector<call_candidate> extended;
    for (const call_candidate& each : partial)
      for (const argument_match& match : matches) {
        extended.push_back(each);
        extended.back().matches.push_back(match);
      }
    partial = std::move(extended);
  }
  candidates->insert(candidates->end(), partial.begin(), partial.end());
}

/* The value types the conversion functions of a class operand yield that fit the code. */
std::vector<type_entry*> proposed_by_conversions(const operand* value, char code) {
  std::vector<type_entry*> proposed;
  for (symbol_entry* function : class_conversion_functions(value->type))
    if (type_entry* result = conversion_result_value(function); type_matches_type_code(code, result))
      proposed.push_back(result);
  return proposed;
}

/* The alternative on two enumerations gives way to an operator function of the user's that
   takes two enumerations, as the built-in operator would. */
bool hidden_by_user_operator(const char* codes, const std::vector<call_candidate>& candidates) {
  if (std::strncmp(codes, "EE", 2) != 0) return false;
  for (const call_candidate& each : candidates) {
    if (!each.symbol || each.symbol->kind != sk_routine) continue;
    param_type_entry* parameter = f_skip_typerefs(each.symbol->value.routine->type)->routine.supplement->param_types;
    bool all_match = true;
    for (const char* code = codes; *code && *code != ';'; ++code, parameter = parameter ? parameter->next : nullptr)
      all_match = all_match && parameter && type_matches_type_code(*code, parameter->type);
    if (all_match) return true;
  }
  return false;
}

/* The types an operand proposes for the code: its own, a class operand's the results of its
   conversion functions. */
std::vector<type_entry*> proposals_of(const operand* value, char code) {
  if (type_is_class(value->type)) return proposed_by_conversions(value, code);
  if (type_matches_type_code(code, adjusted_type(value))) return {adjusted_type(value)};
  return {};
}

bool proposed_by_operands(type_entry* type, const std::vector<const operand*>& operands) {
  for (const operand* value : operands)
    for (type_entry* proposed : proposals_of(value, 'P'))
      if (f_identical_types(proposed, type, 0)) return true;
  return false;
}

/* A pointer proposed for a comparison or a difference becomes the composite of it and what the
   other operand proposes, unless the operands propose that composite themselves (its candidate
   arises anyway). */
type_entry* adjusted_pointer_candidate(uint8_t opname, type_entry* proposed, const operand* other,
                                       const std::vector<const operand*>& operands) {
  std::string spelling = operator_spelling(opname);
  if (!is_pointer_type(proposed) || !spelled_as_one_of(spelling, {"-", "<", ">", "==", "!=", "<=", ">="}))
    return proposed;
  type_entry* composite = proposed;
  for (type_entry* type : proposals_of(other, 'P'))
    if (type_entry* met = composite_of_pointer_types(composite, type)) composite = met;
  if (f_identical_types(composite, proposed, 0) || proposed_by_operands(composite, operands)) return proposed;
  return composite;
}

/* An "=" alternative: the candidates on each type an operand proposes that fits its code. */
void add_common_type_candidates(uint8_t opname, const char* codes, const std::vector<const operand*>& operands,
                                std::vector<call_candidate>* candidates) {
  // The built-in candidates added here have no symbol: they cannot change the answer.
  if (hidden_by_user_operator(codes, *candidates)) return;
  std::vector<type_entry*> tried;
  const char* code = codes;
  for (const operand* value : operands) {
    char letter = *code++;
    const operand* other = value == operands.front() ? operands.back() : operands.front();
    for (type_entry* each : proposals_of(value, letter)) {
      type_entry* proposed = adjusted_pointer_candidate(opname, each, other, operands);
      auto same = [proposed](type_entry* earlier) { return f_identical_types(earlier, proposed, 0); };
      if (std::any_of(tried.begin(), tried.end(), same)) continue;
      tried.push_back(proposed);
      add_alternative_candidates(opname, codes, operands, proposed, false, candidates);
    }
  }
}

const char* name_for_type_code(char code) {
  switch (code) {
    case 'A':
    case 'a': return "arithmetic";
    case 'B': return "bool";
    case 'b': return "bool-equivalent";
    case 'C': return "class";
    case 'D':
    case 'I':
    case 'i': return "integer";
    case 'E': return "enum";
    case 'F': return "pointer-to-function";
    case 'M': return "pointer-to-member";
    case 'O': return "pointer-to-object";
    case 'P': return "pointer";
    default: break;
  }
  assertion_failed("name_for_type_code:", "bad type code");
  return "";
}

/* "=OM" ("->*"): a class operand through a conversion to a pointer to an object of the member
   pointer's class, or of a class derived from it; the member pointer as it is. */
void add_member_pointer_candidates(const char* codes, const std::vector<const operand*>& operands,
                                   std::vector<call_candidate>* candidates) {
  const operand* object = operands.front();
  type_entry* member_pointer = adjusted_type(operands.back());
  if (operands.size() != 2 || !type_is_class(object->type) || !type_is_ptr_to_member(member_pointer)) return;
  type_entry* member_class = pm_class_type(member_pointer);
  std::vector<type_entry*> tried;
  for (type_entry* proposed : proposed_by_conversions(object, 'O')) {
    type_entry* pointed = type_pointed_to(proposed);
    if (!same_unqualified_type(pointed, member_class) && !class_derives_from(pointed, member_class)) continue;
    auto same = [proposed](type_entry* earlier) { return f_identical_types(earlier, proposed, 0); };
    if (std::any_of(tried.begin(), tried.end(), same)) continue;
    tried.push_back(proposed);
    argument_match match = conversion_function_argument_match(object, proposed);
    if (match.level == aml_no_match) continue;
    candidates->push_back({nullptr, {match, {aml_exact, false, false}}, codes});
  }
}

}  // namespace

std::string builtin_candidate_text(uint8_t opname, const char* codes) {
  std::string spelling = operator_spelling(opname);
  bool binary = codes[0] && codes[1] && codes[1] != ';';
  if (!binary) return spelling + " " + name_for_type_code(codes[0]);
  std::string x = name_for_type_code(codes[0]), y = name_for_type_code(codes[1]);
  if (opname == opk_subscript) return x + "[" + y + "]";
  if (spelling == "?") return "expression ? " + x + " : " + y;
  return x + " " + spelling + " " + y;
}

builtin_operand_kind builtin_operand_kind_for_code(char code) {
  switch (code) {
    case 'A':
    case 'a': return bok_arithmetic;
    case 'D':
    case 'I':
    case 'i': return bok_integral;
    case 'E': return bok_enumeration;
    case 'F': return bok_function;
    case 'M': return bok_member_pointer;
    case 'O': return bok_object_pointer;
    case 'P': return bok_pointer;
    default: return bok_scalar;
  }
}

bool operator_has_operand_pattern(uint8_t opname, bool unary) { return pattern_of(opname, unary) != nullptr; }

const char* operand_type_pattern_for_operator(uint8_t opname, bool unary) {
  const char* pattern = pattern_of(opname, unary);
  if (!pattern)
    assertion_failed("operand_type_pattern_for_operator:", unary ? "bad unary op" : "bad binary op");
  return pattern;
}

bool type_matches_type_code(char code, type_entry* type) {
  switch (code) {
    case 'A': return type_is_arithmetic(type);
    case 'a': return type_is_arithmetic_non_enum(type);
    case 'B':
    case 'b': return type_is_arithmetic(type) || is_pointer_type(type) || type_is_ptr_to_member(type);
    case 'C': return type_is_class(type);
    case 'D':
    case 'I':
    case 'i': return type_is_integral(type);
    case 'E': return type_is_enum(type);
    case 'F': return points_to_routine(type);
    case 'M': return type_is_ptr_to_member(type);
    case 'O': return is_pointer_type(type) && !points_to_routine(type);
    case 'P': return is_pointer_type(type);
    default: break;
  }
  assertion_failed("type_matches_type_code:", "bad type code");
  return false;
}

argument_match builtin_operand_match(uint8_t opname, char code, const operand* value) {
  type_entry* type = adjusted_type(value);
  if (opname == opk_subscript && code == 'D' && front_end_settings.special_subscript_cost)
    return {aml_conversion, false, false};
  if (code == 'B') {
    if (type_is_bool(type)) return {aml_exact, false, false};
    return {aml_conversion, is_pointer_type(type) || type_is_ptr_to_member(type), false};
  }
  if (std::strchr("IAiaD", code) && type_is_integral(type)) return integral_match(code, value, type);
  return {aml_exact, false, false};
}

void add_builtin_operator_candidates(uint8_t opname, const operand* first, const operand* second,
                                     std::vector<call_candidate>* candidates) {
  if (!operator_has_operand_pattern(opname, second == nullptr)) return;
  const char* pattern = operand_type_pattern_for_operator(opname, second == nullptr);
  std::vector<const operand*> operands = {first};
  if (second) operands.push_back(second);
  bool lvalue_first = *pattern == 'L';
  if (lvalue_first) {
    if (first->value_class != vc_lvalue && !type_is_class(first->type)) return;
    ++pattern;
  }
  for (const char* alternative = pattern; *alternative;) {
    if (*alternative == '=') {
      if (lvalue_first) assertion_failed("add_builtin_operator_candidates:", "common type after L");
      if (std::strncmp(alternative, "=OM", 3) == 0) add_member_pointer_candidates(alternative + 1, operands, candidates);
      else add_common_type_candidates(opname, alternative + 1, operands, candidates);
    } else {
      add_alternative_candidates(opname, alternative, operands, nullptr, lvalue_first, candidates);
    }
    const char* end = std::strchr(alternative, ';');
    alternative = end ? end + 1 : alternative + std::strlen(alternative);
  }
}
