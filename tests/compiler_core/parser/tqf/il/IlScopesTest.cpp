// IL scope lists over a stand-in scope stack (file scope, a function body, a block in it):
// where static and automatic variables are listed, local scope references of file-scope
// entities, the routine-move batch, the per-function records, and the orphaned entries.
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il/orphan_lists.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These tests run the list functions against one global stack of three levels, which the front-end
// hooks expose by depth: 0 is the file scope, 1 a function body and 2 a block in it. List heads
// are kept in the scopes and list ends in the stack's tails, so the tests check both. The current
// region decides in which memory new entries land, separately from the depth at which they are
// listed. The fixture leaves the function's region current, so tests about file-scope entries
// switch to file_scope_region_number first.
constexpr int32_t body_depth = 1;
constexpr int32_t block_depth = 2;

// All arrays are indexed by depth, and entry_tails by list kind as well. An operation that changes
// the end of a list must update the tail here, or the next append would go astray.
struct StackStandIn {
  il_scope* scopes[3];
  scope_list_tails tails[3];
  void* entry_tails[3][3];
  int32_t declaration_depth;
};
// The hooks are lambdas without captures, so the state they read needs static storage.
StackStandIn stack;

class IlScopes : public TypeSystemFixture {
protected:
  IlScopes() {
    // Clears scopes and tails left by an earlier test before any hook can return them.
    stack = {};
    routine = alloc_routine();
    routine->type = alloc_type(tk_routine);
    body_region = new_region_number();
    routine->body_region = body_region;
    // Made current before the body and the block are allocated, so that both lie in the function's
    // region and go away with it.
    set_current_il_region(body_region);
    body = alloc_il_scope(sk_function_body, 2, routine);
    // Leads from the region number back to its scope; releasing the function must clear this slot
    // again.
    il_header.region_scope[body_region] = body;
    block = alloc_il_scope(sk_block, 3, nullptr);
    stack.scopes[0] = il_header.file_scope;
    stack.scopes[body_depth] = body;
    stack.scopes[block_depth] = block;
    stack.declaration_depth = block_depth;
    fe_unit_hooks.file_scope_tails = [] { return &stack.tails[0]; };
    fe_unit_hooks.current_scope_depth = [] { return block_depth; };
    fe_unit_hooks.current_declaration_depth = [] { return stack.declaration_depth; };
    fe_unit_hooks.ensure_il_scope_at_depth = [](int32_t depth) { return stack.scopes[depth]; };
    fe_unit_hooks.scope_tails_at_depth = [](int32_t depth) { return &stack.tails[depth]; };
    fe_unit_hooks.entry_tail_slot = [](int32_t depth, uint8_t list) { return &stack.entry_tails[depth][list]; };
    fe_unit_hooks.current_function_scope = [] { return stack.scopes[body_depth]; };
    // Declaration checks are replaced by nothing, since these tests look only at where a variable
    // is listed.
    fe_adapter_hooks.check_variable_declaration = [](variable_entry*, bool) {};
  }

  static std::vector<std::string> names(routine_entry* routine) {
    std::vector<std::string> result;
    // A routine without a name shows up as an empty string, because a std::string must not be
    // built from a null pointer.
    for (; routine; routine = routine->next) result.push_back(routine->header.name ? routine->header.name : "");
    return result;
  }
  static routine_entry* named_routine(const char* name, uint32_t seq) {
    routine_entry* routine = alloc_routine();
    routine->header.name = name;
    routine->header.position.seq = seq;
    return routine;
  }

  routine_entry* routine;
  int32_t body_region;
  il_scope* body;
  il_scope* block;
};

TEST_F(IlScopes, VariablesAreListedByStorage) {
  variable_entry* local_static = make_variable(cached_integer_type(ik_int), 1, block_depth);
  // Storage 1 puts the variable in file-scope memory although the function's region is current,
  // while the block still lists it.
  EXPECT_TRUE(in_file_scope_memory(local_static));
  EXPECT_EQ(block->variables, local_static);
  EXPECT_EQ(stack.tails[block_depth].variables, local_static);

  variable_entry* automatic = make_variable(cached_integer_type(ik_int), 2, block_depth);
  EXPECT_FALSE(in_file_scope_memory(automatic));
  // Storage 2 goes on the separate automatic list and stays in the function's memory, so a direct
  // pointer to the block is allowed.
  EXPECT_EQ(block->auto_variables, automatic);
  EXPECT_EQ(automatic->header.parent_scope, block);
  // The block was made without a routine, so the routine must come from the enclosing function
  // body.
  EXPECT_EQ(automatic->header.enclosing_routine, routine);

  // A file-scope entity of the block keeps no pointer into the function's memory.
  EXPECT_EQ(local_static->header.parent_scope, nullptr);
  EXPECT_TRUE(local_static->header.flags_b & 0x01);
  // The link is kept on the function's side instead: a record in the body names the entity, and
  // parent_scope_of_entity still finds the block although the header holds null.
  ASSERT_NE(body->local_scope_refs, nullptr);
  EXPECT_EQ(body->local_scope_refs->entity, local_static);
  EXPECT_EQ(parent_scope_of_entity(&local_static->header), block);
  // Turning it into a file-scope entity removes that record and fills in the header, as the file
  // scope lives as long as the entity.
  make_file_scope_entity(&local_static->header);
  EXPECT_EQ(body->local_scope_refs, nullptr);
  EXPECT_EQ(local_static->header.parent_scope, il_header.file_scope);

  il_scope* prototype = alloc_il_scope(sk_prototype, 4, nullptr);
  // Takes the block's place at the same depth, so the same make_variable call now meets a
  // prototype scope.
  stack.scopes[block_depth] = prototype;
  make_variable(cached_integer_type(ik_int), 2, block_depth);
  EXPECT_EQ(prototype->auto_variables, nullptr);  // parameters of a prototype are listed nowhere
  EXPECT_EQ(prototype->variables, nullptr);

  // Storage 2 at depth 0 is an automatic variable at file scope, which no list accepts.
  EXPECT_NE(StopReport([] { make_variable(cached_integer_type(ik_int), 2, 0); })
                .find("add_to_variables_list: bad storage class for file scope list"),
            std::string::npos);
  EXPECT_NE(StopReport([] { remove_from_variables_list(alloc_variable(1), 0); })
                .find("remove_from_variables_list: not found"),
            std::string::npos);
}

TEST_F(IlScopes, TemporariesGoInFrontOfDeclaredVariables) {
  variable_entry* declared = make_variable(cached_integer_type(ik_int), 2, block_depth);
  declared->header.name = "x";
  variable_entry* temporary = make_temp_variable(cached_integer_type(ik_int), false);
  // Made after x but placed at the head, so the list reads temporary, x.
  EXPECT_EQ(block->auto_variables, temporary);
  EXPECT_EQ(temporary->next, declared);
  // The hooks still report the block's depth; changing the region alone sends the next temporary
  // to the file scope, with storage 1.
  set_current_il_region(file_scope_region_number);
  variable_entry* file_temporary = make_temp_variable(cached_integer_type(ik_int), false);
  EXPECT_EQ(file_temporary->storage_kind, 1);
  EXPECT_EQ(il_header.file_scope->variables, file_temporary);
  // The file scope's list was empty, so its one entry is head and tail at once.
  EXPECT_EQ(stack.tails[0].variables, file_temporary);
}

// Each moved routine lands where the end of the list was when it was moved.
TEST_F(IlScopes, MovedRoutinesLandInTheOrderTheyWereMoved) {
  set_current_il_region(file_scope_region_number);
  routine_entry* f = named_routine("f", 30);
  routine_entry* g = named_routine("g", 10);
  routine_entry* h = named_routine("h", 20);
  routine_entry* k = named_routine("k", 40);
  // Builds the list f, g, h, k, each routine being appended at the tail.
  for (routine_entry* r : {f, g, h, k}) add_to_routines_list(r, 0);
  move_routine_to_end(k, 0);  // already last: nothing to do
  move_routine_to_end(g, 0);
  move_routine_to_end(f, 0);
  move_routine_to_end(g, 0);  // moved again in the same batch
  // Starting from f, g, h, k, moving g gives f, h, k, g, moving f gives h, k, g, f, and moving g
  // again gives h, k, f, g.
  process_routine_move_batch();
  // The order follows the moves and not the source positions, whose sequence here is 20, 40, 30,
  // 10.
  EXPECT_EQ(names(il_header.file_scope->routines), (std::vector<std::string>{"h", "k", "f", "g"}));
  EXPECT_EQ(stack.tails[0].routines, g);

  // Removing the last routine has to pull the tail back to its predecessor f; otherwise the tail
  // would name a routine no longer on the list.
  remove_from_routines_list(g, 0);
  EXPECT_EQ(stack.tails[0].routines, f);
  EXPECT_NE(StopReport([&] { remove_from_routines_list(g, 0); }).find("remove_from_routines_list: routine not found on list"),
            std::string::npos);
}

TEST_F(IlScopes, FunctionRecordsAndTheReleaseOfTheBody) {
  // The array type is made in file-scope memory so that it outlives the body and can still be
  // examined after the release.
  set_current_il_region(file_scope_region_number);
  type_entry* array = alloc_type(tk_array);
  set_current_il_region(body_region);
  // Eight raw bytes serve as the bound: the test compares only the pointer and never reads an
  // expression through it.
  auto bound = reinterpret_cast<expr_node*>(alloc_local_il(8));
  add_type_expr_assoc(bound, teak_array_bound, array, body);
  EXPECT_TRUE(array->array.array_flags & af_bound_expression_recorded);
  EXPECT_EQ(find_type_expr_assoc(array, teak_array_bound), bound);
  // The lookup goes by type and kind together, so the same array has no entry under another kind.
  EXPECT_EQ(find_type_expr_assoc(array, teak_typeof), nullptr);

  source_position position = null_source_position;
  make_vla_dimension(array, bound, 0, &position);
  EXPECT_EQ(find_vla_dimension(array)->size, bound);
  EXPECT_EQ(array->array.vla_scope, body);

  variable_entry* local_static = alloc_variable(1);
  constant_entry* value = alloc_constant(ck_integer);
  make_local_static_variable_init(local_static, block, 1, value, nullptr);
  uint8_t kind;
  void* initializer;
  // The initializer is found from the variable and its scope, and both results come back through
  // the pointers.
  get_variable_init(local_static, block, &kind, &initializer);
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(initializer, value);
  EXPECT_NE(StopReport([&] { make_local_static_variable_init(local_static, block, 3, value, nullptr); })
                .find("make_local_static_variable_init: bad init kind"),
            std::string::npos);

  type_language.vla_enabled = true;
  routine->storage_kind = 3;
  // The array stays while the function's records go, so its dimension mark must be cleared or it
  // would promise a record that is gone. The routine's region number returns to 0, its storage
  // kind goes from 3 to 0, and both region slots become null.
  release_function_il_region(body);
  EXPECT_FALSE(array->array.array_flags & af_vla_dimension_recorded);
  EXPECT_EQ(routine->body_region, 0);
  EXPECT_EQ(routine->storage_kind, 0);
  EXPECT_EQ(region_table[body_region], nullptr);
  EXPECT_EQ(il_header.region_scope[body_region], nullptr);
}

TEST_F(IlScopes, OrphanedEntriesAreListedOnce) {
  set_current_il_region(file_scope_region_number);
  type_entry* unnamed = alloc_type(tk_pointer);
  type_entry* named = alloc_type(tk_pointer);
  named->header.name = "P";
  // Of the three types offered, only the unnamed pointer is listed; the named pointer and the
  // struct are passed over.
  maybe_add_orphaned_file_scope_entry(unnamed, iek_type, nullptr);
  maybe_add_orphaned_file_scope_entry(named, iek_type, nullptr);
  maybe_add_orphaned_file_scope_entry(alloc_type(tk_struct), iek_type, nullptr);
  EXPECT_EQ(orphaned_entries[iek_type].head, unnamed);
  EXPECT_EQ(orphaned_entries[iek_type].tail, unnamed);
  // The return value is the tail as it was before the call. Adding the tail again therefore
  // returns the entry itself, and adding second returns unnamed.
  EXPECT_EQ(f_add_orphaned_file_scope_il_entry(unnamed, nullptr, iek_type), unnamed);  // already the tail
  type_entry* second = alloc_type(tk_pointer);
  EXPECT_EQ(f_add_orphaned_file_scope_il_entry(second, nullptr, iek_type), unnamed);
  EXPECT_EQ(il_entry_link(unnamed), second);

  set_current_il_region(body_region);
  // An entry in the function's region would vanish with the function while the list still pointed
  // at it, so it is refused.
  void* local = alloc_local_il(8);
  EXPECT_NE(StopReport([&] { f_add_orphaned_file_scope_il_entry(local, nullptr, iek_type); })
                .find("f_add_orphaned_file_scope_il_entry: IL entry not in file scope"),
            std::string::npos);
}

// A base record is reached through its class's scope lists, except that of a dependent class,
// which no walk of the file scope's classes visits: only that one waits on the orphan list.
TEST_F(IlScopes, OnlyADependentClassesBaseRecordIsOrphaned) {
  set_current_il_region(file_scope_region_number);
  type_entry* plain = alloc_type(tk_struct);
  type_entry* dependent = alloc_type(tk_struct);
  // This bit is the only difference between the two classes.
  dependent->class_type.class_flags[1] |= cf2_dependent;
  base_class_entry* of_plain = alloc_base_class();
  of_plain->base_class_type = plain;
  base_class_entry* of_dependent = alloc_base_class();
  of_dependent->base_class_type = dependent;
  // Offered first, so if it were listed it would show up as the head.
  maybe_add_orphaned_file_scope_entry(of_plain, iek_base_class, nullptr);
  maybe_add_orphaned_file_scope_entry(of_dependent, iek_base_class, nullptr);
  EXPECT_EQ(orphaned_entries[iek_base_class].head, of_dependent);
  EXPECT_EQ(orphaned_entries[iek_base_class].tail, of_dependent);
}

TEST_F(IlScopes, ScopeKinds) {
  EXPECT_EQ(body->assoc, routine);
  EXPECT_EQ(routine_scope(routine), body);
  EXPECT_EQ(block->depth, -1);
  // The kind 4 is refused, and so is a routine given to a block below, although a function body
  // takes one.
  EXPECT_NE(StopReport([&] { set_scope_kind(block, 4, nullptr); }).find("set_scope_kind: bad scope kind"),
            std::string::npos);
  EXPECT_NE(StopReport([&] { set_scope_kind(block, sk_block, routine); })
                .find("set_scope_kind: assoc_routine is non-NULL"),
            std::string::npos);
  set_current_il_region(file_scope_region_number);
  // new_il_region makes the region it creates current by itself, gives it the highest number so
  // far and records its scope under that number.
  il_scope* scope = new_il_region(function_body_scope_kind, 5, routine);
  EXPECT_EQ(curr_il_region, highest_region_number);
  EXPECT_EQ(il_header.region_scope[curr_il_region], scope);
}

}  // namespace
