/* The initializer of a declared variable: what may not be initialized, the dispatch between
   scalar and aggregate forms, and the recording of the result as the variable's constant or
   dynamic initialization. */
#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"

#include "compiler_core/parser/tqf/decl_inits/cplusplus_aggregates.h"
#include "compiler_core/parser/tqf/decl_inits/direct_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/dynamic_initialization.h"
#include "compiler_core/parser/tqf/decl_inits/initializer_parts.h"
#include "compiler_core/parser/tqf/decl_inits/initializer_scan_state.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/auto_deduction.h"
#include "compiler_core/parser/tqf/expr/initializer_expressions.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/scope_stk/reactivation.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

// Reads the initializer of a declared variable and stores the outcome on the variable. The
// declaration is first checked for whether it may be initialized at all; if not, the tokens are
// still consumed against the error type. Otherwise the declared scope is entered, an `auto` type
// is deduced, and one branch is chosen by type, braces and parentheses. That branch leaves either
// a constant or a dynamic record, or reports failure, and the recording step turns this into
// exactly one form. The counter below is shared with the compound literal scanner and tells how
// many initializers are being read inside one another.
int32_t initializer_nesting_depth = 0;

namespace {

/* One initializer's count in the nesting depth. */
class nesting_level {
public:
  // Tied to object lifetime so that the early return for a rejected initializer lowers the depth
  // as well.
  nesting_level() { ++initializer_nesting_depth; }
  ~nesting_level() { --initializer_nesting_depth; }
  nesting_level(const nesting_level&) = delete;
  nesting_level& operator=(const nesting_level&) = delete;
};

// For these codes a constant can be stored on the variable itself; for any other code, such as 2,
// record_result wraps the constant in a dynamic record.
bool static_storage_code(uint8_t storage) { return storage == 0 || storage == 1 || storage == 3; }


// `int a[]` qualifies because the list supplies the bound. An unbounded array whose element type
// is itself incomplete does not, since no list could give its elements a size.
bool completable_array(type_entry* type) {
  return type_is_array_without_bound(type) && !type_is_incomplete(array_element_type(type));
}

/* The messages for what may not be initialized; answers false when the initializer is to be
   read against the error type. */
bool may_be_initialized(decl_parse_state* state, const source_position& position, int linkage,
                        bool* out_incomplete_array) {
  symbol_entry* symbol = state->entity;
  // Tested before the entity is looked at, so an initializer in an old-style parameter list gets
  // its own message whatever it is attached to.
  if (state->context_flags_3 & dc3_kr_parameters) {
    diag_at(ds_error, 78, &position);
    return false;
  }
  if (!symbol || (symbol->kind != sk_variable && symbol->kind != sk_static_data_member)) {
    diag_with_symbol_at(ds_error, 145, &position, symbol);
    return false;
  }
  variable_entry* variable = symbol->value.variable;
  type_entry* type = variable->type;
  // Two cases share one message: an array whose bound is known only at run time, and a declaration
  // with nonzero linkage inside a function body.
  if ((type_language.vla_enabled && is_vla_type(type)) || (linkage != 0 && inside_function_body())) {
    diag_with_symbol_at(ds_error, 145, &position, symbol);
    return false;
  }
  // A second initializer for the same variable is refused, and the message points at the first
  // one. The null position stands in when no range was recorded for it.
  if (variable->init_kind != vik_none) {
    source_position earlier = variable->range ? variable->range->start : null_source_position;
    diag_with_symbol_and_position_at(ds_error, 148, &position, symbol, &earlier);
    return false;
  }
  // These must pass before the two tests below: `int a[] = {1, 2}` has an incomplete type at this
  // point, and a reference is not an object type, yet both may be initialized.
  if (type_is_error(type) || type_is_reference(type) || completable_array(type)) return true;
  if (type_is_incomplete(type)) {
    diag_at(ds_error, 70, &position);
    *out_incomplete_array = true;
    // The caller learns through the flag that the type was still incomplete, and the initializer
    // is then read only to get past it.
    return false;
  }
  if (!type_is_object(type)) {
    diag_with_symbol_at(ds_error, 145, &position, symbol);
    return false;
  }
  return true;
}

// Decides between the scalar and the aggregate forms. It is asked only after the parenthesized
// forms have been taken care of.
bool aggregate_type(type_entry* type) { return type_is_array(type) || type_is_class(type); }

/* An initializer is read where its entity was declared: a static data member's in its class's
   scope (its members are named without qualification) unless a class scope is current already,
   a namespace member defined outside its namespace (`int N::x = y;`) in the namespace. */
class initializer_scope {
public:
  // Each early return leaves `pushed_` at pushed_nothing, so the destructor then pops nothing. In
  // C, and for an entity without a parent, no scope is entered.
  explicit initializer_scope(symbol_entry* symbol) {
    if (!cplusplus_mode() || !symbol->parent) return;
    if (symbol->flags_a & sfa_class_member) {
      if (symbol->kind != sk_static_data_member) return;
      int32_t kind = scope_stack[scope_depth].kind;
      // With a class scope already current, or inside a template declaration, the scope stack is
      // left as it is.
      if (kind == sk_class || kind == sk_class_reactivation || template_decl_scope_depth != -1) return;
      push_class_and_template_reactivation_scope(static_cast<type_entry*>(symbol->parent), false);
      pushed_ = pushed_class;
      return;
    }
    // The class member case returned above, so the parent can only be read as a namespace from
    // here on.
    auto space = static_cast<namespace_entry*>(symbol->parent);
    // Without this test an ordinary `int x = y;` written inside its own namespace would enter that
    // namespace a second time.
    if (encloses_current_scope(space)) return;
    // The destructor repeats this mode test to choose the matching pop, so the two places have to
    // be changed together.
    if (type_language.gnu_cplusplus_mode) push_namespace_reactivation_chain(space, false);
    else push_namespace_extension_chain(space, false);
    pushed_ = pushed_namespace;
  }
  // Runs when the initializer has been fully read and recorded. The kind remembered in `pushed_`
  // selects the one pop that matches the push.
  ~initializer_scope() {
    if (pushed_ == pushed_class) pop_class_reactivation_scope();
    else if (pushed_ == pushed_namespace && type_language.gnu_cplusplus_mode) pop_namespace_reactiveation_scope();
    else if (pushed_ == pushed_namespace) pop_namespace_extension_scope();
  }
  initializer_scope(const initializer_scope&) = delete;
  initializer_scope& operator=(const initializer_scope&) = delete;

private:
  static bool encloses_current_scope(namespace_entry* space) {
    // Follows parent links rather than counting down, because the enclosing scope need not be the
    // next lower entry. Depth 0 is examined and then ends the walk before its parent link is used.
    for (int32_t depth = scope_depth; depth >= 0; depth = scope_stack[depth].parent_depth) {
      if (scope_stack[depth].assoc_namespace == space) return true;
      if (depth == 0) break;
    }
    return false;
  }
  enum { pushed_nothing, pushed_class, pushed_namespace } pushed_ = pushed_nothing;
};

/* The result of one initializer: exactly one of the two is set. */
struct initializer_result {
  constant_entry* constant = nullptr;
  dynamic_init* dynamic = nullptr;
  bool failed = false;
};

// Consumes the initializer's tokens so that parsing can go on after the declaration. Nothing that
// was read is kept: the caller returns without recording a result, and the variable keeps the
// state it had.
void scan_against_error_type(decl_parse_state* state, initializer_result& result) {
  type_entry* type = cached_error_type();
  if (curr_token.code == tok_lbrace) {
    // A braced list goes through the full list reader, which copes with nested braces; a plain
    // expression is simply scanned and dropped.
    initializer_scan_state scan_state;
    init_initializer_scan_state(&scan_state, state, true);
    result.constant = get_initializer(&type, &scan_state, nullptr, nullptr, false, nullptr);
    state->initializer_values = nullptr;
    // The list's constants belong to nobody after this, so they are released before the pointer is
    // cleared below.
    release_pooled_constants(result.constant);
  } else {
    scan_discarded_initializer();
  }
  result.constant = nullptr;
  result.failed = true;
}

/* A constant of a local static that lives in the function's region moves to the file scope's
   region, unless it is an aggregate or refers to entities of the function: those wait in the
   routine's list of local static initializers. */
void record_local_static_constant(variable_entry* variable, constant_entry* constant) {
  bool keep_in_routine = constant->kind == ck_aggregate || constant->kind == ck_encoded_aggregate ||
                         has_non_file_scope_ref(constant);
  if (keep_in_routine) {
    // The constant stays where it was built, and the variable's kind sends later readers to the
    // routine's list instead of to the `initializer` field.
    make_local_static_variable_init(variable, current_function_scope(), 1, constant, nullptr);
    variable->init_kind = vik_local_static;
    return;
  }
  int32_t saved;
  // The copy has to be made while the file scope's region is current, since that is what places it
  // there. The previous region must be restored before anything else is allocated for the
  // function.
  switch_to_file_scope_region(&saved);
  variable->initializer = duplicate_constant(constant);
  restore_il_region(saved);
  variable->init_kind = vik_constant;
}

void record_result(decl_parse_state* state, initializer_result& result, bool direct_init,
                   const source_position& position, const source_range* ranges) {
  variable_entry* variable = state->entity->value.variable;
  if (direct_init) variable->flags[2] |= vf2_direct_initializer;
  // A failed initializer is still recorded, as an error constant, and any partial dynamic record
  // is dropped so that only one of the two remains set.
  if (result.failed) {
    result.constant = alloc_error_constant();
    result.dynamic = nullptr;
  }
  // Finishing comes before the constant is stored or wrapped, so both ways on see the finished
  // form.
  if (result.constant) result.constant = finish_initializer_constant(result.constant);
  // An automatic variable has no stored image, so even `int x = 3;` becomes a dynamic record
  // holding the constant 3. Clearing `constant` keeps the result to one of the two.
  if (!result.dynamic && !static_storage_code(variable->storage_kind)) {
    result.dynamic = make_constant_dynamic_init(dik_constant, result.constant);
    result.constant = nullptr;
  }
  // Everything below picks its way by which pointer is set. Both set would lose one of them, and
  // neither would record an initialization without a value.
  if (bool(result.dynamic) == bool(result.constant))
    assertion_failed("scan_declaration_initializer:", "both or neither of constant and dynamic initialization");
  // The range is set before the result is recorded; its start is also what a later duplicate
  // initializer is reported against.
  source_range_record* range = alloc_source_range_record();
  range->start = ranges ? ranges->start : position;
  range->end = ranges ? ranges->end : last_expr_end_position;
  variable->range = range;
  if (result.dynamic) {
    gen_dynamic_initialization(result.dynamic, position, ranges, nullptr, variable);
  } else if (inside_function_body() && curr_il_region != file_scope_region_number) {
    // Only constants of static storage get this far, so inside a function body this is a local
    // static whose constant was built in the function's own region.
    record_local_static_constant(variable, result.constant);
  } else {
    variable->init_kind = vik_constant;
    variable->initializer = result.constant;
  }
}

/* A complete class object that needs construction. */
bool constructed_class_object(type_entry* type) {
  // Typedefs are skipped first. An array of such classes answers false and is left to the
  // aggregate branch, and the construction question is asked only of a complete class.
  type_entry* object = f_skip_typerefs(type);
  return type_is_class(object) && !type_is_incomplete(object) && needs_class_construction(object);
}

/* An aggregate whose parts are built at run time is destroyed by its class's destructor, an
   array by its element class's, when the class has one. */
void register_aggregate_destructor(dynamic_init* record, type_entry* type, const source_position& position) {
  // For `T a[2][3]` the innermost element type T is the one looked at, so a single routine serves
  // the whole array.
  type_entry* object = f_skip_typerefs(type_or_innermost_element_type(type));
  // An all-constant aggregate has no record and drops out here, as does a class without symbol
  // information or without a destructor.
  if (!record || !type_is_class(object) || !object->header.symbol || !object->header.symbol->word2.class_info ||
      !object->header.symbol->word2.class_info->destructor)
    return;
  record->routine = destructor_for(object, &position, nullptr);
}

/* The GNU form of a static aggregate initialized from one constant expression of its type. */
void scan_gnu_aggregate_expression(decl_parse_state* state, variable_entry* variable, type_entry* type,
                                   int linkage, symbol_entry* external_entity, const source_position& position,
                                   initializer_result& result) {
  // The scan fills a local object, so the result is duplicated before this function returns.
  constant_entry scanned;
  scan_constant_initializer(type, state->entity, nullptr, &scanned);
  result.constant = duplicate_constant(&scanned);
  // An error constant is left in the result; the caller notices its kind and turns it into a
  // failure.
  if (scanned.kind == ck_error) return;
  // The bound of an array declared without one comes from the scanned expression's type.
  if (type_is_array_without_bound(type) && type_is_array(scanned.type)) {
    complete_array_variable_type(scanned.type, position, external_entity, variable, linkage);
  } else if (scanned.kind == ck_string && type_is_array(type) &&
             scanned.string.length < array_element_count(f_skip_typerefs(type))) {
    // Marks an array that the string does not fill: a string length of 4 in an array of 8 sets the
    // flag, a length of 8 does not.
    variable->flags[2] |= vf2_partial_initializer;
  }
}

}  // namespace

void scan_declaration_initializer(decl_parse_state* state, const source_position& position, int linkage,
                                  symbol_entry* external_entity, bool direct_init, bool* out_incomplete_array,
                                  source_range* ranges) {
  if (!state) assertion_failed("scan_declaration_initializer:", "no declaration state");
  state->initializer_flags |= dif_has_initializer;
  nesting_level level;
  *out_incomplete_array = false;
  // Taken before deduction, which may read ahead and move the current token past the initializer's
  // beginning.
  source_position start = curr_token.start;

  initializer_result result;
  if (!may_be_initialized(state, position, linkage, out_incomplete_array)) {
    // The declared type cannot be used here, so the tokens are read and the function returns
    // before any scope is entered.
    scan_against_error_type(state, result);
    if (ranges) ranges->end = last_expr_end_position;
    return;
  }
  variable_entry* variable = state->entity->value.variable;
  type_entry* type = variable->type;
  bool static_storage = static_storage_code(variable->storage_kind) || state->entity->kind == sk_static_data_member;
  // Entered once the entity is known to be valid and before deduction, because deduction already
  // looks up names in the initializer. It stays in force until the function returns, so recording
  // happens in it too.
  initializer_scope scope(state->entity);
  if (auto_type_to_deduce(state)) {
    if (direct_init) deduce_auto_type_from_parenthesized_value(state, static_storage);
    else deduce_auto_type_from_initializer(state, static_storage);
    // Deduction replaces the type on the variable, so the copy taken earlier is out of date and is
    // read again.
    type = variable->type;
  }
  // A GNU register variable bound to a named register by its asm name.
  if (gnu_mode() && static_storage && variable->asm_register_number != 0)
    diag_at(ds_error, ec_register_mapped_variable_cannot_have_initializer, &position);
  // Asked only after deduction, so it describes the token the chosen branch will start from.
  bool braced = curr_token.code == tok_lbrace;
  source_range range = {start, null_source_position};

  // The value `auto x(value)` read ahead is an object of the deduced class: it is copied, as
  // after "=", not handed to a constructor call's argument scan.
  bool copies_read_ahead_value = direct_init && auto_type_to_deduce(state);
  // The order of the branches matters: this case must come before the constructor test, which
  // would otherwise claim every parenthesized class initializer.
  if (copies_read_ahead_value && constructed_class_object(type)) {
    result.dynamic = scan_direct_class_copy_initializer(type, position, &range);
    result.failed = !result.dynamic;
  } else if (direct_init && class_declares_constructors(type)) {
    // `T x(a, b)` for a class that declares constructors: the parenthesized arguments are scanned
    // as those of a constructor call. A null record means failure.
    result.dynamic = scan_direct_class_initializer(type, position, &range);
    result.failed = !result.dynamic;
  } else if (direct_init && constructed_class_object(type)) {
    // `T x(y)` for a class that needs construction but declares no constructors, which leaves
    // copying from a value.
    result.dynamic = scan_direct_class_copy_initializer(type, position, &range);
    result.failed = !result.dynamic;
  } else if (cplusplus_mode() && !direct_init && !braced && constructed_class_object(type)) {
    // `T x = y;` in C++. A braced list is kept out of this branch and falls through to the
    // aggregate reader.
    result.dynamic = scan_class_copy_initializer(type, position, &range);
    result.failed = !result.dynamic;
  } else if (direct_init) {
    // What is left of the parenthesized forms. The scan answers with a constant or fills in the
    // dynamic record.
    result.constant = scan_direct_scalar_initializer(static_storage, type, state, &result.dynamic, &range);
  } else if (!aggregate_type(type) && !(braced && type_is_error(type))) {
    // A braced list for the error type is excluded, because it may hold several elements and
    // nested braces that the scalar reader cannot take.
    result.constant = scan_scalar_variable_initializer(static_storage, type, state, &result.dynamic, &range);
  } else if (type_is_class(type) && !braced && (cplusplus_mode() || !static_storage)) {
    constant_entry scanned;
    expr_node* node = nullptr;
    // `struct s x = y;` with a single expression. A true answer means a constant was filled in;
    // otherwise the expression node is kept and evaluated at run time.
    if (scan_initializer_expression(type, state->entity, false, nullptr, &scanned, &node)) {
      result.constant = duplicate_constant(&scanned);
    } else {
      result.dynamic = alloc_dynamic_init(dik_expression);
      result.dynamic->expression = node;
    }
    range.end = last_expr_end_position;
  } else if (gnu_mode() && !braced && static_storage) {
    scan_gnu_aggregate_expression(state, variable, type, linkage, external_entity, position, result);
    range.end = last_expr_end_position;
  } else {
    // Must be noted before the scan, which may replace `type` by the completed array. For `int a[]
    // = {1, 2, 3}` the new type has three elements and is then passed on to the variable.
    bool incomplete = type_is_array_without_bound(type);
    result.failed = !scan_aggregate_variable_initializer(&type, variable, &result.constant, position, &range,
                                                         static_storage, state, &result.dynamic);
    if (incomplete && !result.failed) complete_array_variable_type(type, position, external_entity, variable, linkage);
    if (incomplete && result.failed) *out_incomplete_array = true;
    // Has an effect only when the list produced a dynamic record; it comes after completion so
    // that it sees the final type.
    if (cplusplus_mode()) register_aggregate_destructor(result.dynamic, type, position);
  }
  // Gathers the branches that report an error through the constant's kind, so record_result has
  // one failure flag to look at.
  if (result.constant && result.constant->kind == ck_error) result.failed = true;
  if (ranges) ranges->end = range.end;
  record_result(state, result, direct_init, position, &range);
  // The value an `auto` declaration read ahead is this initializer's: left over, the next
  // expression scanned would take it as its own.
  operand unclaimed;
  if (take_read_ahead_initializer(&unclaimed))
    assertion_failed("scan_declaration_initializer:", "auto value not taken up");
}

// Reads a scalar with or without braces. A null return means that the value is in the dynamic
// record instead.
constant_entry* scan_scalar_variable_initializer(bool static_storage, type_entry* type, decl_parse_state* state,
                                                 dynamic_init** out_dynamic_init, source_range* out_ranges) {
  bool braced = open_initializer_brace();
  // C allows only constants for static storage, while C++ may compute such a value at run time.
  bool allow_nonconstant = cplusplus_mode() || !static_storage;
  // A copy, so a change the scan makes to the type does not reach the caller.
  type_entry* scanned_type = type;
  constant_entry* constant = scan_simple_initializer(nullptr, state, nullptr, allow_nonconstant, static_storage,
                                                     type_is_const_qualified(type), &scanned_type, out_dynamic_init);
  if (constant) constant = finish_initializer_constant(constant);
  if (braced) {
    skip_comma_before_closing_brace();
    // Read while "}" is still the current token, so the range takes in the brace; closing the
    // brace below moves past it. The comma in `{3,}` has to be skipped first.
    out_ranges->end = curr_token.end;
  } else {
    out_ranges->end = last_expr_end_position;
  }
  close_initializer_brace(braced, nullptr);
  return constant;
}

// The return value and the record exclude each other: a non-null constant is the whole result,
// while null means the value went into `*in_out_dynamic_init`.
constant_entry* scan_simple_initializer(initializer_cursor* cursor, decl_parse_state* state,
                                        initializer_scan_state* scan_state, bool allow_nonconstant,
                                        bool static_storage, bool const_object, type_entry** in_out_type,
                                        dynamic_init** in_out_dynamic_init) {
  constant_entry* string = nullptr;
  // A string literal has to be tried first, since it can initialize a character array as a whole
  // and may change the type.
  if (scan_string_initializer(cursor, in_out_type, &string, scan_state)) return string;
  constant_entry scanned;
  if (!allow_nonconstant) {
    scan_constant_initializer(*in_out_type, state->entity, state->initializer_values, &scanned);
  } else {
    expr_node* node = nullptr;
    if (!scan_initializer_expression(*in_out_type, state->entity, static_storage, state->initializer_values, &scanned,
                                     &node)) {
      // A record supplied by the caller is reset and used again, so pointers to it stay good; a
      // new one is made only when there is none.
      if (*in_out_dynamic_init) reset_dynamic_init(*in_out_dynamic_init, dik_expression);
      else *in_out_dynamic_init = alloc_dynamic_init(dik_expression);
      (*in_out_dynamic_init)->expression = node;
      return nullptr;
    }
  }
  constant_entry* constant = copy_scalar_initializer_constant(&scanned);
  if (make_address_initializer_dynamic(constant, static_storage, const_object, in_out_dynamic_init)) return nullptr;
  // Without a record the constant itself is the answer. If the caller brought one, the constant is
  // finished and stored in it, and null is returned as for a run-time value.
  if (!*in_out_dynamic_init) return constant;
  constant = finish_initializer_constant(constant);
  reset_dynamic_init(*in_out_dynamic_init, dik_constant);
  (*in_out_dynamic_init)->constant = constant;
  if (!static_storage) installed_hook(operand_adapter_hooks.check_static_object, "pa_check_static_object")(constant, 0);
  return nullptr;
}

// Answers true when the address constant has been moved into a dynamic record, after which the
// caller must not use the constant as its result. On false the record is untouched.
bool make_address_initializer_dynamic(constant_entry* constant, bool static_storage, bool insist_static,
                                      dynamic_init** in_out_dynamic_init) {
  if (constant->kind != ck_address) return false;
  if (!pa_check_static_address(constant, false)) return false;
  // For static storage the constant is kept in C, and in C++ when the object is const. A non-const
  // static in C++ and any automatic variable go on to the dynamic form.
  if (static_storage && (insist_static || !cplusplus_mode())) {
    pa_check_static_address(constant, true);
    return false;
  }
  // Finished before it is stored, because the record keeps this pointer. The flag set with it
  // tells such a record from one holding an ordinary constant.
  constant = finish_initializer_constant(constant);
  if (*in_out_dynamic_init) reset_dynamic_init(*in_out_dynamic_init, dik_constant);
  else *in_out_dynamic_init = alloc_dynamic_init(dik_constant);
  (*in_out_dynamic_init)->constant = constant;
  (*in_out_dynamic_init)->flags[2] |= dif2_address_fixup_only;
  return true;
}
