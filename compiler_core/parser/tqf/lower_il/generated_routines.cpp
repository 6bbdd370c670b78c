/* Routines written by the compiler. A generated body is built while the lowering may be in the
   middle of another routine: the frame saves the region, the routine scope, the return memo list
   and the static-initialization flag, and pushes a lowering context of its own. */
#include "compiler_core/parser/tqf/lower_il/generated_routines.h"

#include "compiler_core/parser/tqf/decls/linkage.h"
#include "compiler_core/parser/tqf/error/diag_services.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/il_list_ops.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lower_il/c99_lowering.h"
#include "compiler_core/parser/tqf/lower_il/exception_lowering.h"
#include "compiler_core/parser/tqf/lower_il/init_lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "compiler_core/parser/tqf/lower_il/lowering_builders.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/lower_il/statement_lowering.h"
#include "compiler_core/parser/tqf/lower_il/temporaries.h"
#include "compiler_core/parser/tqf/lower_name/mangling_buffer.h"
#include "compiler_core/parser/tqf/mem_manage/mem_manage.h"
#include "compiler_core/parser/tqf/statements/block_marks.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "compiler_core/parser/tqf/types/type_predicates.h"
#include "compiler_core/parser/tqf/types/type_settings.h"

#include <initializer_list>
#include <string>

// Cleared by enter_generated_routine and put back by finish_generated_routine, so a body started
// in the middle of a static-initialization routine does not inherit it. Code that wants it set for
// a generated body has to set it after the frame is entered.
bool building_static_init_routine = false;

namespace {

// Lies inside the two bits 0x30 of the header's flags_a, which make_generated_routine clears
// before it puts this value in.
constexpr uint8_t internal_linkage = 0x10;
constexpr uint8_t storage_static = 1;
constexpr uint8_t storage_external = 3;

/* Named generated routines of the whole compilation so far. */
int32_t named_routine_count = 0;

block_record* block_of(statement_entry* block) { return static_cast<block_record*>(block->part_b); }

statement_entry* new_block() {
  statement_entry* block = alloc_statement(stmk_block);
  block_of(block)->flags |= blk_end_reachable;
  return block;
}

// With the prefix "__sti__" the first name is "__sti__routine" and the second "__sti__routine2".
// The count is shared by all prefixes, and an unnamed routine returns before it is advanced.
const char* next_generated_name(const char* prefix) {
  if (!prefix) return nullptr;
  std::string name = std::string(prefix) + "routine";
  if (++named_routine_count > 1) name += std::to_string(named_routine_count);
  // The text is copied into the file-scope region, where the routine entry is allocated too; the
  // local string ends with this function.
  return alloc_il_string(file_scope_region_number, name.c_str());
}

// Walking the address of each link lets an empty block and a filled one take the same path: in an
// empty block the link written is part_a itself.
void append_statement(statement_entry* block, statement_entry* statement) {
  statement_entry** link = reinterpret_cast<statement_entry**>(&block->part_a);
  while (*link) link = &(*link)->next;
  *link = statement;
}

}  // namespace

// new_il_region makes the new region current, so the top block and the return statement are
// allocated in it. Only then is the caller's region put back; the caller enters the new one later
// through `*region`.
il_scope* begin_generated_routine_body(routine_entry* routine, bool with_return, int32_t* region) {
  int32_t saved_region = curr_il_region;
  il_scope* scope = new_il_region(function_body_scope_kind, 0, routine);
  *region = curr_il_region;
  routine->body_region = curr_il_region;
  routine_type_supplement(f_skip_typerefs(routine->type))->body_routine = routine;
  // A routine with no storage class yet becomes external, which finish_generated_routine takes as
  // a reason to mark it needed unless it is inline.
  if (routine->storage_kind == 0) routine->storage_kind = storage_external;
  statement_entry* block = new_block();
  block_of(block)->scope = scope;
  scope->statement = block;
  if (with_return) block->part_a = alloc_statement(stmk_return);
  set_current_il_region(saved_region);
  return scope;
}

// Each call must be paired with finish_generated_routine on the same frame, which undoes these
// steps. Frames nest: a generated body may be started while another one is being built, as long as
// the inner one is finished first.
void enter_generated_routine(int32_t region, generated_routine_frame* frame, il_scope* scope) {
  frame->saved_region = curr_il_region;
  frame->saved_routine_scope = lowering_routine_scope;
  frame->saved_static_init_flag = building_static_init_routine;
  frame->saved_return_memos = return_memo_list;
  set_current_il_region(region);
  lowering_routine_scope = scope;
  building_static_init_routine = false;
  // The body collects its own returns from an empty list; those of the interrupted routine wait in
  // the frame and must not be mixed with them.
  return_memo_list = nullptr;
  // A C++ routine body has its block lifetime, under the file scope's, for what it constructs.
  frame->saved_lifetime = curr_object_lifetime;
  // A scope that already has a lifetime keeps it. The answer is stored in the frame because the
  // scope has a lifetime by the time the routine is finished, and the same test would then fail.
  frame->pushed_lifetime = cplusplus_mode() && !scope->lifetime;
  if (frame->pushed_lifetime) {
    // Made current before the push so that the new block lifetime hangs under the file scope's and
    // not under that of the routine being interrupted.
    curr_object_lifetime = il_header.file_scope->lifetime;
    push_object_lifetime(iek_scope, scope, olk_block);
  }
  push_lowering_context(&frame->context, scope, nullptr);
  mark_lowered(scope);
  mark_lowered(scope->assoc);
}

// The order matters: the lifetime is popped and exception handling is finished while the lowering
// context is still pushed, then the context goes, then the routine is marked as having a body, and
// the saved state returns last.
void finish_generated_routine(generated_routine_frame* frame, il_scope* scope) {
  if (frame->pushed_lifetime) pop_object_lifetime();
  if (cplusplus_mode() && lifetime_destroys_objects(scope->lifetime))
    not_built_yet("finish_generated_routine: cleanups of C++ routines");
  if (cplusplus_mode() && type_language.exceptions_enabled) finish_routine_exception_handling(scope);
  pop_lowering_context();
  // The context owned the routine's lifetime and gives it back as current.
  curr_object_lifetime = frame->saved_lifetime;
  auto routine = static_cast<routine_entry*>(scope->assoc);
  routine->flags[2] |= rf2_has_body;
  // The body is complete: the needed marking walks it, and the walk keeps it for the back end.
  scope->complete = 1;
  // Only an external definition that is not inline must be emitted on its own account; a
  // static-initialization routine is marked by its maker once it knows the body does work.
  if (routine->storage_kind == storage_external && !(routine->flags[0] & rf0_inline))
    mark_as_needed(routine, iek_routine);
  // The list freed here is the one this body gathered. Restoring the saved list first would free
  // the interrupted routine's memos instead.
  free_return_memo_list(return_memo_list);
  return_memo_list = frame->saved_return_memos;
  building_static_init_routine = frame->saved_static_init_flag;
  lowering_routine_scope = frame->saved_routine_scope;
  set_current_il_region(frame->saved_region);
}

// The call is lowered before it is inserted, because it goes straight into a body that is already
// in lowered form. The scope comes from the frame's context, so the frame must still be entered
// and `body` must be a location inside that routine.
void finish_generated_routine_with_call(routine_entry* routine, expr_node* arguments, insert_location* body,
                                        generated_routine_frame* frame) {
  expr_node* call = make_routine_call(routine, arguments, nullptr);
  call->operation.flags_a |= eofa_compiler_generated;
  lower_c99_full_expr_unless_nested(call);
  insert_expr_statement(call, body);
  finish_generated_routine(frame, frame->context.scope);
}

// The routine entry, its name and its type are made in the file-scope region, while the parameters
// and statements go into the body's own region, which enter_generated_routine makes current. The
// frame stays entered on return, and the caller has to finish it.
routine_entry* make_generated_routine(type_entry* parameter_type, const char* name_prefix, insert_location* location,
                                      generated_routine_frame* frame, type_entry* second_parameter_type) {
  int32_t saved_region;
  switch_to_file_scope_region(&saved_region);
  routine_entry* routine = alloc_routine();
  routine->header.name = next_generated_name(name_prefix);
  routine->header.flags_a = uint8_t((routine->header.flags_a & ~scfa_local & ~0x30) | internal_linkage);
  routine->header.position = null_source_position;
  routine->type = make_routine_type_with_params(cached_void_type(), parameter_type, second_parameter_type);
  // With this storage class finish_generated_routine does not mark the routine as needed, so
  // whoever makes it has to see to that.
  routine->storage_kind = storage_static;
  routine->flags[1] |= rf1_compiler_generated;
  routine->flags[2] |= rf2_lowering_made_or_changed;
  // A name prefix alone decides this flag: any routine given one counts as a static-initialization
  // routine, and an unnamed one does not.
  if (name_prefix) routine->flags[0] |= rf0_static_init_routine;
  add_to_file_scope_routines(routine);
  pa_check_routine_declaration(routine);
  restore_il_region(saved_region);

  int32_t region;
  il_scope* scope = begin_generated_routine_body(routine, true, &region);
  enter_generated_routine(region, frame, scope);
  variable_entry** link = &scope->parameters;
  // The loop stops at the first null type, so a second parameter type has no effect on the list
  // unless the first is given.
  for (type_entry* type : {parameter_type, second_parameter_type}) {
    if (!type) break;
    variable_entry* parameter = make_lowered_parameter(type);
    parameter->routine = routine;
    parameter->header.parent_scope = scope;
    *link = parameter;
    link = &parameter->next;
  }
  statement_entry* block = scope->statement;
  auto first = static_cast<statement_entry*>(block->part_a);
  if (!first || first->kind != stmk_return) assertion_failed("make_generated_routine:", "first statement not return");
  // The return was made directly with the block, so it has to be recorded by hand, and only after
  // the frame is entered: before that the list still belongs to the outer routine.
  add_to_return_memo_list(first);
  // Being at the start of the block, the location puts inserted statements in front of the return.
  set_block_start_insert_location(block, location);
  return routine;
}

routine_entry* make_static_init_routine(generated_routine_frame* frame, insert_location* location) {
  return make_generated_routine(nullptr, "__sti__", location, frame);
}

// Takes one untyped pointer and has no name, so making one leaves the numbering of the named
// routines alone.
routine_entry* make_cleanup_routine(generated_routine_frame* frame, insert_location* location) {
  return make_generated_routine(void_pointer_type(), nullptr, location, frame);
}

statement_entry* insert_conditional(expr_node* condition, bool is_guard, insert_location* location,
                                    insert_location* then_location, insert_location* else_location) {
  // The range test depends on the expression kinds of insert location being declared next to each
  // other, from ilk_before_expr to ilk_empty_expr. A new kind placed between them is treated as an
  // expression location.
  if (location->kind >= ilk_before_expr && location->kind <= ilk_empty_expr) {
    expr_node* then_arm = make_void_zero();
    expr_node* else_arm = make_void_zero();
    // The operands of an operator node are chained through `next`: condition, then arm, else arm.
    // The condition must therefore not be part of another operand list.
    condition->next = then_arm;
    then_arm->next = else_arm;
    expr_node* conditional = make_operator_node(eok_question, cached_void_type(), condition);
    if (is_guard) conditional->operation.flags_b |= eofb_guard;
    insert_expr(conditional, location);
    // What the caller inserts lands before the arm's void zero, which stays as the arm's end and
    // keeps both arms of type void.
    set_before_expr_insert_location(then_arm, then_location);
    if (else_location) set_before_expr_insert_location(else_arm, else_location);
    return nullptr;
  }
  statement_entry* if_statement = alloc_statement(stmk_if);
  if_statement->expr = condition;
  if (is_guard) if_statement->flags |= stmf_guard;
  statement_entry* then_block = new_block();
  if_statement->part_a = then_block;
  // Unlike `?:`, which needs both arms, an `if` gets an else block only when the caller asks for a
  // location in one.
  if (else_location) {
    statement_entry* else_block = new_block();
    if_statement->part_b = else_block;
    set_block_start_insert_location(else_block, else_location);
  }
  insert_statement_full(if_statement, location, true);
  set_block_start_insert_location(then_block, then_location);
  return then_block;
}

// Follows only last statements: for `if (c) { a; { b; return; } }` it gives `if (c) { a; { b; } }
// return;`. An empty block, or one ending in anything but a return or a nested block, gives false,
// and nothing has been changed by then.
bool move_trailing_return(statement_entry* if_statement, statement_entry* block) {
  if (block->kind != stmk_block) assertion_failed("move_trailing_return:", "not a block");
  statement_entry* last = last_statement_in_block(block);
  if (!last) return false;
  if (last->kind == stmk_block) {
    if (!move_trailing_return(if_statement, last)) return false;
  } else if (last->kind == stmk_return) {
    statement_entry** link = reinterpret_cast<statement_entry**>(&block->part_a);
    while (*link != last) link = &(*link)->next;
    *link = nullptr;
    // The return is spliced in directly behind the `if`, ahead of whatever followed it.
    last->next = if_statement->next;
    if_statement->next = last;
  } else {
    return false;
  }
  // Every block on the way now ends where the return used to be reached.
  block_of(block)->flags &= uint8_t(~blk_end_reachable);
  return true;
}

// The top block itself stays in place and only its statement list moves, so scope->statement
// remains valid. A return moved behind the `if` keeps its expression, which is from then on
// evaluated when the condition is false as well.
void enclose_routine_in_if(il_scope* scope, expr_node* condition, variable_entry* result) {
  statement_entry* top = scope->statement;
  if (!top || top->kind != stmk_block) assertion_failed("enclose_routine_in_if:", "top stmt not block");
  statement_entry* then_block = new_block();
  then_block->part_a = top->part_a;
  statement_entry* if_statement = alloc_statement(stmk_if);
  if_statement->expr = condition;
  if_statement->part_a = then_block;
  top->part_a = if_statement;
  move_trailing_return(if_statement, then_block);
  // The `if` was just made and has no successor of its own, so one here is the moved return, and
  // adding another would be pointless.
  if (if_statement->next) return;
  statement_entry* return_statement = alloc_statement(stmk_return);
  if (result) return_statement->expr = make_variable_node(result);
  append_statement(top, return_statement);
  add_to_return_memo_list(return_statement);
}

// The first parameter is taken to be `this`. Called with a null pointer, the routine then skips
// its whole body and goes straight to the return.
void enclose_routine_in_this_test(il_scope* scope) {
  variable_entry* self = scope->parameters;
  if (!self) assertion_failed("enclose_routine_in_this_test:", "routine without this parameter");
  enclose_routine_in_if(scope, make_boolean_test(make_variable_node(self)), nullptr);
}

void name_routine_variant(routine_entry* underlying, const char* prefix, routine_entry* variant) {
  const source_corresp& header = underlying->header;
  // An entity that already has an external name is known by second_name, and the variant's name
  // has to be built on that one.
  const char* name = (header.flags_b & scfb_external_name) ? header.second_name : header.name;
  // Constructors and destructors have no name of their own: they go by their class's.
  if (!name && (header.flags_b & header_class_member)) {
    type_entry* member_class = f_skip_typerefs(underlying->type)->routine.supplement->member_class_type;
    if (member_class) name = member_class->header.name;
  }
  // When neither the routine nor its class has a name, the variant is called by the prefix alone.
  std::string text = std::string(prefix) + (name ? name : "");
  variant->header.name = alloc_il_string(file_scope_region_number, text.c_str());
}

void generated_routines_reset_for_compilation() {
  named_routine_count = 0;
  building_static_init_routine = false;
}
