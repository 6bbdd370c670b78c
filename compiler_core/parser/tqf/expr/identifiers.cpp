/* A name in an expression: looked up at the current point of the unit and turned into the
   operand its symbol stands for (an enumerator's constant, a variable, a function designator),
   under the rules of the context being scanned. A name that nothing declares is an error at
   once in a constant expression; elsewhere it is kept as an unresolved name, which a following
   call may still declare implicitly. */
#include "compiler_core/parser/tqf/class_decl/member_using_declarations.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/enclosing_function_variables.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/prototype_parameters.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/this_operands.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/node_values.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/token_replay.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/lookup/name_lookup.h"
#include "compiler_core/parser/tqf/scope_stk/pack_uses.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_refs/symbol_refs.h"
#include "compiler_core/parser/tqf/symbol_tbl/access.h"
#include "compiler_core/parser/tqf/symbol_tbl/declare.h"
#include "compiler_core/parser/tqf/sys_predef/builtin_kinds.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

pending_symbol_ref* symbol_reference_entry(symbol_entry* symbol, const source_position& start) {
  uint8_t entity_kind = 0;
  void* entity = il_entry_and_kind_for_symbol(symbol, &entity_kind);
  if (!entity) return nullptr;
  operand holder;
  init_operand(opk_error, &holder);
  return add_pending_symbol_ref(&holder, prk_plain, entity_kind, entity, 0, start);
}

namespace {

/* A reference to a name nothing declares, made in a constant expression. */
constexpr uint32_t undeclared_reference_kind = srk_reference | srk_other_use;

uint8_t context_kind() { return expr_stack ? expr_stack->kind : uint8_t(ectx_evaluated); }

/* The name as written, with where it starts and ends and whether a call follows it. */
struct scanned_name {
  id_locator locator;
  source_position start;
  source_position end;
  bool called;
  /* The name is the whole operand of unary "&": a member then needs no object ("&C::m"). */
  bool address_operand;
};

/* A member of a class that depends on the parameters, named where a constant is needed
   (`T::size`, `Fib<N - 1>::v`): the class has no members yet, so the name stands for each
   instance's member, a constant whose value waits for the instance. Named alike through one
   class it is one value, so one spelling names one dependent instance. */
void dependent_member_value(const scanned_name& name, type_entry* owner, operand* result) {
  constant_entry constant = {};
  reset_constant_record(&constant, ck_template_param);
  set_template_param_constant_kind(&constant, tpc_named_value);
  constant.type = cached_integer_type(ik_int);
  constant.header.name = name.locator.identifier->spelling;
  constant.template_param.w1 = owner;
  constant.template_param.w2 = name.locator.identifier;
  make_constant_operand(&constant, result);
}

/* A qualified name its namespace or class does not declare: 135, naming the qualifier. */
void missing_member_name(const scanned_name& name, operand* result) {
  const void* qualifier = name.locator.qualifier;
  bool class_qualified = name.locator.state_flags & lsf_class_qualified;
  auto dependent_class = static_cast<type_entry*>(const_cast<void*>(qualifier));
  if (class_qualified && type_is_template_dependent(dependent_class)) {
    if (!is_constant_context_kind(context_kind()))
      not_built_yet("make_dependent_member_symbol: values named through dependent classes");
    dependent_member_value(name, f_skip_typerefs(dependent_class), result);
    return;
  }
  const symbol_entry* owner = class_qualified ? static_cast<const type_entry*>(qualifier)->header.symbol
                                              : static_cast<const namespace_entry*>(qualifier)->header.symbol;
  if (note_expr_error())
    diag_with_string_and_symbol_at(ds_error, ec_not_a_member, &name.start, name.locator.identifier->spelling, owner);
  make_error_operand(result);
}

void undeclared_name(const scanned_name& name, operand* result) {
  symbol_entry* symbol = make_symbol(sk_undefined, name.locator.identifier, name.start);
  uint8_t kind = context_kind();
  if (kind == ectx_preprocessor) {
    make_integer_constant_operand(result, 0);
    if (expr_stack->evaluated) report_undefined_name_in_directive(name.locator.identifier->spelling, name.start);
    return;
  }
  if (is_constant_context_kind(kind)) {
    link_symbol_in_current_scope(symbol);
    if (note_expr_error())
      diag_with_string_at(ds_error, ec_undefined_identifier, &name.start, name.locator.identifier->spelling);
    record_symbol_reference(undeclared_reference_kind, symbol, name.start, true);
    make_error_operand(result);
    return;
  }
  make_unresolved_name_operand(symbol, nullptr, name.start, result);
}


void release_reference_entry(pending_symbol_ref* ref) {
  if (!ref) return;
  operand holder;
  init_operand(opk_error, &holder);
  holder.pending_refs = holder.pending_refs_tail = ref;
  free_operand_pending_refs(&holder);
}

/* C99 inline definitions may not name an object of internal linkage. */
void check_inline_definition_reference(variable_entry* variable, const source_position& start) {
  if (!c99_mode || type_language.gnu_c_mode || function_scope_depth == -1) return;
  if (variable->storage_kind != stk_static || (variable->header.flags_a & scfa_local)) return;
  record_inline_violation(nullptr, start);
}

/* C++: a constant variable named where a constant is required must have a known value (259),
   and a variable whose type its initializer deduces cannot be named in that initializer
   (1586). False after the error. */
bool check_cplusplus_variable_use(symbol_entry* symbol, variable_entry* variable, const source_position& start) {
  if ((variable->flags[0] & vf0_deduced_type) && type_is_auto_placeholder(variable->type)) {
    if (note_expr_error()) diag_with_symbol_at(ds_error, ec_auto_variable_in_own_initializer, &start, symbol);
    return false;
  }
  if (context_kind() != ectx_integral_constant || !variable_usable_as_constant(variable)) return true;
  if (constant_value_of_variable(variable, false, false, false)) return true;
  report_expr_error(ec_constant_value_not_known, &start);
  return false;
}

void variable_reference(symbol_entry* symbol, const scanned_name& name, pending_symbol_ref* ref, operand* result) {
  variable_entry* variable = symbol->value.variable;
  if (cplusplus_mode() && !check_cplusplus_variable_use(symbol, variable, name.start)) {
    release_reference_entry(ref);
    make_error_operand(result);
    return;
  }
  if (cplusplus_mode() && bad_nested_function_variable_ref(symbol, name.start)) {
    release_reference_entry(ref);
    make_error_operand(result);
    return;
  }
  check_inline_definition_reference(variable, name.start);
  make_variable_operand(variable, name.start, name.end, result, ref);
  if (result->kind == opk_error) release_reference_entry(ref);
}

/* The unnamed variable of the anonymous union a promoted member belongs to: the end of the
   member's access path, past the unnamed fields of nested anonymous members. */
symbol_entry* anonymous_parent_variable_of(symbol_entry* symbol) {
  while (symbol && symbol->kind == sk_field) symbol = symbol->word2.access_path;
  if (!symbol || symbol->kind != sk_variable)
    diag_internal_error("anonymous_parent_variable_of: bad symbol kind on list");
  return symbol;
}

/* A member of an anonymous union declared outside structures: the union's variable is what is
   used (and referenced), the member is selected from it. */
void anonymous_union_member_reference(symbol_entry* symbol, const scanned_name& name, pending_symbol_ref* ref,
                                      operand* result) {
  release_reference_entry(ref);
  symbol_entry* object = anonymous_parent_variable_of(symbol);
  operand union_object;
  variable_reference(object, name, symbol_reference_entry(object, name.start), &union_object);
  select_anonymous_union_member(&union_object, symbol, result);
}

/* A predeclared GNU built-in the program has not declared again, of a kind that may fold. */
bool foldable_builtin_name(const symbol_entry* symbol) {
  if (!type_language.gnu_c_mode && !type_language.gnu_cplusplus_mode) return false;
  return symbol->position.seq == 0 && builtin_allowed_in_constant(builtin_kind_of(symbol->value.routine));
}

void routine_reference(symbol_entry* symbol, const scanned_name& name, pending_symbol_ref* ref, operand* result) {
  if (context_kind() == ectx_integral_constant && !foldable_builtin_name(symbol)) {
    release_reference_entry(ref);
    report_expr_error(ec_expr_not_integral_constant, &name.start);
    make_error_operand(result);
    return;
  }
  bool qualified = name.locator.name_flags & gnf_qualified;
  make_function_designator_operand(symbol, qualified, name.start, name.end, ref, result);
}

/* The class a qualified name's qualifier names, or null (also for an enumeration naming its
   enumerator). */
type_entry* qualifying_class(const scanned_name& name) {
  if (!(name.locator.name_flags & gnf_qualified) || !(name.locator.state_flags & lsf_class_qualified)) return nullptr;
  type_entry* qualifier = f_skip_typerefs(static_cast<type_entry*>(name.locator.qualifier));
  return is_class_kind(qualifier->kind) ? qualifier : nullptr;
}

/* The symbol the name's lookup found: `symbol` itself, or the using-declaration or overload set
   that holds it. */
symbol_entry* found_symbol(const scanned_name& name, symbol_entry* symbol) {
  return name.locator.specific_symbol ? name.locator.specific_symbol : symbol;
}

/* Overloaded member functions named alone in a nonstatic member function are called for
   `this`. */
bool binds_to_this(symbol_entry* overload_set, const scanned_name& name) {
  if (name.locator.name_flags & gnf_qualified) return false;
  if (overload_set->kind == sk_function_template) return is_member_function_template(overload_set) && get_this_variable();
  if (overload_set->kind != sk_overloaded_function) return false;
  symbol_entry* first = unwrapped_symbol(overload_set->value.first_overload);
  if (first && first->kind == sk_function_template) return is_member_function_template(first) && get_this_variable();
  return first && first->kind == sk_member_function && get_this_variable();
}

/* The routine an overloaded name stands for is known once the call's arguments are; only
   that routine's use is recorded then. */
void overload_set_reference(symbol_entry* symbol, scanned_name name, pending_symbol_ref* ref, operand* result) {
  release_reference_entry(ref);
  if (context_kind() == ectx_integral_constant) {
    report_expr_error(ec_expr_not_constant, &name.start);
    make_error_operand(result);
    return;
  }
  if (!binds_to_this(symbol, name)) {
    // A template a using-declaration names keeps the projection: its instance's access is the
    // declaration's.
    symbol_entry* found = found_symbol(name, symbol);
    bool projected = symbol->kind == sk_function_template && is_using_declared_member(found);
    make_overload_set_operand(projected ? found : symbol, &name.locator, result);
    // The call names the routine it chooses in the class a qualifier names.
    result->selected_member_class = qualifying_class(name);
    return;
  }
  operand object;
  symbol_entry* member = symbol->kind == sk_function_template ? symbol : unwrapped_symbol(symbol->value.first_overload);
  if (!implicit_this_object_operand(member, symbol, name.start, nullptr, &object)) {
    make_error_operand(result);
    return;
  }
  bind_overloaded_member_functions(&object, true, symbol, name.start, name.end, result);
  attach_written_template_args(name.locator, result);
  // `this` is an object of the class naming the member, whichever base declares it.
  result->state_flags |= sf_skip_protected_check;
}

/* A member of an anonymous union declared outside classes is reached through the union's
   variable. */
bool member_of_union_object(const symbol_entry* symbol) {
  while (symbol && symbol->kind == sk_field) symbol = symbol->word2.access_path;
  return symbol && symbol->kind == sk_variable;
}

bool is_static_member_function(symbol_entry* symbol) {
  return !f_skip_typerefs(symbol->value.routine->type)->routine.supplement->member_class_type;
}

/* A nonstatic member named inside a member function, alone or qualified by its class or a base
   ("B::f()"): selected through `this`. */
void implicit_member_reference(symbol_entry* symbol, const scanned_name& name, pending_symbol_ref* ref,
                               operand* result) {
  operand object;
  if (!implicit_this_object_operand(symbol, found_symbol(name, symbol), name.start, qualifying_class(name), &object)) {
    release_reference_entry(ref);
    make_error_operand(result);
    return;
  }
  if (symbol->kind == sk_member_function) {
    release_reference_entry(ref);
    bind_member_function(&object, true, symbol, name.locator.name_flags & gnf_qualified, name.start, name.end,
                         result);
    return;
  }
  object.pending_refs = object.pending_refs_tail = ref;
  select_member_through_pointer(&object, symbol, result);
}

/* "&C::m": the member without an object; the class that names it decides its protected access. */
void member_named_for_its_address(symbol_entry* symbol, const scanned_name& name, pending_symbol_ref* ref,
                                  operand* result) {
  make_member_operand(symbol, name.locator.name_flags & gnf_qualified, ref, result);
  if (name.locator.state_flags & lsf_class_qualified)
    result->selected_member_class = f_skip_typerefs(static_cast<type_entry*>(name.locator.qualifier));
}

void enumerator_reference(symbol_entry* symbol, pending_symbol_ref* ref, operand* result) {
  release_reference_entry(ref);
  make_enumerator_operand(symbol, result);
  if (context_kind() == ectx_integral_constant && !type_is_template_param(result->type)) check_operand_integral(result);
}

void dispatch_on_symbol(symbol_entry* symbol, const scanned_name& name, operand* result) {
  pending_symbol_ref* ref = symbol->kind == sk_undefined ? nullptr : symbol_reference_entry(symbol, name.start);
  // An outer name that a loop's for-init declaration hid under the old scoping rules.
  if ((symbol->flags_c & sfc_hidden_by_for_init) && front_end_settings.for_init_diff_warning &&
      !(name.locator.name_flags & gnf_qualified))
    report_for_init_difference(symbol, name.start);
  record_entity_use_in_scope(symbol, name.start, curr_token.tsn);
  switch (symbol->kind) {
    case sk_constant:
      enumerator_reference(symbol, ref, result);
      return;
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      release_reference_entry(ref);
      report_expr_error(ec_type_identifier_not_allowed, &name.start);
      make_error_operand(result);
      return;
    case sk_variable:
      variable_reference(symbol, name, ref, result);
      return;
    case sk_routine:
      routine_reference(symbol, name, ref, result);
      return;
    case sk_undefined:
      make_error_operand(result);
      return;
    case sk_parameter:
      prototype_parameter_reference(symbol, name.start, name.end, result);
      return;
    case sk_overloaded_function:
      overload_set_reference(symbol, name, ref, result);
      return;
    case sk_field:
      if (!cplusplus_mode() || member_of_union_object(symbol)) {
        anonymous_union_member_reference(symbol, name, ref, result);
        return;
      }
      if (name.address_operand && (name.locator.name_flags & gnf_qualified))
        member_named_for_its_address(symbol, name, ref, result);
      else implicit_member_reference(symbol, name, ref, result);
      return;
    case sk_member_function:
      if (is_static_member_function(symbol)) routine_reference(symbol, name, ref, result);
      else if (name.address_operand) member_named_for_its_address(symbol, name, ref, result);
      else implicit_member_reference(symbol, name, ref, result);
      return;
    case sk_static_data_member:
      variable_reference(symbol, name, ref, result);
      return;
    case sk_namespace_symbol:
      release_reference_entry(ref);
      report_expr_error(ec_namespace_name_not_allowed, &name.start);
      make_error_operand(result);
      return;
    case sk_function_template:
      // A template alone is called like an overload set: its instance is chosen by the call.
      overload_set_reference(symbol, name, ref, result);
      return;
    case sk_class_template:
      not_built_yet("scan_identifier: templates");
    default:
      assertion_failed("scan_identifier:", "bad symbol kind");
  }
}

/* A C++ type name followed by "(" begins functional notation. */
bool names_type(symbol_entry* symbol) {
  if (!symbol) return false;
  switch (unwrapped_symbol(symbol)->kind) {
    case sk_type:
    case sk_class_or_struct:
    case sk_union:
    case sk_enum:
      return true;
    default:
      return false;
  }
}

/* A class member named without an object, alone or qualified, must be accessible here; it is
   named through `this` or needs no object, so a protected one is not tied to an object's class.
   An overload set is checked for the routine a call chooses. A static member or a constant named
   alone is named through the class whose scope found it (a nonstatic member through `this`). */
void check_named_member_access(symbol_entry* symbol, const scanned_name& name) {
  symbol_entry* member = unwrapped_symbol(symbol);
  if (!(member->flags_a & sfa_class_member)) return;
  switch (member->kind) {
    case sk_field:
    case sk_member_function:
    case sk_static_data_member:
    case sk_constant: break;
    default: return;
  }
  // A using-declaration that holds the member gives it the access of its own section.
  symbol_entry* as_named = found_symbol(name, member);
  if (!check_member_access(unwrapped_symbol(as_named) == member ? as_named : symbol, nullptr, true, name.start))
    return;
  if (name.locator.name_flags & gnf_qualified) {
    check_member_named_through(as_named, qualifying_class(name), name.start);
    return;
  }
  bool needs_no_object = member->kind == sk_static_data_member || member->kind == sk_constant ||
                         (member->kind == sk_member_function && is_static_member_function(member));
  if (needs_no_object) check_member_named_through(as_named, class_scope_finding_member(member), name.start);
}

/* Only enumerators and integral objects may stand in an integral constant expression. */
bool may_be_integral_constant(const symbol_entry* symbol, operand* result) {
  if (result->kind == opk_error) return true;
  if (!symbol || (symbol->kind != sk_constant && symbol->kind != sk_variable)) return false;
  return type_is_integral(result->type) || type_is_template_param(result->type);
}

}  // namespace

void scan_identifier(operand* result, uint32_t options, int32_t minimum_precedence) {
  if (context_kind() == ectx_preprocessor && !expr_scan_settings.pp_extensions)
    assertion_failed("scan_identifier:", "in preprocessing expr");
  figis(0, nullptr);
  scanned_name name{curr_token.locator, curr_token.start, curr_token.end, false, false};
  // C++ names, plain or qualified by a namespace or a class, are found as in C (lookup knows
  // the C++ scopes and qualifiers; members found stop where their kinds are dispatched), and
  // so are operator and conversion function names; destructor names are not built.
  if (cplusplus_mode() && (name.locator.name_flags & lnf_destructor))
    not_built_yet("scan_identifier: C++ destructor names");
  uint32_t next_tsn = 0;
  uint16_t next = peek_token_kind(&next_tsn);
  name.called = next == tok_lparen;
  name.address_operand = cplusplus_mode() && (options & sef_address_operand) &&
                         token_precedence_stops(next, options, minimum_precedence);

  symbol_entry* symbol = lookup_locator_in_scopes(&name.locator, 0);
  // A name that several nominated namespaces declare differently is reported here, once.
  if (symbol && locator_symbol_is_ambiguous(&name.locator, false, false)) symbol = nullptr;
  if (cplusplus_mode() && name.called && names_type(symbol)) {
    if (symbol->flags_a & sfa_class_member) resolve_locator_with_access_check(&name.locator, false, nullptr);
    record_symbol_reference(srk_reference, unwrapped_symbol(symbol), name.start, false);
    get_token();
    scan_functional_notation_conversion(unwrapped_symbol(symbol)->value.type, name.start, result);
    return;
  }
  if (symbol && cplusplus_mode()) check_named_member_access(symbol, name);
  if (symbol) dispatch_on_symbol(symbol, name, result);
  else if (name.locator.state_flags & lsf_erroneous) make_error_operand(result);
  else if (name.locator.qualifier) missing_member_name(name, result);
  else undeclared_name(name, result);
  /* An error operand names nothing: the operators that look for plain names (the address of
     one, a cast of one) must take it as the error it is. */
  if (result->kind != opk_error) result->state_flags |= sf_plain_name;
  if (!may_be_integral_constant(symbol, result)) set_operand_flags(nc_not_integral_constant, result);
  if (name.called) result->source_flags |= src_called;
  last_expr_end_position = name.end;
  get_token();
  result->start_position = name.start;
  result->end_position = name.end;
  curr_token.diagnostic = name.start;
  set_node_range_from_operand(expr_of_operand(result), result);
}
