// Questions answered from the open scopes: pointers blocks of IL scopes, marked entities
// around the current point, and symbols local to an open block.
#include "compiler_core/parser/tqf/scope_stk/scope_queries.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ScopeQueries : public ScopeFixture {};

TEST_F(ScopeQueries, AnOpenScopeFindsItsBlockAndAClosedOneNone) {
  Start(ld_ansi_c);
  EXPECT_EQ(get_pointers_block_for_scope(il_header.file_scope), &file_scope_pointers_block);
  OpenFunction("f");
  il_scope* body = curr_function_il_scope;
  EXPECT_EQ(get_pointers_block_for_scope(body), pointers_block_of(scope_stack[scope_depth]));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  il_scope* block = ensure_il_scope_at_depth(scope_depth);
  EXPECT_EQ(get_pointers_block_for_scope(block), pointers_block_of(scope_stack[scope_depth]));
  pop_scope();
  EXPECT_EQ(get_pointers_block_for_scope(block), nullptr);

  il_scope* stranger = alloc_il_scope(sk_file, new_entity_number(), nullptr);
  EXPECT_NE(StopText([&] { get_pointers_block_for_scope(stranger); }).find("file scope not found"),
            std::string::npos);
}

TEST_F(ScopeQueries, ASymbolIsLocalOnlyWhileItsBlockIsOpen) {
  Start(ld_ansi_c);
  RecordTexts();  // the unused names are reported as their block closes
  symbol_entry* global = DeclareVariable("g", At(1, 5));
  OpenFunction("f");
  symbol_entry* in_body = DeclareVariable("b", At(2, 5));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  symbol_entry* in_block = DeclareVariable("x", At(3, 9));
  EXPECT_TRUE(symbol_is_local_to_open_block(in_block));
  EXPECT_TRUE(symbol_is_local_to_open_block(in_body));
  EXPECT_FALSE(symbol_is_local_to_open_block(global));
  in_block->flags_b |= sfb_on_extern_chain;  // a block-scope extern names a unit-level entity
  EXPECT_FALSE(symbol_is_local_to_open_block(in_block));
  in_block->flags_b &= uint8_t(~sfb_on_extern_chain);
  pop_scope();
  EXPECT_FALSE(symbol_is_local_to_open_block(in_block));

  // An overload set counts when one member is more than a projection of a namespace member.
  symbol_entry* set = DeclareVariable("s", At(4, 5));
  set->kind = sk_overloaded_function;
  set->value.first_overload = make_symbol(sk_namespace_projection, Name("s"), At(4, 5));
  EXPECT_FALSE(symbol_set_is_local_to_open_block(set));
  set->value.first_overload->next = make_symbol(sk_routine, Name("s"), At(4, 5));
  EXPECT_TRUE(symbol_set_is_local_to_open_block(set));
}

TEST_F(ScopeQueries, AMarkedRoutineOrClassAroundThePointIsSeenUpToTheNamespace) {
  Start(ld_ansi_c);
  routine_entry* routine = OpenFunction("f");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_FALSE(scope_chain_has_marked_entity());
  routine->header.flags_a |= 0x08;
  EXPECT_TRUE(scope_chain_has_marked_entity());
  pop_scope();
  pop_scope();
  EXPECT_FALSE(scope_chain_has_marked_entity());
}

}  // namespace
