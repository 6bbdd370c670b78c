/* One array suffix of a declarator: the bracket qualifiers and `static` of a parameter, the
   bound as a constant, a variable length or `[*]`, and the array type whose element link the
   derived type list fills later. */
#include "compiler_core/parser/tqf/declarator/array_declarator.h"

#include "compiler_core/parser/tqf/declarator/derived_types.h"
#include "compiler_core/parser/tqf/decls/decl_seams.h"
#include "compiler_core/parser/tqf/decls/decl_start.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/dimension_expressions.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/fe_settings/front_end_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/constant_sharing.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/lexer.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/statements/vla_statements.h"
#include "compiler_core/parser/tqf/symbol_tbl/pending_work.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <cstring>

// Set by array_declarator for variable-length and `[*]` arrays and not cleared there, so code that
// asks about a single declarator has to reset it first.
bool vla_type_made = false;

namespace {

bool gnu_mode() { return type_language.gnu_c_mode || type_language.gnu_cplusplus_mode; }

bool in_prototype_scope() { return scope_stack && scope_stack[scope_depth].kind == sk_prototype; }

/* The qualifiers written inside the brackets; only a parameter's outermost suffix keeps them. */
qualifier_set bracket_qualifiers(bool parameter, decl_positions* positions) {
  // Taken before the scan, so that a message points at the first qualifier and not past the last.
  source_position position = curr_token.start;
  qualifier_set qualifiers = scan_declarator_qualifiers(positions);
  if (parameter) {
    if (c99_mode) return qualifiers;
    // Before C99 a parameter may keep `restrict` alone; others draw the message and are stripped
    // from the result.
    if (!has_exact_qualifiers(qualifiers, tq_restrict)) diag_at(ds_error, 749, &position);
    return restrict_qualifiers(qualifiers, tq_restrict);
  }
  diag_at(ds_error, qualifiers_intersect(qualifiers, tq_restrict) ? 643 : 749, &position);
  return empty_qualifier_set;
}

// `static` is consumed only for a C99 parameter. Otherwise it stays the current token and is read
// as part of the bound.
bool consume_static_of_parameter(bool parameter) {
  return c99_mode && parameter && consume_token_if(tok_kw_static);
}

}  // namespace

// Sorts a scanned constant into a count, a dependent bound or an error. An error constant gives an
// error bound with no further message here.
array_bound array_bound_from_constant(const constant_entry* constant, bool member) {
  array_bound bound;
  switch (constant->kind) {
  case ck_error:
    bound.kind = abk_error;
    return bound;
  case ck_integer: {
    bool is_signed = int_kind_is_signed[f_skip_typerefs(constant->type)->integer.int_kind];
    uint64_t value = constant->integer.value;
    // The value is stored as 64 unsigned bits, so the sign must come from the type: a signed -1
    // would otherwise pass as 18446744073709551615 elements.
    bool positive = is_signed ? static_cast<int64_t>(value) > 0 : value > 0;
    if (positive) {
      bound.kind = abk_count;
      bound.count = value;
      return bound;
    }
    // `[0]` is accepted in the GNU modes, and in extension mode for a member. A negative value or
    // another zero falls through to the error.
    bool zero_allowed = value == 0 && (gnu_mode() || (extension_mode && member));
    if (zero_allowed) {
      bound.kind = abk_count;
      bound.count = 0;
      return bound;
    }
    diag(ds_error, 94);
    bound.kind = abk_error;
    return bound;
  }
  case ck_template_param:
    bound.kind = abk_dependent;
    return bound;
  default:
    assertion_failed("array declarator:", "bad constant kind");
  }
}

// Expects "[" as the current token. The result is not null: after a bad bound it is the cached
// error type, and the closing bracket and attributes are still read.
type_entry* array_declarator(decl_parse_state* state, bool new_type_id_first, bool vla_bound_allowed,
                             bool vla_star_allowed, bool member, bool parameter, decl_positions* positions) {
  source_position bracket = curr_token.start;
  source_position saved_diagnostic = curr_token.diagnostic;
  get_token();
  // Makes "]" a stop token while the bound is read. The decrement near the end must balance it, so
  // an early return in between would leave the count wrong.
  ++curr_stop_tokens().counts[tok_rbracket];
  bool is_static = consume_static_of_parameter(parameter);
  // The depth test comes first because in_prototype_scope indexes the scope stack with it.
  if (cplusplus_mode() && (scope_depth < 0 || in_prototype_scope())) vla_bound_allowed = vla_star_allowed = false;
  qualifier_set qualifiers = empty_qualifier_set;
  if (starts_declarator_qualifiers()) {
    qualifiers = bracket_qualifiers(parameter, positions);
    // C99 lets `static` stand on either side of the qualifiers: `[static const 4]` or `[const
    // static 4]`.
    if (!is_static) is_static = consume_static_of_parameter(parameter);
  }

  bool error = false, written = false, star = false, variable = false;
  array_bound bound;
  bound.kind = abk_none;
  expr_node* bound_expression = nullptr;
  constant_entry constant;
  std::memset(static_cast<void*>(&constant), 0, sizeof constant);
  // `static` promises a minimum size, so `[static]` without a bound is not taken as an incomplete
  // array and goes on to the bound scan.
  if (curr_token.code == tok_rbracket && !is_static) {
    // no bound: an incomplete array type
  } else if (type_language.vla_enabled && curr_token.code == tok_star && peek_next_token_code() == tok_rbracket) {
    // The token after the star was checked because `[*p]` is an ordinary bound that starts with a
    // dereference.
    get_token();
    if (vla_star_allowed && !is_static && in_prototype_scope()) {
      star = true;
    } else {
      diag_at(ds_error, 890, &bracket);
      error = true;
    }
  } else {
    written = true;
    if (!new_type_id_first && !vla_bound_allowed) {
      scan_integral_constant_expression_isolated(&constant);
    } else {
      // The first bound of a new-expression's type may be computed when the object is made.
      bool may_be_variable =
          (vla_bound_allowed || new_type_id_first) && !(state->context_flags_2 & dc2_template_argument);
      bool constant_bound = scan_nonconstant_dimension_expression(&constant, &bound_expression, !may_be_variable,
                                                                  may_be_variable,
                                                                  state->context_flags_2 & dc2_dimension_mode);
      variable = !constant_bound;
      // In a GNU C function, a member such as `int a[n]` is cut down to the constant 0. That
      // passes array_bound_from_constant in GNU mode and gives an array of zero elements.
      if (variable && member && type_language.gnu_c_mode && function_scope_depth >= 0) {
        diag_at(ds_warning, 1155, &bracket);
        variable = false;
        integer_constant_of_kind(&constant, 0, ik_int);
      }
    }
    if (!variable) {
      bound = array_bound_from_constant(&constant, member);
      error = bound.kind == abk_error;
    }
  }

  type_entry* array = nullptr;
  if (!error) {
    array = alloc_type(tk_array);
    array->later_flags |= unfinished_derived_type;
    array->array.array_qualifiers = qualifiers;
    if (is_static) array->array.flags2 |= array_static_bound;
    if (star) {
      // `[*]` has no value to compute, so no dimension or bound expression is attached.
      array->array.array_flags |= af_dependent_expression_bound | af_variable_length;
      vla_type_made = true;
    } else if (variable) {
      array->array.array_flags |= af_dependent_expression_bound;
      if (vla_bound_allowed) {
        array->array.array_flags |= af_variable_length;
        vla_type_made = true;
        // In a prototype scope the bound is queued as a fixup. Elsewhere the dimension is made at
        // once, and a non-member also gets a statement for it.
        if (in_prototype_scope()) {
          add_vla_fixup_entry(array, bound_expression, nullptr, bracket);
        } else {
          make_vla_dimension(array, bound_expression, 0, &bracket);
          if (!member) add_vla_dimension_statement(array, bracket);
        }
      } else {
        // Reached for the first bound of a new-expression's type: the expression is kept, but the
        // array is not marked as variable-length.
        array->array.bound_expression = bound_expression;
      }
    } else if (bound.kind == abk_dependent) {
      array->array.array_flags |= af_dependent_constant_bound;
      int32_t saved_region;
      // `constant` is a local that ends with this call, so the type gets a shareable copy,
      // allocated in the file scope region. The previous region must be restored afterwards.
      switch_to_file_scope_region(&saved_region);
      array->array.bound_constant = alloc_shareable_constant(&constant);
      restore_il_region(saved_region);
    } else if (bound.kind == abk_count) {
      array->array.element_count = bound.count;
      // A count of 0 alone would look like `[]`, so the flag records that a bound was written.
      if (bound.count == 0 && gnu_mode() && written) {
        array->array.array_flags |= af_bound_given;
        if (front_end_settings.report_gnu_extensions) diag_at(ds_warning, 1617, &bracket);
      }
    }
    bool is_vla = array->array.array_flags & af_variable_length;
    if (is_vla && gnu_mode() && !c99_mode && front_end_settings.report_gnu_extensions)
      diag_at(ds_warning, 1604, &bracket);
  }

  // Must precede the check for "]", while that bracket is still the current token.
  if (positions) positions->ranges[3].end = curr_token.end;
  expect_token_or_diag(tok_rbracket, 17);
  --curr_stop_tokens().counts[tok_rbracket];
  curr_token.diagnostic = saved_diagnostic;
  type_entry* result = array ? array : cached_error_type();
  // Takes the result by address, so the attributes may replace the type that is returned.
  scan_declarator_attributes(state, &result);
  return result;
}
