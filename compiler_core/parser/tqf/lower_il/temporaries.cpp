/* Temporaries and other variables made by the lowering, and where they are placed: the scope
   of the current lowering context, or the scope a nested block gets on demand while its
   temporaries are put aside. */
#include "compiler_core/parser/tqf/lower_il/temporaries.h"

#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/expr_utilities.h"
#include "compiler_core/parser/tqf/il/il_copy.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/il/side_effects.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/unit_services.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/lower_il/class_copies.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/symbol_tbl/entity_numbers.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/trans_unit/trans_unit.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"

#include <cstring>
#include <string>

// Creates the variables, types and reusable copies that the lowering needs and links them into
// scopes. new_lowered_variable builds the bare entry, its callers settle type and storage, and
// add_variable_to_lowering_scope chooses the scope before append_to_scope_variables links it in.
// Functions that return an unplaced variable leave that last step to the caller. Placement depends
// on two shared globals: curr_context supplies the default scope and the list of reusable
// temporaries, and lowering_routine_scope decides between automatic and static storage. The copy
// helpers rewrite the expression they are given, so callers must go on using the same node.
il_scope* lowering_routine_scope = nullptr;

namespace {

constexpr uint8_t external_linkage = 0x30;
// 0x30 contains the bit of 0x10, so testing that one bit does not tell the two linkages apart.
constexpr uint8_t internal_linkage = 0x10;

// Returns the very same type entry when there is no memory attribute; get_temp relies on that,
// since it compares types by address. Otherwise the type is rebuilt from its unqualified base:
// const plus a memory attribute comes back as const alone.
type_entry* without_memory_attribute(type_entry* type) {
  qualifier_set qualifiers = cumulative_type_qualifiers(type, false);
  if (!(qualifiers.qualifiers & tq_memory)) return type;
  uint32_t rest = qualifiers.qualifiers & ~(tq_memory | tq_memory_number_mask);
  type_entry* base = unqualified_type(type);
  // Extended qualifiers are kept even when no ordinary ones remain, so an empty `rest` alone does
  // not lead to the bare base type.
  return rest || qualifiers.extended ? qualified_type(base, rest, qualifiers.extended) : base;
}

/* The type a new temporary of `type` gets: automatic storage has no memory of its own. */
type_entry* temporary_type(type_entry* type, bool is_static) { return is_static ? type : without_memory_attribute(type); }

variable_entry* new_lowered_variable(type_entry* type, uint8_t storage_kind) {
  variable_entry* variable = alloc_variable(storage_kind);
  variable->type = type;
  variable->flags[3] |= vf3_compiler_generated;
  variable->header.position = curr_source_position;
  // The ranges are requested for the same kind of memory, file-scope or routine, that the variable
  // itself landed in.
  variable->header.decl_ranges = alloc_decl_source_ranges(in_file_scope_memory(variable));
  return variable;
}

/* The scope a nested block gets for the automatic variables made while its temporaries are
   put aside; the context's scope when the block may not have one. */
il_scope* scope_for_block_variable(lowering_context* context) {
  // Needs saved_temporaries to be set; the caller tests it first.
  statement_entry* block = context->saved_temporaries->block;
  auto record = static_cast<block_record*>(block->part_b);
  if (record->scope) return record->scope;
  il_scope* enclosing = context->scope;
  // A new scope is stored below as the head of the enclosing scope's nested list, without linking
  // to what was there. An enclosing scope that already has nested scopes is therefore used itself,
  // or its list would be lost.
  if ((record->flags & blkf_no_scope) || enclosing->nested_scopes || enclosing->pragmas) return enclosing;
  il_scope* scope = alloc_il_scope(sk_block, new_entity_number(), nullptr);
  scope->statement = block;
  scope->parent = enclosing;
  enclosing->nested_scopes = scope;
  // Recording the scope makes the next variable for this block find it at the top of the function
  // instead of making a second one.
  record->scope = scope;
  return scope;
}

// Automatic variables and all others live on separate lists of the scope. The tail slot is passed
// only while the scope is still on the stack; for a closed scope it is null.
void append_to_scope_variables(variable_entry* variable, il_scope* scope) {
  bool on_stack = scope->depth > 0;
  if (variable->storage_kind == lsk_automatic) {
    auto tail = on_stack ? reinterpret_cast<variable_entry**>(entry_tail_slot(scope->depth, etl_auto_variables)) : nullptr;
    append_to_list(scope->auto_variables, tail, variable);
  } else {
    scope_list_tails* tails = list_tails_of(scope);
    append_to_list(scope->variables, tails ? &tails->variables : nullptr, variable);
  }
  if (in_file_scope_memory(scope))
    variable->header.parent_scope = scope;
  else
    set_parent_scope_of_entry(&variable->header, iek_variable, scope);
}

}  // namespace

bool is_local_scope_kind(uint8_t kind) { return kind == sk_block || kind == sk_condition || kind == sk_function_body; }

// Both tests are needed: variables with generated names carry the compiler-generated flag too.
// Storage is not looked at, so unnamed statics also qualify.
bool is_unnamed_temporary(const variable_entry* variable) {
  return !variable->header.name && (variable->flags[3] & vf3_compiler_generated);
}

variable_entry* make_unplaced_temp_variable(type_entry* type, bool is_static) {
  variable_entry* variable =
      new_lowered_variable(temporary_type(type, is_static), is_static ? lsk_static : lsk_automatic);
  pa_check_variable_declaration(variable, false);
  return variable;
}

scope_list_tails* list_tails_of(il_scope* scope) {
  if (scope == il_header.file_scope) return file_scope_tails();
  return scope->depth > 0 ? scope_tails_at_depth(scope->depth) : nullptr;
}

// A null scope means the current context's. Only in that case, and only for automatic storage, can
// the variable be diverted to a nested block's own scope; an explicit scope is taken as given.
void add_variable_to_lowering_scope(variable_entry* variable, il_scope* scope) {
  if (!scope) {
    if (!curr_context) assertion_failed("add_variable_to_lowering_scope:", "no lowering context");
    scope = curr_context->scope;
    if (variable->storage_kind == lsk_automatic && curr_context->saved_temporaries)
      scope = scope_for_block_variable(curr_context);
  }
  if (!scope) assertion_failed("add_variable_to_lowering_scope:", "NULL scope");
  if (is_local_scope_kind(scope->kind)) variable->header.flags_a |= scfa_local;
  append_to_scope_variables(variable, scope);
}

variable_entry* make_temp_in_scope(type_entry* type, il_scope* scope, bool is_static) {
  // With an explicit scope its kind decides: anything but a block, condition or routine body
  // forces static storage, even if the caller passed false. Without one, being outside a routine
  // does.
  bool static_storage = is_static || (scope ? !is_local_scope_kind(scope->kind) : !lowering_routine_scope);
  variable_entry* variable = make_unplaced_temp_variable(type, static_storage);
  add_variable_to_lowering_scope(variable, scope);
  return variable;
}

variable_entry* make_local_temp(type_entry* type) { return make_temp_in_scope(type, nullptr, false); }

variable_entry* make_static_temp(type_entry* type) { return make_temp_in_scope(type, il_header.file_scope, true); }

variable_entry* get_temp(type_entry* type) {
  if (!curr_context) assertion_failed("get_temp:", "no lowering context");
  // This must yield the type that make_local_temp will give the variable, including the dropped
  // memory attribute; otherwise the address comparison below would miss temporaries made for the
  // same request.
  type_entry* wanted = temporary_type(type, !lowering_routine_scope);
  for (temp_use_node* node = curr_context->temporaries; node; node = node->next) {
    if (node->in_use || node->variable->type != wanted) continue;
    node->in_use = true;
    return node->variable;
  }
  variable_entry* variable = make_local_temp(type);
  temp_use_node* node = alloc_temp_use_node(variable);
  node->next = curr_context->temporaries;
  curr_context->temporaries = node;
  return variable;
}

variable_entry* assign_expr_to_temp(expr_node* expression) {
  if (is_lvalue(expression)) assertion_failed("assign_expr_to_temp:", "expression is an lvalue");
  if (cplusplus_mode() && type_is_class(expression->type) && !class_copies_bitwise(expression->type))
    assertion_failed("assign_expr_to_temp:", "temp of class type with cctor");
  variable_entry* temporary = make_local_temp(expression->type);
  if (cumulative_type_qualifiers(expression->type, false).qualifiers & tq_const) temporary->flags[3] |= vf3_read_only;
  // The original contents move to a new node because parents still point at `expression`. That
  // node then becomes the assignment: E turns into t = E', where E' is the wrapped original, and
  // the operands are chained target first.
  expr_node* moved = make_wrapping_expr_node(expression);
  expr_node* target = make_variable_lvalue_node(temporary);
  target->next = moved;
  reinit_as_operation(expression, eok_assign, moved->type, false, target);
  return temporary;
}

expr_node* assigned_temp_node(expr_node* assignment) {
  if (!is_operation(assignment, eok_assign) || first_operand(assignment)->kind != enk_variable)
    assertion_failed("assigned_temp_node:", "not an assignment to a temporary");
  return make_variable_node(first_operand(assignment)->variable);
}

expr_node* make_reusable_copy(expr_node* expression, bool strict, bool* copied) {
  *copied = false;
  // The value is already kept in an unnamed temporary, as after an earlier call on this rvalue, so
  // t = E simply yields another reference to t.
  if (is_operation(expression, eok_assign) && first_operand(expression)->kind == enk_variable &&
      is_unnamed_temporary(first_operand(expression)->variable)) {
    *copied = true;
    return make_variable_node(first_operand(expression)->variable);
  }
  bool lvalue = is_lvalue(expression);
  if (expr_is_side_effect_free(expression, strict, !lvalue)) return copy_expr_tree(expression, 0);
  *copied = true;
  if (!lvalue) return make_variable_node(assign_expr_to_temp(expression));
  // The object is reached through its address, kept once: the expression becomes *(t = &E).
  type_entry* object_type = expression->type;
  // The lvalue is wrapped before its node is overwritten. assign_expr_to_temp then rewrites
  // `address` in place, so from there on it holds t = &E and can serve as the operand of the new
  // indirection. The caller gets a separate *t, which must be evaluated after the rewritten
  // expression.
  expr_node* address = address_of_lvalue_expr(make_wrapping_expr_node(expression));
  variable_entry* temporary = assign_expr_to_temp(address);
  address->next = nullptr;
  reinit_as_operation(expression, eok_indirect, object_type, true, address);
  return indirection_of_pointer_expr(make_variable_node(temporary));
}

expr_node* make_value_copy(expr_node* expression, bool strict) {
  bool copied;
  return make_reusable_copy(expression, strict, &copied);
}

expr_node* make_lvalue_copy(expr_node* lvalue, bool strict, bool* copied) {
  if (!is_lvalue(lvalue)) assertion_failed("make_lvalue_copy:", "expression is not an lvalue");
  return make_reusable_copy(lvalue, strict, copied);
}

variable_entry* make_lowered_variable(const char* name, bool name_is_il, type_entry* type, uint8_t storage_kind) {
  if (storage_kind != lsk_external_declaration && storage_kind != lsk_static && storage_kind != lsk_external_definition)
    assertion_failed("make_lowered_variable:", "bad storage class for file scope var");
  variable_entry* variable = new_lowered_variable(type, storage_kind);
  variable->header.name = name && !name_is_il ? alloc_il_string(file_scope_region_number, name) : name;
  // Both external kinds get external linkage even without a name, while a static gets internal
  // linkage only if it is named.
  if (storage_kind != lsk_static)
    variable->header.flags_a |= external_linkage;
  else if (name)
    variable->header.flags_a |= internal_linkage;
  pa_check_variable_declaration(variable, false);
  return variable;
}

variable_entry* make_unnamed_local_static_variable(type_entry* type, bool in_routine) {
  if (!curr_context) assertion_failed("make_unnamed_local_static_variable:", "curr_context is NULL");
  variable_entry* variable = make_unplaced_temp_variable(type, true);
  variable->origin_marks |= vom_lowering_static;
  // With `in_routine` the static goes to the routine body's scope rather than the context's
  // possibly narrower one; at file scope the context's scope serves either way.
  il_scope* scope = in_routine && lowering_routine_scope ? lowering_routine_scope : curr_context->scope;
  add_variable_to_lowering_scope(variable, scope);
  return variable;
}

// The type is taken unchanged, memory attribute included, and the parameter is returned without
// being put in any scope.
variable_entry* make_lowered_parameter(type_entry* type) {
  variable_entry* variable = new_lowered_variable(type, lsk_automatic);
  variable->flags[3] |= vf3_lowering_parameter;
  pa_check_variable_declaration(variable, false);
  return variable;
}

variable_entry* make_prefixed_int_variable(const char* prefix, uint8_t int_kind, const source_corresp* entity) {
  const char* name = entity->name;
  if (!name || std::strncmp(name, "_Z", 2) != 0)
    assertion_failed("make_prefixed_int_variable:", "entity name is not an encoded name");
  // Prefix "_ZGV" and entity "_ZN1A1xE" give "_ZGVN1A1xE". The string is local, so the call below
  // passes false for `name_is_il` to have it copied.
  std::string text = std::string(prefix) + (name + 2);
  variable_entry* variable =
      make_lowered_variable(text.c_str(), false, cached_integer_type(int_kind), lsk_external_definition);
  variable->header.flags_c |= scfc_final_name;
  return variable;
}

void add_type_to_current_scope(type_entry* type) {
  il_scope* scope = curr_context ? curr_context->scope : il_header.file_scope;
  scope_list_tails* tails = list_tails_of(scope);
  append_to_list(scope->types, tails ? &tails->types : nullptr, type);
  // A type that already has a parent keeps it, even though this scope now lists it as well.
  if (!type->header.parent_scope) type->header.parent_scope = scope;
  if (in_file_scope_memory(type) && !in_file_scope_memory(scope))
    maybe_add_orphaned_file_scope_entry(type, iek_type, curr_translation_unit);
}

type_entry* make_type_in_current_scope(uint8_t kind) {
  type_entry* type = alloc_type(kind);
  add_type_to_current_scope(type);
  return type;
}

void* alloc_lowered_il(size_t size) {
  // The old value is put back rather than cleared, so a call made during lowering leaves the flag
  // set.
  bool saved = il_lowering_active;
  il_lowering_active = true;
  void* entry = alloc_il(size);
  il_lowering_active = saved;
  return entry;
}

void set_lowered_name(source_corresp* entity, const char* name) {
  entity->name = alloc_il_string(file_scope_region_number, name);
  entity->flags_c |= scfc_final_name;
}
