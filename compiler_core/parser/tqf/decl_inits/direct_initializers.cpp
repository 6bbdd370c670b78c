/* C++ initializers of objects. For a scalar or an array the parenthesized list holds one value,
   read as an "=" initializer reads it (non-constant values allowed: this is C++); an object of a
   class with constructors is built by the constructor its values select, the ")" ending the
   list. An object of a class that needs construction initialized by "= value", or by one
   parenthesized value when the class declares no constructor (only a destructor, or members and
   bases that need construction), is copied from the value, or built by the converting
   constructor that takes it. */
#include "compiler_core/parser/tqf/decl_inits/direct_initializers.h"

#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/expr/auto_deduction.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/expr/precedence.h"
#include "compiler_core/parser/tqf/expr/scan_expr.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

/* Inside the parentheses a "," does not end the declarator, and the ")" ends the values. */
class parenthesized_values {
public:
  parenthesized_values() : stops_(curr_stop_tokens()), saved_comma_(stops_.counts[tok_comma]) {
    stops_.counts[tok_comma] = 0;
    ++stops_.counts[tok_rparen];
  }
  ~parenthesized_values() {
    --stops_.counts[tok_rparen];
    stops_.counts[tok_comma] = saved_comma_;
  }
  parenthesized_values(const parenthesized_values&) = delete;
  parenthesized_values& operator=(const parenthesized_values&) = delete;

  /* After more than the one value, or a malformed one, the rest of the list goes unread. */
  static void close(source_range* out_range) {
    out_range->end = curr_token.end;
    expect_token_or_diag(tok_rparen, 18);
  }

private:
  stop_token_set& stops_;
  uint8_t saved_comma_;
};

}  // namespace

void deduce_auto_type_from_parenthesized_value(decl_parse_state* state, bool static_storage) {
  parenthesized_values values;
  deduce_auto_type_from_initializer(state, static_storage);
}

constant_entry* scan_direct_scalar_initializer(bool static_storage, type_entry* type, decl_parse_state* state,
                                               dynamic_init** out_dynamic_init, source_range* out_range) {
  parenthesized_values values;
  bool const_object = cumulative_type_qualifiers(type, false).qualifiers & tq_const;
  type_entry* scanned_type = type;
  constant_entry* constant = scan_simple_initializer(nullptr, state, nullptr, true, static_storage, const_object,
                                                     &scanned_type, out_dynamic_init);
  if (constant) constant = finish_initializer_constant(constant);
  values.close(out_range);
  return constant;
}

namespace {

dynamic_init* with_destructor(dynamic_init* record, type_entry* object_class, const source_position& position) {
  if (record) record->routine = destructor_for(object_class, &position, nullptr);
  return record;
}

}  // namespace

dynamic_init* scan_direct_class_initializer(type_entry* class_type, const source_position& position,
                                            source_range* out_range) {
  parenthesized_values values;
  type_entry* object_class = f_skip_typerefs(class_type);
  dynamic_init* record = nullptr;
  {
    own_full_expression expression;
    record = scan_ctor_arguments(object_class, false, position);
    finish_dynamic_init_lifetime(record);
  }
  values.close(out_range);
  return with_destructor(record, object_class, position);
}

dynamic_init* scan_class_copy_initializer(type_entry* class_type, const source_position& position,
                                          source_range* out_range) {
  type_entry* object_class = f_skip_typerefs(class_type);
  dynamic_init* record = nullptr;
  {
    own_full_expression expression;
    operand value;
    scan_expr_full(&value, nullptr, 0, sef_comma_ends);
    last_expr_end_position = value.end_position;
    record = init_class_object_from_operand(&value, object_class, ec_bad_initializer_type, position);
    finish_dynamic_init_lifetime(record);
  }
  out_range->end = last_expr_end_position;
  return with_destructor(record, object_class, position);
}

dynamic_init* scan_direct_class_copy_initializer(type_entry* class_type, const source_position& position,
                                                 source_range* out_range) {
  parenthesized_values values;
  dynamic_init* record = scan_class_copy_initializer(class_type, position, out_range);
  values.close(out_range);
  return record;
}
