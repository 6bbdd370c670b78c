/* The declarator driver: one nesting level at a time, the pointer operators, a nested
   declarator in parentheses or the declarator-id, then the array and function suffixes. The
   suffixes of a level bind tighter than its pointer operators, and a nested declarator's
   derived types are outermost; the specifier type closes the list last. */
#include "compiler_core/parser/tqf/declarator/declarator.h"

#include "compiler_core/parser/tqf/attribute/attributes.h"
#include "compiler_core/parser/tqf/decl_specifiers/decl_specifiers.h"
#include "compiler_core/parser/tqf/declarator/array_declarator.h"
#include "compiler_core/parser/tqf/declarator/declarator_id.h"
#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/declarator/function_declarator.h"
#include "compiler_core/parser/tqf/declarator/trailing_return_types.h"
#include "compiler_core/parser/tqf/decls/declaration_disambiguation.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/decls/translation_unit.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/nesting_limits.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/token_cache.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"

namespace {

struct level {
  uint32_t options = 0;
  decl_parse_state* state = nullptr;
  type_entry* parent_class = nullptr;
  id_locator* locator = nullptr;
  func_info* info = nullptr;
  decl_positions* positions = nullptr;
  uint32_t flags = 0;
  bool constructor = false;
  bool destructor = false;
  bool variable_bounds_after_nested = false;
  /* Memory and type attributes written first inside parentheses with no pointer operator
     after them: they qualify the type this level ends up with. */
  qualifier_set pending = empty_qualifier_set;
  derived_type_list list;
};

level make_level(uint32_t options, decl_parse_state* state, type_entry* parent_class, id_locator* locator,
                 func_info* info, decl_positions* positions) {
  level at;
  at.options = options;
  at.state = state;
  at.parent_class = parent_class;
  at.locator = locator;
  at.info = info;
  at.positions = positions;
  return at;
}

bool has_pending(const level& at) { return !no_qualifiers(at.pending) || at.pending.extended; }

bool is_extended_keyword(uint16_t code) {
  return code == tok_zrn_type_qualifier || code == tok_zrn_memory_attribute || code == tok_zrn_object_attribute;
}

/* A data memory attribute decides a type as a type specifier does, and so does a type attribute
   (the target marks none as a qualifier of pointers only); a code memory attribute, which
   places what a pointer points to, and an object attribute (the target marks none) are passed
   over like cv-qualifiers. */
bool extended_keyword_decides_type(uint16_t code) {
  if (code == tok_zrn_memory_attribute) return pa_memory_holds_data(extended_keyword_number(curr_token.locator.identifier));
  return code == tok_zrn_type_qualifier;
}

bool is_skipped_specifier(uint16_t code) {
  switch (code) {
  case tok_kw_const: case tok_kw_volatile: case tok_kw_restrict: case tok_kw_gnu_restrict:
  case tok_kw_typedef: case tok_kw_extern: case tok_kw_static: case tok_kw_register: case tok_kw_mutable:
  case tok_kw_auto:
    return true;
  default:
    return false;
  }
}

bool declarator_id_starts() {
  switch (curr_token.code) {
  case tok_identifier:
    return true;
  case tok_kw_operator:
  case tok_tilde:
  case tok_colon_colon:
    return cplusplus_mode();
  default:
    return false;
  }
}

/* The class a member declarator's routine belongs to: the qualifier's, or the class whose
   definition declares the member. */
type_entry* member_parent_class(const level& at) {
  if (at.parent_class || !(at.options & dof_member)) return at.parent_class;
  const scope_stack_entry& scope = scope_stack[scope_depth];
  return scope.kind == sk_class ? scope.assoc_type : nullptr;
}

/* A type attribute written after the type specifier (`void __interrupt f(void)`) stays in the
   specifier qualifiers; the first routine type the declarator makes takes those of them that
   belong to functions. */
type_entry* take_function_type_attributes(decl_parse_state* state, type_entry* routine) {
  qualifier_set& specified = state->specifier_qualifiers;
  if (!(specified.qualifiers & tq_extended)) return routine;
  uint32_t moved = type_attribute_slots_fitting(specified.extended, true);
  if (!moved) return routine;
  specified.extended &= ~moved;
  if (!specified.extended) specified.qualifiers &= ~tq_extended;
  return qualify_declarator_type(routine, qualifier_set{tq_extended, moved});
}

void function_suffix(level& at) {
  bool own = !at.list.head;
  func_info* info = own ? at.info : nullptr;
  bool in_typedef = at.options & dof_typedef;
  // Only the routine the declarator declares is a member; a routine type inside it is not,
  // unless a pointer to member points to it.
  type_entry* pointed_from = at.list.tail && at.list.tail->kind == tk_ptr_to_member ? at.list.tail : nullptr;
  type_entry* parent_class = own ? member_parent_class(at) : pointed_from ? pointed_from->ptr_to_member.member_class_type : nullptr;
  bool nonstatic_member = parent_class && (pointed_from || at.state->effective_storage_class != dsc_static);
  // The specifiers may have settled it already: the class's name begins a member declaration.
  uint32_t specified = at.state->specifier_flags;
  bool constructor = own && (at.constructor || (at.options & dof_constructor) || (specified & dsf_constructor));
  bool destructor = own && (at.destructor || (specified & dsf_destructor));
  type_entry* routine = function_declarator(at.state, info, at.locator, parent_class, nonstatic_member, constructor,
                                            destructor, true, !cplusplus_mode() || in_typedef, in_typedef,
                                            at.positions);
  routine = take_function_type_attributes(at.state, routine);
  add_to_derived_type_list(routine, &at.list, at.state, at.options & dof_parameter);
  at.flags |= drf_derived_parts;
}

void array_suffix(level& at, bool first_suffix) {
  bool outermost = !at.list.head;
  bool new_type_id_first = (at.options & dof_new_type_id) && first_suffix;
  bool vla_bound = (at.options & dof_vla_bound) || at.variable_bounds_after_nested;
  type_entry* array = array_declarator(at.state, new_type_id_first, vla_bound, at.options & dof_vla_star,
                                       (at.options & dof_member) && outermost,
                                       (at.options & dof_parameter) && outermost, at.positions);
  add_to_derived_type_list(array, &at.list, at.state, at.options & dof_parameter);
  at.flags |= drf_derived_parts;
}

void suffix_loop(level& at) {
  for (bool first = true;; first = false) {
    if (curr_token.code == tok_lbracket) {
      array_suffix(at, first);
    } else if (curr_token.code == tok_lparen && !(at.options & dof_new_type_id)) {  // a new-initializer's "("
      get_token();
      if ((at.options & dof_direct_init_allowed) && !(at.flags & drf_paren_initializer) &&
          curr_token.code != tok_rparen && curr_token.code != tok_ellipsis &&
          !begins_declaration(bdo_type_id | bdo_statement)) {
        // `T x(value)`: the declarator ends with the "(" consumed; its caller reads the value.
        at.flags |= drf_paren_initializer;
        return;
      }
      function_suffix(at);
    } else {
      return;
    }
  }
}

void declarator_body(level& at, type_entry* base);

void nested_declarator(level& at) {
  decl_parse_state* state = at.state;
  uint8_t saved_nested = state->context_flags_1 & dc1_nested_declarator;
  source_position saved_qualifier_position = state->qualifier_position;
  uint8_t saved_pending = state->context_flags_3 & dc3_meaningless_qualifiers_pending;
  state->context_flags_1 |= dc1_nested_declarator;
  ++curr_stop_tokens().counts[tok_rparen];
  level inner = make_level(at.options & ~dof_direct_init_allowed, state, at.parent_class, at.locator, at.info,
                           at.positions);
  declarator_body(inner, nullptr);
  state->context_flags_1 = (state->context_flags_1 & ~dc1_nested_declarator) | saved_nested;
  state->qualifier_position = saved_qualifier_position;
  state->context_flags_3 = (state->context_flags_3 & ~dc3_meaningless_qualifiers_pending) | saved_pending;
  at.list = inner.list;
  if (inner.flags & drf_derived_parts) {
    at.flags |= drf_derived_parts;
    if (at.options & dof_vla_after_nested) at.variable_bounds_after_nested = true;
  }
  at.flags |= inner.flags & (drf_pointer_to_member | drf_declarator_id | drf_parent_from_qualifier |
                             drf_class_reactivated);
  at.constructor = inner.constructor;
  at.destructor = inner.destructor;
  if (has_pending(inner)) at.pending = inner.pending;
  --curr_stop_tokens().counts[tok_rparen];
  expect_token_or_diag(tok_rparen, 18);
  if (!saved_nested) scan_trailing_gnu_attributes(state);
}

/* A conversion function returns the type its name gives; a return type written for it is 452. */
type_entry* conversion_declarator_result(const level& at, bool placeholder) {
  if (at.locator->state_flags & lsf_erroneous) return cached_error_type();
  if (!placeholder && !(at.options & dof_no_type_specifier))
    diag_at(ds_error, ec_return_type_on_conversion_function, &at.state->type_specifier_position);
  return reinterpret_cast<type_entry*>(at.locator->operator_or_conversion);
}

/* The pending attributes qualify the outermost type this level made; a level that made none
   hands them to the one around it, and the outermost level to the type it closes with. */
void apply_pending_to_head(level& at) {
  if (!has_pending(at) || !at.list.head || !at.list.tail) return;
  at.list.head = qualify_declarator_type(at.list.head, at.pending);
  at.pending = empty_qualifier_set;
}

/* Attributes right after the "(" of a nested declarator belong to its pointer part: the type
   made so far at this level, or none yet. */
void pointer_part_attributes(decl_parse_state* state, type_entry** pointers) {
  uint8_t saved_nested = state->context_flags_1 & dc1_nested_declarator;
  state->context_flags_1 |= dc1_nested_declarator;
  scan_declarator_attributes(state, pointers);
  state->context_flags_1 = (state->context_flags_1 & ~dc1_nested_declarator) | saved_nested;
}

/* After the "(" of a declarator that may be abstract: ")", a parameter declaration or a lone
   "..." make it a parameter list. */
bool param_list_follows() {
  return curr_token.code == tok_rparen || paren_starts_param_list() ||
         (curr_token.code == tok_ellipsis && peek_next_token_code() == tok_rparen);
}

/* Caches one attribute list: its keyword, if any, and its bracketed group. */
void cache_attribute_list(token_cache* cache) {
  if (curr_token.code != tok_lbracket) {
    cache_curr_token(cache);
    get_token();
  }
  int32_t depth = 0;
  while (curr_token.code != tok_end_of_source) {
    if (curr_token.code == tok_lparen || curr_token.code == tok_lbracket) ++depth;
    else if (curr_token.code == tok_rparen || curr_token.code == tok_rbracket) --depth;
    if (depth < 0) break;
    cache_curr_token(cache);
    get_token();
    if (depth == 0) break;
  }
}

/* Whether the attributes at the current token are followed by a parameter list, and whether
   that list is empty; they and what follows are looked at and put back. */
bool attributes_begin_param_list(bool* empty) {
  token_cache cache{};
  while (attribute_list_starts()) cache_attribute_list(&cache);
  bool answer = param_list_follows();
  *empty = curr_token.code == tok_rparen;
  cache_curr_token(&cache);
  insert_tokens_in_front_of_input(&cache);
  get_token();
  return answer;
}

void declarator_body(level& at, type_entry* base) {
  nesting_level nested(nk_declarator, curr_token.start);
  decl_parse_state* state = at.state;
  if (!(at.options & dof_id_allowed) || (at.options & dof_typedef)) at.info = nullptr;
  if (at.options & dof_id_allowed) set_error_locator(at.locator, curr_token.start);

  bool ptr_to_member = false;
  type_entry* pointers = scan_ptr_operators(base, state, cplusplus_mode(), at.options & dof_template_parameter,
                                            &at.pending, &ptr_to_member, at.positions);
  if (pointers != base) at.flags |= ptr_to_member ? drf_derived_parts | drf_pointer_to_member : drf_derived_parts;

  bool paren_list = false;
  bool reactivated_here = false;
  if (curr_token.code == tok_lparen) {
    get_token();
    bool attributed = attribute_list_starts();
    bool empty = false;
    paren_list = (at.options & dof_abstract_allowed) &&
                 (attributed ? attributes_begin_param_list(&empty) : param_list_follows());
    if (paren_list) {
      // GNU: attributes there are the first parameter's, which reads them; before an empty
      // list they belong to nothing.
      if (empty) read_attribute_list(al_declaration_start);
      function_suffix(at);
    } else {
      if (attributed) pointer_part_attributes(state, &pointers);
      nested_declarator(at);
    }
  } else if (curr_token.code == tok_ellipsis && cplusplus_mode() && front_end_settings.variadic_templates) {
    not_built_yet("parameter pack declarators");
  } else if ((at.options & dof_id_allowed) && (declarator_id_starts() || !(at.options & dof_abstract_allowed))) {
    // Where the declarator must name something, any other token is a missing name (error 40).
    bool static_member = false;
    bool reactivated_before = at.flags & drf_class_reactivated;
    scan_declarator_id(state, at.options, &at.flags, at.locator, &at.parent_class, &at.constructor,
                       &at.destructor, &static_member, at.positions);
    at.flags |= drf_declarator_id;
    reactivated_here = !reactivated_before && (at.flags & drf_class_reactivated);
  }
  suffix_loop(at);
  // The qualifier's scope served the declarator's own parts only.
  if (reactivated_here) {
    if (at.locator->state_flags & lsf_class_qualified) pop_class_reactivation_scope();
    else pop_namespace_reactiveation_scope();
  }
  if (at.flags & drf_declarator_id) curr_token.diagnostic = at.locator->position;
  apply_pending_to_head(at);

  if (!base) {
    // A nested level: its pointer operators wrap what its suffixes made.
    if (pointers) add_to_derived_type_list(pointers, &at.list, state, at.options & dof_parameter);
    return;
  }
  type_entry* closed = trailing_return_closed_type(state, pointers, base);
  if (has_pending(at)) closed = qualify_declarator_type(closed, at.pending);
  bool placeholder = f_skip_typerefs(base)->kind == tk_unknown;
  if (at.constructor || at.destructor) {
    // Constructors and destructors return nothing, and no type may say otherwise.
    if (!placeholder && !(at.options & dof_no_type_specifier))
      diag_at(ds_error, at.constructor ? ec_return_type_on_constructor : ec_return_type_on_destructor,
              &state->type_specifier_position);
    if (at.destructor && !(at.flags & drf_derived_parts))
      diag_at(ds_error, ec_bad_destructor_decl, &at.locator->position);
    closed = cached_void_type();
  } else if ((at.flags & drf_declarator_id) && (at.locator->name_flags & lnf_conversion_function)) {
    closed = conversion_declarator_result(at, placeholder);
  } else if (placeholder && !(state->context_flags_3 & dc3_auto_type_used)) {
    // A name already refused (a destructor name of another class, say) needs no second message.
    bool name_refused = (at.flags & drf_declarator_id) && (at.locator->state_flags & lsf_erroneous);
    if (!name_refused) diag_at(ds_error, 77, &state->declarator_start_position);
    closed = cached_error_type();
  }
  if (at.list.head) add_to_derived_type_list(closed, &at.list, state, at.options & dof_parameter);
  else at.list.head = closed;
  // An operator or conversion function name declares nothing but a function.
  bool operator_name = (at.flags & drf_declarator_id) &&
                       (at.locator->name_flags & (lnf_operator_function | lnf_conversion_function)) &&
                       !(at.locator->state_flags & lsf_erroneous);
  if (operator_name && !type_is_error(at.list.head) && !type_is_routine(at.list.head)) {
    diag_at(ds_error, ec_function_type_required, &at.locator->position);
    at.list.head = cached_error_type();
  }
}

void check_auto_in_declarator(decl_parse_state* state) {
  type_entry* declared = f_skip_typerefs(state->declared_type);
  int32_t message = 0;
  if (declared->kind == tk_array) message = 1589;
  else if (declared->kind == tk_routine && !(state->context_flags_2 & dc2_trailing_return))
    message = front_end_settings.trailing_return_types ? int32_t(ec_missing_trailing_return_type) : 1590;
  if (!message) return;
  if (!type_is_error(state->specifier_type)) diag_at(ds_error, message, &state->declarator_start_position);
  state->auto_placeholder = nullptr;
  state->context_flags_3 &= ~dc3_auto_type_used;
  state->declared_type = state->declarator_type = cached_error_type();
}

}  // namespace

bool paren_starts_param_list() {
  token_cache cache{};
  bool answer = false;
  while (starts_declaration(sdo_identifier_declarator)) {
    bool decides_type = is_extended_keyword(curr_token.code)
                            ? extended_keyword_decides_type(curr_token.code)
                            : !is_skipped_specifier(curr_token.code) && starts_type_specifier(false);
    if (decides_type) {
      answer = true;
      break;
    }
    cache_curr_token(&cache);
    get_token();
  }
  if (cache.first) {
    cache_curr_token(&cache);
    insert_tokens_in_front_of_input(&cache);
    get_token();
  }
  return answer;
}

void declarator(uint32_t options, decl_parse_state* state, type_entry* parent_class, id_locator* locator,
                func_info* info, decl_positions* positions) {
  if ((options & dof_constructor) && !parent_class && !(options & dof_not_member))
    assertion_failed("declarator:", "parent class is NULL for ctor");
  state->declarator_start_position = curr_token.start;
  if (positions) positions->first = curr_token.start;
  if (state->effective_storage_class == dsc_typedef) {
    options |= dof_typedef;
  } else if (parent_class) {
    if (state->specifier_flags & dsf_friend) {
      options |= dof_not_member;
      parent_class = nullptr;
    } else if (cplusplus_mode() && state->effective_storage_class != dsc_static) {
      options |= dof_member;
    }
  }
  level top = make_level(options, state, parent_class, locator, info, positions);
  declarator_body(top, state->specifier_type);
  state->declarator_flags |= top.flags;
  if (top.constructor) state->declarator_flags |= drf_constructor;
  if (top.destructor) state->declarator_flags |= drf_destructor;
  state->declarator_type = state->declared_type = top.list.head;
  if (state->context_flags_3 & dc3_auto_type_used) check_auto_in_declarator(state);
  report_meaningless_qualifiers(state);
  state->declarator_end_position = curr_token.end;
  if (positions) positions->ranges[3].end = curr_token.end;
}
