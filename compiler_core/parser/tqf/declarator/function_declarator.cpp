/* The parenthesized suffix of a function declarator: a prototype's parameters, each read as a
   declaration of its own in a function-prototype scope, or an old-style identifier list, and
   the routine type whose return link the derived type list fills later. */
#include "compiler_core/parser/tqf/declarator/function_declarator.h"

#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/declarator.h"
#include "compiler_core/parser/tqf/declarator/throw_lists.h"
#include "compiler_core/parser/tqf/declarator/trailing_return_types.h"
#include "compiler_core/parser/tqf/declarator/deferred_default_arguments.h"
#include "compiler_core/parser/tqf/templates/pending_default_arguments.h"
#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/declarator_checks.h"
#include "compiler_core/parser/tqf/decls/misra_specifier_types.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/decls/default_arguments.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/full_expression_entries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/lexical_settings.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/particular_symbols.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* MISRA check indexes of the parameter-list rules. */
constexpr int32_t misra_variable_arguments = 54;
constexpr int32_t misra_prototype = 55;
constexpr int32_t misra_parameter_names_all_or_none = 58;
constexpr int32_t misra_void_parameter_list = 61;
constexpr int32_t misra_parameter_names_all = 113;

/* Option words of the parameter specifiers and declarators. */
constexpr uint32_t parameter_specifier_options = 0x80B;
constexpr uint32_t gnu_attribute_specifier_option = 0x400000;
// A parameter may carry a name or leave it out, so both the named and the abstract forms are
// allowed here; read_parameter adds the typedef and variable-length-array options case by case.
constexpr uint32_t parameter_declarator_options = dof_id_allowed | dof_abstract_allowed | dof_parameter;

// The state shared by the parameters of one suffix. `info` can point at `own_info` in the same
// object, and that address comparison is how the code tells that the caller wants no parameter
// records. A copy of the struct would keep pointing into the old object, so it is passed by
// reference.
struct parameter_list {
  type_entry* routine;
  func_info* info; /* the caller's, or own_info */
  func_info own_info;
  bool default_args_allowed;
  // Tail of the routine's parameter types, kept so that appending preserves source order. Null
  // means that the next parameter becomes the head stored in the routine's supplement.
  param_type_entry* last = nullptr;
  // Tail of the records whose head is `info->parameters`. Prototype parameters and old-style
  // identifiers both hand this pair to declare_parameter_symbol.
  parameter_decl_record* records_tail = nullptr;
  bool names_given = false;
  bool names_missing = false;
  bool misra_names_reported = false;
  // Meaningful once `names_missing` is set; the later all-or-none diagnostic points here even when
  // a following parameter triggers it.
  source_position first_unnamed = null_source_position;
};

void note_ellipsis() {
  diag_if_enabled(ds_discretionary_error, 2298, misra_variable_arguments);
}

// Tells read_parameter whether to call declarator at all. For `int,` or `int)` the answer is false
// and the specifier type alone becomes the parameter's type. The reference and member-pointer
// tokens count in C++ only, so in C they are left for the caller to reject.
bool declarator_follows() {
  switch (curr_token.code) {
  case tok_identifier:
  case tok_star:
  case tok_lparen:
  case tok_lbracket:
    return true;
  case tok_amp:
  case tok_ptr_to_member:
    return cplusplus_mode();
  case tok_amp_amp:
    return cplusplus_mode() && type_language.rvalue_references_enabled;
  // `T... t`: a parameter pack; a "..." closing the list is the routine's ellipsis.
  case tok_ellipsis:
    return cplusplus_mode() && front_end_settings.variadic_templates && peek_next_token_code() != tok_rparen;
  default:
    return false;
  }
}

/* Memory and type attributes written on the parameter itself mean nothing: the parameter
   lives where the routine puts it. */
type_entry* without_parameter_attributes(type_entry* type, const source_position* position) {
  if (type_is_error(type)) return type;
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (!qualifiers_intersect(qualifiers, tq_memory | tq_extended)) return type;
  diag_at(ds_remark, 2112, position);
  // The type is rebuilt from its unqualified form with the const, volatile and restrict part
  // alone, so a const parameter that also had a memory qualifier stays const. read_parameter still
  // records the type as written in `declared_type`.
  qualifier_set kept = restrict_qualifiers(qualifiers, tq_cvr);
  return qualified_type_of(unqualified_type(type), kept.qualifiers, 0);
}

// Each of the two diagnostics is given at most once per list. For `(int a, int, int b)` the second
// parameter sets `names_missing`, becomes `first_unnamed` and triggers both; the third finds both
// flags set and adds nothing.
void note_parameter_name(parameter_list& list, bool named, const source_position& position) {
  if (named) list.names_given = true;
  else if (!list.names_missing) {
    list.names_missing = true;
    list.first_unnamed = position;
    diag_at_if_enabled(ds_discretionary_error, 2353, misra_parameter_names_all, &position);
  }
  if (list.names_given && list.names_missing && !list.misra_names_reported) {
    list.misra_names_reported = true;
    diag_at_if_enabled(ds_discretionary_error, 2302, misra_parameter_names_all_or_none, &list.first_unnamed);
  }
}

/* Whether the scopes reactivated for a qualified declarator-id lead out to a template scope. */
bool reactivated_inside_template(int32_t depth) {
  // Walks outwards over consecutive reactivation scopes and looks at the first scope of another
  // kind. The bound on `depth` is tested first, so running off the bottom of the stack ends the
  // walk and gives false.
  while (depth >= 0 && (scope_stack[depth].kind == sk_class_reactivation ||
                        scope_stack[depth].kind == sk_namespace_reactivation))
    --depth;
  return depth >= 0 && (scope_stack[depth].kind == sk_template_declaration ||
                        scope_stack[depth].kind == sk_template_instantiation);
}

/* C++ "= value" after a parameter: parsed at once where the prototype stands in a namespace or a
   block, or in the scopes a qualified name reactivated (a definition outside its class or
   namespace); a member function's default declared in its class waits for the end of the class. */
void read_default_argument(parameter_list& list, param_type_entry* param) {
  if (list.info == &list.own_info) {
    // Only the declarator of a declared routine keeps a record of its defaults.
    bool old_form = (type_language.gnu_cplusplus_mode && type_language.gnu_version < 30400) ||
                    scope_language.cfront_mode;
    diag(old_form ? ds_remark : ds_discretionary_error, 949);
  }
  get_token();
  // The top of the stack is the prototype scope pushed by function_declarator, so the scope that
  // decides how the default is treated lies one below it. Reading this without that push would
  // inspect the wrong scope.
  uint8_t enclosing = scope_stack[scope_depth - 1].kind;
  if (enclosing == sk_template_declaration || enclosing == sk_template_instantiation ||
      reactivated_inside_template(scope_depth - 1))
    save_template_default_argument(param);
  else if (enclosing == sk_class) defer_default_argument(param, list.routine, scope_stack[scope_depth - 1].assoc_type);
  else scan_default_argument(param);
  // Set whichever way the value was handled, so a default that is merely saved or deferred already
  // counts as present for checks made before its expression is parsed.
  param->flags_a |= ptf_has_default_argument;
  list.info->flags_2 |= fif2_default_argument;
}

/* One parameter declaration; false when the list turned out to be `(void)`. */
bool read_parameter(parameter_list& list, bool first, bool is_destructor, bool in_typedef) {
  decl_parse_state state;
  init_decl_parse_state(&state, curr_token.start);
  state.attributes.head = state.attributes.tail = read_attribute_list(1);
  decl_positions positions;
  clear_decl_positions(&positions);
  uint32_t specifier_options = parameter_specifier_options;
  if (lexical_settings.gnu_attribute_spelling) specifier_options |= gnu_attribute_specifier_option;
  // Taken after the leading attributes, so diagnostics for an unnamed parameter point at its
  // specifiers rather than at an attribute.
  source_position start = curr_token.start;
  decl_specifiers(specifier_options, &state, &positions);
  // The empty-list form needs all of this: first position, a ")" right after the specifiers, and
  // void without qualifiers. `(const void)` and `(int, void)` therefore go on as ordinary
  // parameters and are left to the type check below. Returning false links no parameter, while the
  // routine keeps its prototyped flag.
  if (first && curr_token.code == tok_rparen && type_is_void(state.specifier_type) &&
      no_qualifiers(cumulative_type_qualifiers(state.specifier_type, false))) {
    // A typedef name for void also empties the list, but outside C99 mode it is reported.
    if (state.specifier_type->kind != tk_typeref) return false;
    if (!c99_mode) diag_at(strict_mode ? ds_discretionary_error : ds_warning, 494, &start);
    return false;
  }
  // Placed after the void test so that `~T(void)` passes while `~T(int)` is an error. The
  // parameter is still read in full, which keeps the token position right for the rest of the
  // list.
  if (is_destructor) diag_at(ds_error, 407, &start);
  // C++ does not let a parameter declaration define a type, as in `void f(struct S { int i; } s)`.
  // The error type replaces both types so that the parsing below can go on with it.
  if (cplusplus_mode() && (state.specifier_flags & dsf_type_defined)) {
    diag_at(ds_error, 255, &start);
    state.specifier_type = state.declared_type = cached_error_type();
  }
  if (!(state.specifier_flags & dsf_type_given))
    report_implicit_int(&start, state.specifier_type, false, false, false, true);
  id_locator locator = locator_template;
  bool named = false;
  source_position name_position = curr_token.start;
  if (declarator_follows()) {
    uint32_t options = parameter_declarator_options;
    if (in_typedef) options |= dof_typedef;
    // In C with variable-length arrays enabled, a parameter's array bound may be a run-time
    // expression or `*`, as in `int a[n]` or `int a[*]`.
    if (!cplusplus_mode() && type_language.vla_enabled) options |= dof_vla_bound | dof_vla_star;
    declarator(options, &state, nullptr, &locator, nullptr, &positions);
    named = state.declarator_flags & drf_declarator_id;
    if (named) name_position = locator.position;
  } else {
    state.declared_type = state.specifier_type;
  }
  report_meaningless_qualifiers(&state);
  if (state.specifier_flags & dsf_type_given) misra_check_specifier_type(state.specifier_type, &start);
  // A GNU type attribute after the parameter's declarator (`int p __attribute__((mode(QI)))`)
  // gives the parameter its type, as for a variable.
  apply_deferred_type_attributes(state.declarator_attributes.head, &state.declared_type, &state);
  // Two types are kept from here on: `declared` stays as written, while `type` may be replaced by
  // the parameter check and then loses its memory attributes. The deferred attributes above must
  // be applied first, or both would miss them.
  type_entry* declared = state.declared_type;
  type_entry* type = declared;
  check_parameter_type(&type, named ? &name_position : &start);
  if (state.specified_storage_class == dsc_none) state.specified_storage_class = dsc_auto;
  type = without_parameter_attributes(type, named ? &name_position : &start);

  param_type_entry* param = alloc_param_type(type);
  param->declared_type = declared;
  param->decl_ranges = make_decl_source_ranges(false, &positions);
  // The range bounds sit in the local `state`, so the parameter stores the constants returned by
  // the allocator and not pointers into that record, which ends with this call.
  if (state.attribute_record.constrange_present) {
    param->flags_a |= ptf_constrange;
    param->range_low = alloc_shareable_constant(&state.attribute_record.constrange_low);
    param->range_high = alloc_shareable_constant(&state.attribute_record.constrange_high);
  }
  apply_attributes_to_routine_declarator(&state, param);
  if (list.last) list.last->next = param;
  else list.routine->routine.supplement->param_types = param;
  list.last = param;
  // An unnamed parameter or one with an erroneous name still counts in the routine type but
  // declares no symbol. `(int a, int)` gives two parameter types and one declared name, so the two
  // lists cannot be walked in step.
  if (named && !(locator.state_flags & lsf_erroneous)) {
    symbol_entry* symbol =
        declare_parameter_symbol(&locator, type, name_position, 0, &list.info->parameters, &list.records_tail, false);
    if (symbol) param->name = symbol->identifier ? symbol->identifier->spelling : nullptr;
  }
  note_parameter_name(list, named, start);
  if (curr_token.code == tok_assign) {
    if (cplusplus_mode() && list.default_args_allowed) {
      read_default_argument(list, param);
    } else {
      diag(ds_error, 347);
      // The comma and the closing parenthesis are both registered as stop tokens at this point, so
      // the refused value can be skipped without losing the parameters after it.
      skip_to_current_stop_tokens();
    }
  }
  return true;
}

void read_prototype_parameters(parameter_list& list, bool is_destructor, bool in_typedef) {
  supplement_of(list.routine)->routine_flags |= rf_prototyped;
  // Lets error recovery inside one parameter stop at the next comma. Every way out of the loop is
  // a break, so the matching decrement below is reached; a return from the loop would leave the
  // count raised.
  ++curr_stop_tokens().counts[tok_comma];
  for (bool first = true;; first = false) {
    if (!read_parameter(list, first, is_destructor, in_typedef)) break;
    if (curr_token.code == tok_comma) {
      get_token();
      if (curr_token.code == tok_ellipsis) {
        get_token();
        supplement_of(list.routine)->routine_flags |= rf_ellipsis;
        note_ellipsis();
        break;
      }
      continue;
    }
    // C++ also takes an ellipsis without a comma before it, as in `(int ...)`. declarator_follows
    // leaves that token alone when ")" comes next, so it arrives here.
    if (cplusplus_mode() && curr_token.code == tok_ellipsis) {
      get_token();
      supplement_of(list.routine)->routine_flags |= rf_ellipsis;
      note_ellipsis();
      break;
    }
    if (curr_token.code == tok_rparen || curr_token.code == tok_end_of_source) break;
    // A declaration starting here means a forgotten comma: `(int a int b)` is reported and `int b`
    // is then read as the next parameter. Other tokens end the list and are left for the caller's
    // check for ")".
    if (starts_declaration(0)) {
      diag(ds_error, 253);
      continue;
    }
    break;
  }
  --curr_stop_tokens().counts[tok_comma];
}

// An old-style list gives names without types, so each symbol is declared with a null type, and
// the routine gets neither parameter types nor the prototyped flag.
void read_identifier_list(parameter_list& list) {
  if (list.info == &list.own_info) diag(ds_error, 92);
  if (cplusplus_mode()) diag(front_end_settings.anachronisms ? ds_warning : ds_error, 267);
  parameter_decl_record** records = &list.info->parameters;
  for (;;) {
    if (curr_token.code == tok_identifier) {
      if (language_dialect != ld_old_c && find_type_name(false, false, true))
        diag(ds_error, cplusplus_mode() ? 150 : 151);
      id_locator locator = curr_token.locator;
      locator.position = curr_token.start;
      declare_parameter_symbol(&locator, nullptr, curr_token.start, 0, records, &list.records_tail, false);
      get_token();
    } else if (curr_token.code == tok_ellipsis && peek_next_token_code() == tok_rparen) {
      diag(ds_error, 819);
      get_token();
      break;
    } else {
      diag(ds_error, 40);
      break;
    }
    // A trailing comma is caught by the next pass: in `(a, b,)` the ")" is no identifier and takes
    // the error branch.
    if (!consume_token_if(tok_comma)) break;
  }
}

}  // namespace

routine_supplement* supplement_of(type_entry* routine) { return routine->routine.supplement; }

// Chooses between the two list forms by looking at most one token ahead. Outside old C, `(T)` with
// a type name is a prototype, `(x)` or `(x, y)` with unknown names is an identifier list, and `(x
// y)` is read as a prototype so that the faulty declaration is diagnosed there. In old C, `(T)`
// and `(T, ...` count as identifier lists even when T names a type.
bool param_list_is_prototype() {
  if (curr_token.code == tok_identifier) {
    uint16_t next = peek_next_token_code();
    bool list_follows = next == tok_comma || next == tok_rparen;
    if (find_type_name(false, false, true)) return !(language_dialect == ld_old_c && list_follows);
    return language_dialect != ld_old_c && !list_follows;
  }
  return starts_declaration(0) || language_dialect != ld_old_c;
}

namespace {

/* C++ qualifiers after a parameter list qualify the object a member function is called for;
   elsewhere they are dropped after an error. */
void scan_function_qualifiers(type_entry* routine, type_entry* parent_class, bool static_member, bool structor,
                              bool in_typedef) {
  if (!starts_declarator_qualifiers()) return;
  source_position position = curr_token.start;
  // The qualifiers are consumed before it is decided whether they are permitted, so a refused list
  // does not remain in front of the exception specification or the function body.
  qualifier_set written = scan_declarator_qualifiers(nullptr);
  int32_t refused = 0;
  diag_severity severity = ds_error;
  // The first matching reason wins. A typedef is exempt from the first two because its function
  // type may later serve for a member function.
  if (!parent_class && !in_typedef) {
    refused = ec_function_qualifier_on_nonmember;
  } else if (static_member && !in_typedef) {
    refused = ec_function_qualifier_on_static_member;
  } else if (structor) {
    refused = ec_function_qualifier_on_ctor_or_dtor;
    if (lexical_settings.cfront_2_1) severity = ds_warning;
  } else if (written.qualifiers & tq_memory) {
    refused = ec_zrn_memory_not_allowed;
  }
  if (refused) {
    // During a template instantiation the message is withheld, but the qualifiers are dropped all
    // the same.
    if (scope_stack[scope_depth].kind != sk_template_instantiation) diag_at(severity, refused, &position);
    return;
  }
  routine_supplement* supplement = supplement_of(routine);
  // The written set is split: for `void f() const restrict`, const goes to the object and restrict
  // to the `this` pointer, since restrict describes a pointer and not what it points to.
  supplement->this_qualifiers = combine_qualifier_sets(supplement->this_qualifiers, remove_qualifiers(written, tq_restrict));
  supplement->this_pointer_qualifiers =
      combine_qualifier_sets(supplement->this_pointer_qualifiers, restrict_qualifiers(written, tq_restrict));
}

/* A constructor whose first parameter is its own class by value, and which takes no other
   argument without a default, would need itself to copy its argument. */
void check_copy_constructor_parameter(type_entry* routine, type_entry* class_type) {
  param_type_entry* first = supplement_of(routine)->param_types;
  // Typedefs are skipped on both sides, so an alias of the class is recognised too. `X(X, int =
  // 0)` is refused, whereas `X(X&)` and `X(X, int)` pass.
  if (!first || !class_type || f_skip_typerefs(first->type) != f_skip_typerefs(class_type)) return;
  // A member's default arguments are read at its class's end: they count while they wait.
  if (!all_have_default_arguments(first->next)) return;
  diag_with_type_at(ds_error, ec_bad_constructor_param, &curr_token.start, class_type);
  first->type = cached_error_type();
}

}  // namespace

// Entered with the opening parenthesis already consumed. The routine type is returned still marked
// unfinished, with its return type open for the derived type list. With a null `info` the
// parameter records exist only during this call; otherwise they are left with the caller.
type_entry* function_declarator(decl_parse_state* state, func_info* info, id_locator* locator,
                                type_entry* parent_class, bool nonstatic_member, bool is_constructor,
                                bool is_destructor, bool default_args_allowed, bool no_exception_spec, bool in_typedef,
                                decl_positions* positions) {
  (void)locator;
  (void)no_exception_spec;
  (void)positions;
  source_position paren = curr_token.start;
  source_position saved_diagnostic = curr_token.diagnostic;
  ++curr_stop_tokens().counts[tok_rparen];
  type_entry* routine = alloc_type(tk_routine);
  routine->later_flags |= unfinished_derived_type;
  if (is_constructor) supplement_of(routine)->routine_flags2 |= rf2_constructor;
  if (is_destructor) supplement_of(routine)->routine_flags2 |= rf2_destructor;
  parameter_list list{routine, info, {}, default_args_allowed};
  // The fallback is wired up after `list` exists because `info` must hold the address of its own
  // member. From here on `list.info` is never null.
  if (!info) {
    init_func_info(&list.own_info);
    list.info = &list.own_info;
  }

  bool prototype_scope = false;
  // `()` promises no parameters in C++ and so counts as a prototype; in C it says nothing about
  // them, and the routine stays unprototyped.
  if (curr_token.code == tok_rparen) {
    if (cplusplus_mode()) supplement_of(routine)->routine_flags |= rf_prototyped;
    else diag_at_if_enabled(ds_discretionary_error, 2305, misra_void_parameter_list, &paren);
  } else if (curr_token.code == tok_ellipsis && language_dialect != ld_old_c) {
    if (is_destructor) diag(ds_error, 407);
    get_token();
    supplement_of(routine)->routine_flags |= rf_prototyped | rf_ellipsis;
    if (!cplusplus_mode() && strict_mode) diag(strict_severity_or(ds_warning), 668);
    note_ellipsis();
  } else if (cplusplus_mode() && !(front_end_settings.anachronisms && !parent_class)) {
    prototype_scope = true;
  } else if (param_list_is_prototype()) {
    prototype_scope = true;
  } else {
    read_identifier_list(list);
    diag_at_if_enabled(ds_discretionary_error, 2299, misra_prototype, &paren);
  }
  if (prototype_scope) {
    push_scope_of_kind(sk_prototype, -1, routine, nullptr);
    // Recorded after the push, when `scope_depth` is the index of the prototype scope itself.
    list.info->prototype_scope_depth = scope_depth;
    read_prototype_parameters(list, is_destructor, in_typedef);
  }

  {
    // The closing ")" is looked for past a stray "," or ";" of the list.
    stop_token_set& stops = curr_stop_tokens();
    uint8_t saved_comma = stops.counts[tok_comma], saved_semicolon = stops.counts[tok_semicolon];
    stops.counts[tok_comma] = stops.counts[tok_semicolon] = 0;
    expect_token_or_diag(tok_rparen, 18);
    stops.counts[tok_comma] = saved_comma;
    stops.counts[tok_semicolon] = saved_semicolon;
  }
  --curr_stop_tokens().counts[tok_rparen];
  if (cplusplus_mode()) {
    if (is_constructor) check_copy_constructor_parameter(routine, parent_class);
    // Qualifiers, exception specification and trailing return type are tried in the order in which
    // C++ grammar places them; each step leaves the current token at the start of the next.
    scan_function_qualifiers(routine, parent_class, !nonstatic_member && parent_class, is_constructor || is_destructor,
                             in_typedef);
    if (curr_token.code == tok_kw_throw) scan_exception_specification(routine, !in_typedef);
    // Without trailing return types a "->" is left to end the declarator, as any stray token.
    if (curr_token.code == tok_arrow && front_end_settings.trailing_return_types) scan_trailing_return_type(state);
  }
  type_entry* attributed = routine;
  scan_declarator_attributes(state, &attributed);
  // The scope stays open until here so that what follows the ")" can still name parameters, as in
  // `auto f(int a) -> decltype(a)`. The fixup list passes to the caller's `info` or is freed, and
  // the slot is cleared before the pop so that the closing scope no longer refers to it.
  if (prototype_scope) {
    auto& fixups = reinterpret_cast<vla_fixup_record*&>(scope_stack[scope_depth].vla_fixups);
    if (info) info->vla_fixups = fixups;
    else free_vla_fixup_list(fixups);
    fixups = nullptr;
    pop_scope();
  }
  // No caller holds these records, so they are released here. In C the parameters are retired
  // first, because that step takes the same list that the next call frees.
  if (&list.own_info == list.info) {
    if (!cplusplus_mode()) retire_prototype_parameters(list.own_info.parameters);
    free_decl_list_nodes(list.own_info.parameters);
  }
  // Puts back the diagnostic position held on entry, which the parsing of the parameters may have
  // moved.
  curr_token.diagnostic = saved_diagnostic;
  return routine;
}
