/* C++ direct initializers of scalars. The parenthesized list holds one value, read as an "="
   initializer reads it (non-constant values allowed: this is C++); the ")" ends it. */
#include "compiler_core/parser/tqf/decl_inits/direct_initializers.h"

#include "compiler_core/parser/tqf/decl_inits/declaration_initializers.h"
#include "compiler_core/parser/tqf/decl_inits/pooled_constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/stop_tokens.h"
#include "compiler_core/parser/tqf/lexical/tokens.h"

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
