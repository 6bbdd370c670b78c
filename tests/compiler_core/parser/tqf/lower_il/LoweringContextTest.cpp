// Lowering contexts: what a pushed context inherits, where its temporaries go when it is
// popped, detached contexts, lifetimes, the cleanup point and the return memo list.
#include "compiler_core/parser/tqf/lower_il/lowering_context.h"
#include "compiler_core/parser/tqf/exprutil/temporaries.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

namespace {

// Contexts form a stack headed by curr_context: a push links the new context to the previous one
// and fills in what the caller left null, and a pop restores the earlier state and hands
// temporaries on. The tests push contexts held in local variables, watch curr_context and
// curr_object_lifetime change, and provoke the stops for unbalanced or misplaced use. Pushes and
// pops must pair up, because the globals point straight at those local objects.
class LoweringContexts : public LoweringFixture {
protected:
  static il_scope* BlockScope() { return alloc_il_scope(sk_block, 2, nullptr); }
  static object_lifetime* Lifetime(uint8_t kind) {
    // The lifetimes come from a static pool, so they outlive the test and can be requested inside
    // lambdas without captures. The ninth call reuses and clears the first slot, so at most eight
    // may be in use at once.
    static object_lifetime lifetimes[8];
    static int next = 0;
    object_lifetime* lifetime = &lifetimes[next++ % 8];
    *lifetime = {};
    lifetime->kind = kind;
    return lifetime;
  }
};

TEST_F(LoweringContexts, AContextInheritsScopeAndLifetimeButOwnsOnlyWhatItIsGiven) {
  object_lifetime* outer_lifetime = Lifetime(olk_block);
  lowering_context outer{}, inner{}, owner{};
  push_lowering_context(&outer, il_header.file_scope, outer_lifetime);
  EXPECT_TRUE(outer.owns_lifetime);
  EXPECT_EQ(curr_object_lifetime, outer_lifetime);

  // Null for both arguments means inherit: the scope and lifetime come from outer, but ownership
  // does not, so the pop of inner has no lifetime to restore.
  push_lowering_context(&inner, nullptr, nullptr);
  EXPECT_EQ(inner.scope, il_header.file_scope);
  EXPECT_EQ(inner.lifetime, outer_lifetime);
  EXPECT_FALSE(inner.owns_lifetime);
  pop_lowering_context();

  object_lifetime* own = Lifetime(olk_block);
  push_lowering_context(&owner, nullptr, own);
  EXPECT_EQ(curr_object_lifetime, own);
  pop_lowering_context();
  EXPECT_EQ(curr_object_lifetime, outer_lifetime);  // restored at the pop of the owner
  // The search returns the context that owns the lifetime, here the outer one.
  EXPECT_EQ(context_for_lifetime(outer_lifetime), &outer);
  pop_lowering_context();
  EXPECT_EQ(curr_context, nullptr);
}

TEST_F(LoweringContexts, TemporariesPassToTheParentOfTheSameScopeAndMayNotLeaveTheirScope) {
  lowering_context outer{}, inner{};
  push_lowering_context(&outer, il_header.file_scope, nullptr);
  // The inner context inherits the file scope, so its temporary is still valid in the parent and
  // moves to the parent's list at the pop.
  push_lowering_context(&inner, nullptr, nullptr);
  variable_entry* temporary = get_temp(Int());
  pop_lowering_context();
  ASSERT_NE(outer.temporaries, nullptr);
  EXPECT_EQ(outer.temporaries->variable, temporary);

  // A block scope differs from the parent's scope, so a temporary still listed at the pop has no
  // place to go and compilation stops.
  EXPECT_NE(StopReport([] {
              lowering_context block{};
              push_lowering_context(&block, BlockScope(), nullptr);
              get_temp(Int());
              pop_lowering_context();
            }).find("pop_lowering_context: temporaries left in a scope being left"),
            std::string::npos);
}

TEST_F(LoweringContexts, ADetachedContextHasNoPreviousOneAndGivesTheSavedOneBack) {
  lowering_context outer{}, detached{};
  push_lowering_context(&outer, il_header.file_scope, nullptr);
  lowering_context* saved = nullptr;
  push_detached_lowering_context(&detached, nullptr, nullptr, &saved);
  EXPECT_EQ(saved, &outer);
  // Detaching cuts the link to the outer context but not the inheritance: the scope was still
  // taken from the context that was current at the push.
  EXPECT_EQ(detached.previous, nullptr);
  EXPECT_EQ(detached.scope, il_header.file_scope);
  // With no previous link to follow, the pop depends on the caller passing back the pointer saved
  // at the push.
  pop_detached_lowering_context(saved);
  EXPECT_EQ(curr_context, &outer);

  // The ordinary push gives this context a previous one, which the detached pop refuses.
  EXPECT_NE(StopReport([] {
              lowering_context nested{};
              push_lowering_context(&nested, nullptr, nullptr);
              pop_detached_lowering_context(nullptr);
            }).find("pop_detached_lowering_context: context is not detached"),
            std::string::npos);
}

TEST_F(LoweringContexts, ALifetimeNoContextOwnsStops) {
  lowering_context context{};
  push_lowering_context(&context, il_header.file_scope, nullptr);
  // The context was pushed without a lifetime, so the search for this fresh one runs out of
  // contexts.
  EXPECT_NE(StopReport([] { context_for_lifetime(Lifetime(olk_block)); }).find("context_for_lifetime: lifetime not found"),
            std::string::npos);
}

TEST_F(LoweringContexts, ABlockPutsTheTemporariesAsideUntilItEnds) {
  lowering_context context{};
  push_lowering_context(&context, il_header.file_scope, nullptr);
  get_temp(Int());
  temp_use_node* outer_list = context.temporaries;
  push_block_temporaries(Block());
  // The block starts with an empty list, which keeps temporaries of the surrounding code from
  // being mixed with its own.
  EXPECT_EQ(context.temporaries, nullptr);
  pop_block_temporaries();
  EXPECT_EQ(context.temporaries, outer_list);

  // The temporary made inside the block is still listed when the block ends, and restoring the
  // outer list over it would lose it.
  EXPECT_NE(StopReport([] {
              push_block_temporaries(Block());
              get_temp(Long());
              pop_block_temporaries();
            }).find("pop_block_temporaries: temporaries left in the block"),
            std::string::npos);
}

// The cleanup point is the destruction entry in effect where the innermost lifetime that has
// one started; a conditional destruction whose state variable is not made yet is passed over.
TEST_F(LoweringContexts, TheCleanupPointIsTheEntryInEffectWhereTheInnermostLifetimeStarted) {
  EXPECT_EQ(current_cleanup_point(nullptr), nullptr);  // no lowering context
  object_lifetime* outer = Lifetime(olk_block);
  object_lifetime* inner = Lifetime(olk_block);
  inner->parent = outer;
  dynamic_init* outer_start = alloc_dynamic_init(dik_zero);
  dynamic_init* conditional = alloc_dynamic_init(dik_zero);
  dynamic_init* after_conditional = alloc_dynamic_init(dik_zero);
  conditional->flags[0] |= tif_conditional;
  // The link through next gives the search an entry to move on to when the conditional one does
  // not count yet.
  conditional->next = after_conditional;
  outer->start_point = outer_start;
  lowering_context base{}, context{};
  push_lowering_context(&base, il_header.file_scope, outer);
  EXPECT_EQ(base.cleanup_point, nullptr);  // the outermost context has none
  push_lowering_context(&context, nullptr, inner);
  // The inner lifetime has no start point yet, so the search goes on to its parent and finds
  // outer_start.
  EXPECT_EQ(context.cleanup_point, outer_start);  // the inner lifetime started with none
  EXPECT_EQ(current_cleanup_point(conditional), conditional);  // an override wins

  inner->start_point = conditional;
  // The conditional entry has no lowering record and therefore no state variable, so the search
  // takes the entry after it.
  EXPECT_EQ(current_cleanup_point(nullptr), after_conditional);
  destructible_entity_descr described{};
  described.state_variable = Variable("state");
  conditional->lowering_record = &described;
  // Once the record names a state variable the conditional entry counts, and the same query
  // returns it without any change to the list.
  EXPECT_EQ(current_cleanup_point(nullptr), conditional);
  // The point kept in the context is a stored copy: it was outer_start from the push and takes the
  // new answer only through this call.
  update_cleanup_point();
  EXPECT_EQ(context.cleanup_point, conditional);
  pop_lowering_context();
  pop_lowering_context();
}

TEST_F(LoweringContexts, TheReturnMemoListTakesOnlyReturnsAndReusesItsNodes) {
  statement_entry* first = alloc_statement(stmk_return);
  add_to_return_memo_list(first);
  return_memo_node* node = return_memo_list;
  clear_return_memo_list();
  EXPECT_EQ(return_memo_list, nullptr);
  add_to_return_memo_list(alloc_statement(stmk_return));
  // Clearing the list keeps its node for reuse, so the next return gets the same node. A pointer
  // to a node must therefore not be held across a clear.
  EXPECT_EQ(return_memo_list, node);
  EXPECT_NE(StopReport([] { add_to_return_memo_list(ExprStatement("x")); }).find("add_to_return_memo_list: bad stmt"),
            std::string::npos);
}

}  // namespace
