/* C++ direct initializers. For a scalar the parenthesized list holds one value, read as an "="
   initializer reads it (non-constant values allowed: this is C++); an object of a class with
   constructors is built by the constructor its values select. The ")" ends the list. */
#include "compiler_core/parser/tqf/decl_inits/direct_initializers.h"

#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/expr/constructor_calls.h"
#include "compiler_core/parser/tqf/exprutil/expr_stack.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

constant_entry* scan_direct_scalar_initializer(bool static_storage, type_entry* type, decl_parse_state* state,
                                               dynamic_init** out_dynamic_init, source_range* out_range) {
  stop_token_set& stops = curr_stop_tokens();
  // Inside the parentheses a "," does not end the declarator.
  uint8_t saved_comma = stops.counts[tok_comma];
  stops.counts[tok_comma] = 0;
  ++stops.counts[tok_rparen];
  bool const_object = cumulative_type_qualifiers(type, false).qualifiers & tq_const;
  type_entry* scanned_type = type;
  constant_entry* constant = scan_simple_initializer(nullptr, state, nullptr, true, static_storage, const_object,
                                                     &scanned_type, out_dynamic_init);
  if (constant) constant = finish_initializer_constant(constant);
  out_range->end = curr_token.end;
  // After more than the one value, or a malformed one, the rest of the list goes unread.
  expect_token_or_diag(tok_rparen, 18);
  --stops.counts[tok_rparen];
  stops.counts[tok_comma] = saved_comma;
  return constant;
}

dynamic_init* scan_direct_class_initializer(type_entry* class_type, const source_position& position,
                                            source_range* out_range) {
  stop_token_set& stops = curr_stop_tokens();
  uint8_t saved_comma = stops.counts[tok_comma];
  stops.counts[tok_comma] = 0;
  ++stops.counts[tok_rparen];
  type_entry* object_class = f_skip_typerefs(class_type);
  // The arguments are one full expression of their own; its temporaries live as long as the
  // initialization.
  expr_stack_entry* enclosing = expr_stack;
  expr_stack = nullptr;
  expr_stack_entry entry{};
  push_expr_stack_entry(ectx_evaluated, &entry, false, false);
  dynamic_init* record = scan_ctor_arguments(object_class, false, position);
  finish_dynamic_init_lifetime(record);
  pop_expr_stack_entry();
  expr_stack = enclosing;
  out_range->end = curr_token.end;
  expect_token_or_diag(tok_rparen, 18);
  --stops.counts[tok_rparen];
  stops.counts[tok_comma] = saved_comma;
  if (record) record->routine = destructor_for(object_class, &position, nullptr);
  return record;
}
