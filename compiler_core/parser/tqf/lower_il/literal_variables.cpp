/* The variable of a literal is remembered in the constant itself (its word after the
   expression, marked by a flag), so every later use of the same constant finds it. A complex
   constant that the C pass already gave a static variable keeps that one. */
#include "compiler_core/parser/tqf/lower_il/literal_variables.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

namespace {

// Kind 1 goes on a file-scope variable that holds its constant directly, and on the initialization
// entry of a local static; the local static variable itself is marked with kind 4.
constexpr uint8_t constant_initializer = 1;
constexpr uint8_t local_static_initializer = 4;

bool must_be_object(const constant_entry* constant) {
  if (constant->kind == ck_aggregate) return true;
  // A constant pointer to a data member does not qualify and stays a plain constant.
  return constant->kind == ck_ptr_to_member && type_is_routine(pm_member_type(constant->type));
}

variable_entry* remembered_variable(const constant_entry* constant) {
  // The word names a variable only when one of these flags is set, so it must not be read without
  // the test.
  if (!(constant->flags_c & (cfc_has_literal_variable | cfc_has_complex_variable))) return nullptr;
  return static_cast<variable_entry*>(constant->word_after_expr);
}

variable_entry* make_literal_variable(constant_entry* constant) {
  type_entry* type = qualified_type_of(constant->type, tq_const, 0);
  // Where the constant lives decides, not where it is used: one in file-scope memory gets a
  // unit-wide variable even when met inside a routine.
  if (in_file_scope_memory(constant)) {
    variable_entry* variable = make_static_temp(type);
    variable->init_kind = constant_initializer;
    variable->initializer = constant;
    return variable;
  }
  variable_entry* variable = make_unnamed_local_static_variable(type, true);
  // Without a routine scope being lowered, the current context's scope owns the static.
  il_scope* scope = lowering_routine_scope ? lowering_routine_scope : curr_context->scope;
  make_local_static_variable_init(variable, scope, constant_initializer, constant, nullptr);
  // The constant was handed to the initialization entry, so the variable is marked as initialized
  // through that entry.
  variable->init_kind = local_static_initializer;
  return variable;
}

}  // namespace

bool variable_for_literal(constant_entry* constant, variable_entry** variable) {
  *variable = nullptr;
  // This test comes first, so a constant of another kind answers false even if it remembers a
  // variable.
  if (!must_be_object(constant)) return false;
  *variable = remembered_variable(constant);
  if (!*variable) {
    *variable = make_literal_variable(constant);
    // Flag and word must be set together, since remembered_variable trusts the word only under the
    // flag.
    constant->flags_c |= cfc_has_literal_variable;
    constant->word_after_expr = *variable;
  }
  return true;
}

// The result is an lvalue in the first case and a constant in the second, so a caller that needs a
// value, such as the right side of insert_assignment, has to tell them apart.
expr_node* constant_node_or_literal_variable(constant_entry* constant) {
  variable_entry* variable = nullptr;
  if (variable_for_literal(constant, &variable)) return make_variable_lvalue_node(variable);
  return make_unshared_constant_node(constant);
}
