/* Initializer expressions: each runs in an expression-stack entry of its own on an emptied
   stack, inheriting the scope-related context of the entry it interrupts. */
#include "compiler_core/parser/tqf/expr/initializer_expressions.h"

#include "compiler_core/parser/tqf/expr/reference_initialization.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/class_conversions.h"
#include "compiler_core/parser/tqf/expr/operator_scanners.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/expr/overloaded_function_addresses.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/operand_checks.h"
#include "compiler_core/parser/tqf/exprutil/operand_conversions.h"
#include "compiler_core/parser/tqf/exprutil/operation_operands.h"
#include "compiler_core/parser/tqf/exprutil/pending_refs.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

namespace {

/* The entry of one initializer, on an emptied stack; `restore` puts the interrupted stack back. */
class initializer_context {
public:
  initializer_context(uint8_t kind, bool static_storage, bool no_lifetime, operand_list* values)
      : saved_(expr_stack) {
    expr_stack = nullptr;
    push_expr_stack_entry(kind, &entry_, false, no_lifetime);
    if (saved_) inherit_expr_context(saved_->full_inheritance, saved_, &entry_);
    if (values && values->head) entry_.prescanned_operands = values;
    if (static_storage) {
      entry_.in_initializer = 1;
      entry_.constant_context = 1;
    }
  }
  void finish(const operand& value) {
    pop_expr_stack_entry();
    expr_stack = saved_;
    last_expr_end_position = value.end_position;
  }

private:
  expr_stack_entry* saved_;
  expr_stack_entry entry_;
};

bool initializer_value(operand* value, type_entry* type, bool static_storage, constant_entry* constant,
                       expr_node** node);

/* C89 aggregates and C's static ones need constant elements; C++ takes any value, read at run
   time where it is not constant (a static aggregate's then dynamic initialization). */
uint8_t element_context_kind(bool static_storage) {
  if (cplusplus_mode()) return ectx_evaluated;
  return static_storage || !(c99_mode || type_language.gnu_c_mode) ? ectx_constant : ectx_evaluated;
}

bool string_literal_operand(const operand& value) {
  return value.kind == opk_constant && value.value.constant.kind == ck_string;
}

void report_bad_initializer(const type_entry* value_type, const type_entry* type, const source_position& position) {
  if (expr_errors_not_suppressed(ds_error, ec_bad_initializer_type, &position))
    diag_with_types_at(ds_error, ec_bad_initializer_type, &position, value_type, type);
}

/* GNU C's whole-array value of a static array; false when the value takes the ordinary way. */
bool gnu_array_constant(operand* value, type_entry* type, constant_entry* constant) {
  bool gnu = type_language.gnu_c_mode || type_language.gnu_cplusplus_mode;
  if (!gnu || value->kind == opk_error || !type_is_array(type) || !type_is_array(value->type)) return false;
  if (value->value_class == vc_lvalue) {
    if (!(value->source_flags & src_string_literal)) return false;
    if (!string_literal_operand(*value)) assertion_failed("scan_constant_initializer:", "string literal is no string");
    constant_entry* string = duplicate_constant(&value->value.constant);
    type_entry* target = type;
    auto fit = installed_hook(initializer_services.fit_string_to_char_array, "fit_string_to_char_array");
    if (fit(&target, string, nullptr)) {
      /* An array without bound is completed from the value's type: the string's count, the
         array's element type ("q" for unsigned char u[] is an unsigned char [2]). */
      if (type_is_array_without_bound(type)) string->type = target;
      copy_constant_record(string, constant);
    } else {
      report_bad_initializer(value->type, type, value->start_position);
      make_error_constant(constant);
    }
    free_operand_pending_refs(value);
    return true;
  }
  if (!same_unqualified_type(value->type, type) &&
      !types_are_compatible(value->type, type, tcf_unbounded_arrays | tcf_ignore_top_qualifiers)) {
    report_bad_initializer(value->type, type, value->start_position);
    operand_to_error(value);
  }
  operand_to_constant(value, constant);
  /* An array without bound takes the value's count and keeps its own element type. */
  if (constant->kind != ck_error && type_is_array_without_bound(type)) {
    type_entry* completed = type;
    installed_hook(initializer_services.make_array_type_with_bound, "make_array_type_with_bound")(
        &completed, f_skip_typerefs(constant->type)->array.element_count);
    constant->type = completed;
  }
  return true;
}

/* Whether the value initializes the whole element, or, brace elision descending into the
   element's first member, only the scalar it reaches. */
/* The descent of brace elision from the element's type to the level the operand initializes;
   the element is initialized whole only when that level is the element itself (a string for a
   struct's first character array belongs to that array, inside elided braces). */
bool initializes_whole_element(const operand& value, type_entry* type) {
  type_entry* element = f_skip_typerefs(type);
  for (type_entry* level = element;; level = f_skip_typerefs(level)) {
    if (level->kind == tk_array) {
      bool stops = (string_literal_operand(value) && type_is_any_char_array(level)) ||
                   (type_language.gnu_c_mode && type_is_array(value.type) && compatible_types(value.type, level, 1));
      if (stops) return level == element;
      level = array_element_type(level);
    } else if (is_class_kind(level->kind)) {
      // In C++ an object of a class derived from the level's class initializes the level with
      // its base part.
      bool takes_value =
          compatible_types(value.type, level, 3) || (cplusplus_mode() && class_derives_from(value.type, level));
      field_entry* first = takes_value ? nullptr : first_initializable_field(level->class_type.fields);
      if (!first) return level == element;
      level = first->type;
    } else {
      return level == element;
    }
  }
}

}  // namespace

void convert_operand_by_initialization(operand* value, type_entry* type, bool) {
  if (cplusplus_mode() && resolve_overload_set_for_type(value, type) && value->kind == opk_error) return;
  if (cplusplus_mode() && type_is_reference(type)) {
    initialize_reference(value, type, ec_bad_initializer_type);
    return;
  }
  // A conversion function is called for the class object itself.
  bool converts_object = cplusplus_mode() && class_declares_conversion_functions(value->type) &&
                         !same_unqualified_type(value->type, type);
  prepare_operand_value(value, converts_object ? uint32_t(pov_keep_lvalue) : 0u);
  if (value->kind == opk_error || type_is_error(type) || type_is_error(value->type)) {
    operand_to_error_if_not_error(value);
    return;
  }
  if (same_unqualified_type(value->type, type)) return;
  convert_value_for_assignment(value, unqualified_type(type), ec_bad_initializer_type, &value->start_position);
}

initializer_service_table initializer_services;

void scan_constant_initializer(type_entry* type, symbol_entry*, operand_list* values, constant_entry* constant) {
  initializer_context context(ectx_constant, true, false, values);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  if (!gnu_array_constant(&value, type, constant)) {
    convert_operand_by_initialization(&value, type, true);
    operand_to_constant(&value, constant);
  }
  context.finish(value);
}

bool scan_initializer_expression(type_entry* type, symbol_entry*, bool static_storage, operand_list* values,
                                 constant_entry* constant, expr_node** node) {
  initializer_context context(ectx_evaluated, static_storage, false, values);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  bool is_constant = initializer_value(&value, type, static_storage, constant, node);
  context.finish(value);
  return is_constant;
}

bool scan_aggregate_initializer_expression(type_entry* type, bool static_storage, operand_list* values,
                                           bool* out_is_constant, constant_entry* constant, expr_node** node) {
  // A value read ahead for an outer level is taken from the list when it is this level's whole.
  bool queued = values && values->head;
  if (queued && !initializes_whole_element(values->head->value, type)) return false;
  initializer_context context(element_context_kind(static_storage), static_storage, false, queued ? values : nullptr);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  bool whole = queued || value.kind == opk_error || initializes_whole_element(value, type);
  if (whole) *out_is_constant = initializer_value(&value, type, static_storage, constant, node);
  else save_operand_in_list(&value, true, false, values);
  context.finish(value);
  return whole;
}

bool scan_parenthesized_string_initializer(bool static_storage, operand_list* values, constant_entry* string) {
  initializer_context context(element_context_kind(static_storage), static_storage, false, nullptr);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  bool is_string = value.value_class == vc_lvalue && (value.source_flags & src_string_literal) &&
                   string_literal_operand(value);
  if (is_string) {
    copy_constant_record(&value.value.constant, string);
    free_operand_pending_refs(&value);
    discard_constant_expr_lifetime();
  } else {
    save_operand_in_list(&value, true, false, values);
  }
  context.finish(value);
  return is_string;
}

void prescan_initializer_expression(bool static_storage, operand* value, operand_list* values) {
  initializer_context context(ectx_evaluated, static_storage, false, nullptr);
  scan_expr_full(value, nullptr, 0, sef_comma_ends);
  save_operand_in_list(value, true, true, values);
  context.finish(*value);
}

namespace {

bool initializer_value(operand* value, type_entry* type, bool static_storage, constant_entry* constant,
                       expr_node** node) {
  convert_operand_by_initialization(value, type, static_storage);
  bool is_constant = true;
  switch (value->kind) {
  case opk_expression:
    *node = finish_expr_lifetime(make_expr_node_from_operand(value));
    is_constant = false;
    break;
  case opk_constant:
    copy_constant_record(&value->value.constant, constant);
    discard_constant_expr_lifetime();
    break;
  case opk_error:
    make_error_constant(constant);
    discard_constant_expr_lifetime();
    break;
  default:
    assertion_failed("scan_initializer_expression:", "bad operand kind");
  }
  return is_constant;
}

}  // namespace

void scan_discarded_initializer() {
  initializer_context context(ectx_evaluated, false, true, nullptr);
  operand value;
  scan_expr_full(&value, nullptr, 0, sef_comma_ends);
  context.finish(value);
}
