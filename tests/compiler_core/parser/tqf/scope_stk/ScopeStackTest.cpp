// The scope stack: growth, the IL region and IL scope each kind of scope takes, the indexes of
// the innermost scopes restored at pop, and the end of a function body's region.
#include "compiler_core/parser/tqf/scope_stk/scope_stack.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/error/error.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il_walk/needed_marking.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "tests/compiler_core/parser/tqf/scope_stk/ScopeTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using testing::HasSubstr;

// Drives pushes and pops through the real scope stack and compares its global state before, during
// and after each pop. A test first calls Start, which leaves the file scope at depth 0, so the
// first scope it opens is entry 1. Popping a function body does the most work: it closes the IL
// region, settles whether the routine is needed, and then releases, lowers or keeps the body
// according to flags set while the entry was still open. Start also selects a parse-only run, so a
// test that wants lowering must clear skip_back_end afterwards. Internal errors surface as
// exceptions that StopText turns into console text.
class ScopeStack : public ScopeFixture {};

// The file scope already fills entry 0, so 29 more pushes fill the first 30 entries without
// growing. The next push goes to depth 30 and raises the capacity to 60.
TEST_F(ScopeStack, TheArrayGrowsByThirtyEntriesAndKeepsThemWhenItMoves) {
  Start(ld_ansi_c);
  EXPECT_EQ(scope_stack_capacity, 30);
  // Scope numbers are copied out because growing may move the array. Entries are reached by index
  // through scope_stack again after each push, never through a pointer kept from before.
  std::vector<int32_t> numbers = {scope_stack[0].number};
  for (int i = 1; i < 30; ++i) {
    push_scope_of_kind(sk_block, -1, nullptr, nullptr);
    numbers.push_back(scope_stack[scope_depth].number);
  }
  EXPECT_EQ(scope_depth, 29);
  EXPECT_EQ(scope_stack_capacity, 30);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(scope_stack_capacity, 60);
  // Entries 0 to 29 must carry the same numbers after the move, and the new entry 30 must name
  // depth 29 as its parent.
  for (int32_t depth = 0; depth < 30; ++depth) EXPECT_EQ(scope_stack[depth].number, numbers[size_t(depth)]);
  EXPECT_EQ(scope_stack[30].parent_depth, 29);
  EXPECT_EQ(scope_stack[0].kind, sk_file);
}

// The file scope is popped first so that no entry is open when the array goes. Release clears both
// the pointer and the capacity, and this is what lets the next push start again at 30 entries.
TEST_F(ScopeStack, TheReleasedArrayIsAllocatedAfreshByTheNextPush) {
  Start(ld_ansi_c);
  pop_scope();
  release_scope_stack_array();
  EXPECT_EQ(scope_stack, nullptr);
  EXPECT_EQ(scope_stack_capacity, 0);
  push_file_scope(false);
  EXPECT_EQ(scope_stack_capacity, 30);
  EXPECT_EQ(scope_stack[0].kind, sk_file);
}

// A condition shares the region of the function around it. Pushed straight onto the file scope it
// would inherit the file scope's region, which the push refuses with an internal error.
TEST_F(ScopeStack, AConditionScopeMayNotOpenInTheFileScopeRegion) {
  Start(ld_cplusplus);
  EXPECT_THAT(StopText([] { push_scope_of_kind(sk_condition, -1, nullptr, nullptr); }),
              HasSubstr("push_scope_full: bad region number for condition"));
}

// Only the function body gets a new region. The condition and the block inside it report the same
// region number, and curr_il_region stays on it until the body itself is popped.
TEST_F(ScopeStack, AFunctionBodyOwnsARegionThatItsBlocksAndConditionsShare) {
  Start(ld_cplusplus);
  routine_entry* routine = OpenFunction("f");
  int32_t region = scope_stack[scope_depth].region;
  EXPECT_NE(region, file_scope_region_number);
  EXPECT_EQ(curr_il_region, region);
  EXPECT_EQ(function_scope_depth, 1);
  il_scope* body = curr_function_il_scope;
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->kind, sk_function_body);
  EXPECT_EQ(body->parent, il_header.file_scope);
  // The block is pushed inside this condition, not beside it, so the stack is file 0, body 1,
  // condition 2, block 3. Two pops bring it back to the body.
  il_scope* condition = push_scope_of_kind(sk_condition, -1, nullptr, nullptr);
  EXPECT_EQ(scope_stack[scope_depth].region, region);
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(scope_stack[scope_depth].region, region);
  pop_scope();
  pop_scope();
  EXPECT_EQ(curr_il_region, region);
  // Popping the body closes the region; the function's entries stay for its completion.
  pop_scope();
  // With the body gone, the indexes fall back to the file scope: its region is current again, and
  // -1 and null mean that no function is open.
  EXPECT_EQ(curr_il_region, file_scope_region_number);
  EXPECT_EQ(function_scope_depth, -1);
  EXPECT_EQ(curr_function_il_scope, nullptr);
  EXPECT_TRUE(body->complete);
  // In contrast to a body whose IL is released, this routine keeps its region number, so the body
  // can still be reached through it.
  EXPECT_EQ(routine->body_region, region);
  // The IL scopes outlive their stack entries: the body still lists the condition as nested and
  // the condition still points to its parent. The body's depth becomes -1, since it no longer has
  // a place on the stack.
  EXPECT_EQ(body->nested_scopes, condition);
  EXPECT_EQ(condition->parent, body);
  EXPECT_EQ(body->depth, -1);
}

// Lifetimes form a chain beside the scope stack: file, then body, then block. Each pop has to make
// the enclosing lifetime current again, and this is checked after each kind of scope.
TEST_F(ScopeStack, CplusplusScopesOpenAndCloseTheirObjectLifetimes) {
  Start(ld_cplusplus);
  object_lifetime* file_lifetime = scope_stack[0].lifetime;
  ASSERT_NE(file_lifetime, nullptr);
  EXPECT_EQ(file_lifetime->kind, olk_global_static);
  EXPECT_EQ(file_lifetime->entity, il_header.file_scope);
  EXPECT_EQ(curr_object_lifetime, file_lifetime);

  OpenFunction("f");
  il_scope* body = curr_function_il_scope;
  object_lifetime* body_lifetime = curr_object_lifetime;
  EXPECT_EQ(body_lifetime->kind, olk_block);
  EXPECT_EQ(body_lifetime->entity, body);
  EXPECT_EQ(body_lifetime->parent, file_lifetime);

  // A block's lifetime nests in the body's and ends with it.
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  object_lifetime* block_lifetime = curr_object_lifetime;
  EXPECT_EQ(block_lifetime->parent, body_lifetime);
  // The lifetime and the stack entry must name the same IL scope for the block.
  EXPECT_EQ(block_lifetime->entity, scope_stack[scope_depth].il_scope_value);
  // A prototype inside the block sees only the file scope's lifetime.
  push_scope_of_kind(sk_prototype, -1, nullptr, nullptr);
  // The prototype skips the body's and the block's lifetimes while it is open, yet its pop must
  // bring back the block's lifetime rather than the file's.
  EXPECT_EQ(curr_object_lifetime, file_lifetime);
  pop_scope();
  EXPECT_EQ(curr_object_lifetime, block_lifetime);
  pop_scope();
  EXPECT_EQ(curr_object_lifetime, body_lifetime);

  // A lifetime made by the caller becomes the block's own.
  object_lifetime* given = push_object_lifetime(0, nullptr, olk_block_after_label);
  push_block_scope_with_lifetime(given);
  EXPECT_EQ(scope_stack[scope_depth].lifetime, given);
  EXPECT_EQ(curr_object_lifetime, given);
  pop_scope();

  pop_scope();
  EXPECT_EQ(curr_object_lifetime, file_lifetime);
  // Two blocks and a prototype were popped as well, but the branch checks ran once, for the
  // function body alone.
  EXPECT_EQ(BranchChecksFinished(), std::vector<il_scope*>{body});
}

// A pop compares the current lifetime with the one its entry holds. Making the file's lifetime
// current while a block is on top breaks that pairing, so the pop stops before it can unwind the
// wrong lifetime.
TEST_F(ScopeStack, PoppingWithAnotherLifetimeCurrentIsAnInternalError) {
  Start(ld_cplusplus);
  OpenFunction("f");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  curr_object_lifetime = scope_stack[0].lifetime;
  EXPECT_NE(StopText([] { pop_scope(); }).find("pop_scope: unexpected curr_object_lifetime for function or block scope"),
            std::string::npos);
}

// The same sequence in C leaves both the current lifetime and the entry's lifetime null. No branch
// checks run at the body's pop either, so code that reads a lifetime must allow for null in C.
TEST_F(ScopeStack, CScopesHaveNoObjectLifetimes) {
  Start(ld_ansi_c);
  OpenFunction("f");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(curr_object_lifetime, nullptr);
  EXPECT_EQ(scope_stack[scope_depth].lifetime, nullptr);
  pop_scope();
  pop_scope();
  EXPECT_TRUE(BranchChecksFinished().empty());
}

// The release flag must be set on the open entry, because the pop reads it there. A body_region of
// 0 afterwards means the routine has no body region left.
TEST_F(ScopeStack, AFunctionWhoseIlIsToBeReleasedGivesItsRegionBack) {
  Start(ld_ansi_c);
  routine_entry* routine = OpenFunction("f");
  ASSERT_NE(routine->body_region, 0);
  scope_stack[scope_depth].flags[5] |= sf5_release_il_when_popped;
  pop_scope();
  EXPECT_EQ(routine->body_region, 0);
}

// A C struct declared in a body lists its members' pragmas at file scope; released with the
// body, those entries must leave the list, and only those.
TEST_F(ScopeStack, AReleasedBodyTakesItsEntitiesPragmasOffTheFileScopesList) {
  Start(ld_ansi_c);
  routine_entry* routine = OpenFunction("f");
  pragma_entry* local = alloc_pragma(16, routine);
  local->entry = alloc_local_il(16);
  local->entry_kind = iek_field;
  ASSERT_FALSE(in_file_scope_memory(local->entry));
  pragma_entry* outer = alloc_pragma(16, routine);
  outer->entry = routine;
  outer->entry_kind = iek_routine;
  pragma_entry* unbound = alloc_pragma(16, routine);
  pragma_entry* second_local = alloc_pragma(16, routine);
  second_local->entry = alloc_local_il(8);
  second_local->entry_kind = iek_field;
  il_header.file_scope->pragmas = local;
  local->next = outer;
  outer->next = unbound;
  unbound->next = second_local;
  scope_stack[scope_depth].flags[5] |= sf5_release_il_when_popped;
  pop_scope();
  EXPECT_EQ(il_header.file_scope->pragmas, outer);
  EXPECT_EQ(outer->next, unbound);
  EXPECT_EQ(unbound->next, nullptr);
}

// Until the front end's start-up installs the lowering, closing a body that needs it stops.
TEST_F(ScopeStack, WithoutTheLoweringInstalledAFunctionThatNeedsItStops) {
  Start(ld_ansi_c);
  OpenFunction("f");
  skip_back_end = false;
  EXPECT_THAT(StopText([] { pop_scope(); }), HasSubstr("lower_routine_body_region: hook not installed"));
}

// The list is a static because the hook is a plain function pointer: a lambda assigned to it can't
// capture, so it needs something reachable without a capture.
std::vector<int32_t>& LoweredRegions() {
  static std::vector<int32_t> regions;
  return regions;
}

// Replaces the lowering with a recorder, so tests can see which regions reach it. The base fixture
// is built first, so its hook that forbids omitting definitions is overridden here. The base
// destructor restores the adapter hooks, which leaves only the lowering pointer to put back.
class ScopeStackLowering : public ScopeFixture {
protected:
  ScopeStackLowering() : savedLowering_(lower_routine_body_region) {
    LoweredRegions().clear();
    lower_routine_body_region = [](int32_t region) { LoweredRegions().push_back(region); };
    // The target lets every routine go without a definition unless it says otherwise.
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return true; };
  }
  ~ScopeStackLowering() override { lower_routine_body_region = savedLowering_; }

private:
  void (*savedLowering_)(int32_t);
};

// The first case is the baseline, and each of the others changes one condition that alone must
// stop the lowering. The body is completed in all four.
TEST_F(ScopeStackLowering, ABodyIsLoweredAtItsPopOnlyWhenItsIlIsKeptForTheBackEnd) {
  struct Case {
    const char* name;
    bool parse_only;
    bool released;
    bool template_definition;
    bool lowered;
  } cases[] = {
      {"kept for the back end", false, false, false, true},
      {"parse-only run", true, false, false, false},
      {"IL released at the pop", false, true, false, false},
      {"inside a template definition", false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoweredRegions().clear();
    Start(ld_cplusplus);
    routine_entry* routine = OpenFunction("f");
    // The region is read before the pop, because a released body sets body_region to 0.
    int32_t region = routine->body_region;
    il_scope* body = curr_function_il_scope;
    // This has to follow Start, which sets skip_back_end to true for each new unit.
    skip_back_end = c.parse_only;
    if (c.released) scope_stack[scope_depth].flags[5] |= sf5_release_il_when_popped;
    if (c.template_definition) scope_stack[scope_depth].flags[2] |= sf2_template_definition_context;
    pop_scope();
    EXPECT_TRUE(body->complete);
    EXPECT_EQ(LoweredRegions(), c.lowered ? std::vector<int32_t>{region} : std::vector<int32_t>{});
  }
}

// A closed body's routine is needed when it must be emitted: an external one always, an inline
// definition that leaves the external one to another unit, a C++ inline routine (which every
// unit that uses it defines), or a static one whose address nothing takes, only when the target
// keeps it.
TEST_F(ScopeStackLowering, AClosedBodysRoutineIsNeededWhenItMustBeEmitted) {
  struct Case {
    const char* name;
    language_dialect_kind dialect;
    uint8_t storage;
    uint8_t flags0;
    uint8_t flags1;
    uint8_t flags2;
    bool target_keeps;
    bool needed;
  } cases[] = {
      {"external", ld_ansi_c, stk_external, 0, 0, 0, false, true},
      {"inline definition only", ld_ansi_c, stk_external, rf0_inline, rf1_inline_definition_only, 0, false, false},
      {"inline with its external definition", ld_ansi_c, stk_external, rf0_inline, 0, 0, false, true},
      {"static, address not taken", ld_ansi_c, stk_static, 0, 0, 0, false, false},
      {"static, address taken", ld_ansi_c, stk_static, 0, 0, rf2_address_taken, false, true},
      {"static the target keeps", ld_ansi_c, stk_static, 0, 0, 0, true, true},
      {"C++ external", ld_cplusplus, stk_external, 0, 0, 0, false, true},
      {"C++ inline", ld_cplusplus, stk_external, rf0_inline, 0, 0, false, false},
      {"C++ inline the target keeps", ld_cplusplus, stk_external, rf0_inline, 0, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(c.dialect);
    // Static for the same reason as the list of regions: the hook below can't capture the case. It
    // is assigned anew in each round, since a static initializer would run only once.
    static bool keeps;
    keeps = c.target_keeps;
    // The hook answers whether a definition may be left out, the opposite of the table's column.
    // With target_keeps false it returns true, and a plain external C routine must be needed even
    // then.
    fe_adapter_hooks.routine_definition_may_be_omitted = [](routine_entry*) { return !keeps; };
    routine_entry* routine = OpenFunction("f");
    // Storage and flags are filled in after the body opens but before the pop, which is when the
    // decision is made. Static with its address not taken gives "not needed" while the target may
    // omit it, and "needed" once target_keeps is true.
    routine->storage_kind = c.storage;
    routine->flags[0] |= c.flags0;
    routine->flags[1] |= c.flags1;
    routine->flags[2] |= c.flags2;
    pop_scope();
    // The body counts as processed in all cases, including those where the routine is not needed.
    EXPECT_TRUE(routine->flags[2] & rf2_body_processed);
    EXPECT_EQ(bool(routine->header.flags_a & scfa_needed), c.needed);
  }
}

// With the real lowering installed, the closed body's region reaches the driver, which treats
// its scope as a routine's and lowers the empty body.
TEST_F(ScopeStackLowering, TheInstalledLoweringTakesTheClosedBodyAsARoutine) {
  Start(ld_cplusplus);
  // The recorder never looks at the routine, but the real driver does, so the routine is given a
  // routine type before its body is lowered.
  OpenFunction("f")->type = alloc_type(tk_routine);
  il_scope* body = curr_function_il_scope;
  skip_back_end = false;
  lower_routine_body_region = lower_il_region;
  // Earlier errors in this process would turn the lowering off.
  int savedErrors = front_end_error_count;
  // Both this count and the saved value belong to the whole process, so the count is put back
  // after the pop for later tests.
  front_end_error_count = 0;
  pop_scope();
  EXPECT_TRUE(is_lowered(body));
  front_end_error_count = savedErrors;
}

// At an ordinary pop, a template definition context keeps the body from being lowered. Completing
// the body directly with these arguments lowers it although the same flag is set.
TEST_F(ScopeStackLowering, ACompletionLeftForLaterLowersEvenInATemplateDefinition) {
  Start(ld_cplusplus);
  routine_entry* routine = OpenFunction("f");
  il_scope* body = curr_function_il_scope;
  skip_back_end = false;
  scope_stack[scope_depth].flags[2] |= sf2_template_definition_context;
  function_completion(body, false, true);
  EXPECT_EQ(LoweredRegions(), std::vector<int32_t>{routine->body_region});
  // Completion happens once per scope: the first call marks the body, and a second one stops
  // instead of lowering the region twice.
  EXPECT_THAT(StopText([body] { function_completion(body, false, true); }),
              HasSubstr("function_completion: scope already completed"));
}

// Both classes are pushed at the same depth inside the function, so the closure flag on the type
// makes the difference. A closure is marked as a special context and leaves
// deferred_access_scope_depth alone, while an ordinary class moves it to its own depth.
TEST_F(ScopeStack, AClosureClassScopeIsASpecialContextThatKeepsTheDeferredAccessScope) {
  Start(ld_cplusplus);
  OpenFunction("f");
  int32_t outside = deferred_access_scope_depth;
  push_scope_of_kind(sk_class, -1, Closure({})->value.type, nullptr);
  EXPECT_TRUE(scope_stack[scope_depth].flags[1] & sf1_special_context);
  EXPECT_EQ(deferred_access_scope_depth, outside);
  pop_scope();
  push_scope_of_kind(sk_class, -1, DeclareClass("L", At(2, 10))->value.type, nullptr);
  EXPECT_FALSE(scope_stack[scope_depth].flags[1] & sf1_special_context);
  EXPECT_EQ(deferred_access_scope_depth, scope_depth);
  pop_scope();
}

// With the file at depth 0, the function at 1 and the block at 2, decl_scope_depth follows each
// push and steps back 2, 1, 0 on the pops. The C structure sits at depth 1 while decl_scope_depth
// stays 0.
TEST_F(ScopeStack, PopsRestoreTheInnermostScopesOfEachKind) {
  Start(ld_ansi_c);
  type_entry* structure = alloc_type(tk_struct);
  push_scope_of_kind(sk_class, -1, structure, nullptr);
  // In C a structure's members are declared in the enclosing scope.
  EXPECT_EQ(decl_scope_depth, 0);
  pop_scope();
  OpenFunction("f");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  EXPECT_EQ(decl_scope_depth, 2);
  EXPECT_EQ(scope_stack[2].function_scope_depth_here, 1);
  pop_scope();
  EXPECT_EQ(decl_scope_depth, 1);
  pop_scope();
  EXPECT_EQ(decl_scope_depth, 0);
  EXPECT_EQ(scope_depth, 0);
}

// Inside the local class, function_scope_depth is -1 although the function is still open below it.
// Code that asks whether it is in a function must therefore look at in_local_context too. The pop
// has to restore all three values.
TEST_F(ScopeStack, InCPlusPlusAClassScopeIsDeclarativeAndNotInsideTheFunction) {
  Start(ld_cplusplus);
  OpenFunction("f");
  symbol_entry* local_class = DeclareClass("L", At(2, 10));
  il_scope* scope = push_scope_of_kind(sk_class, -1, local_class->value.type, nullptr);
  EXPECT_EQ(decl_scope_depth, 2);
  EXPECT_EQ(function_scope_depth, -1);
  EXPECT_EQ(in_local_context, 1);
  EXPECT_EQ(class_scope_count, 1);
  EXPECT_EQ(local_class->word2.class_info->class_scope_number, scope->entity_number);
  // The entry uses the class's own pointers block, so names entered in this scope are kept with
  // the class and outlive the stack entry.
  EXPECT_EQ(scope_stack[scope_depth].pointers_block, &local_class->word2.class_info->pointers);
  pop_scope();
  EXPECT_EQ(function_scope_depth, 1);
  EXPECT_EQ(in_local_context, 0);
  EXPECT_EQ(class_scope_count, 0);
}

// The stack is file 0, body 1, block 2, block 3, with "l" declared at depth 2. The empty block on
// top shows that the search goes outwards instead of taking the innermost scope.
TEST_F(ScopeStack, TheDeclaringScopeOfASymbolIsFoundByItsScopeNumber) {
  Start(ld_cplusplus);
  symbol_entry* global = Declare(sk_variable, "g", At(1, 5));
  OpenFunction("f");
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  symbol_entry* local = Declare(sk_variable, "l", At(3, 9));
  push_scope_of_kind(sk_block, -1, nullptr, nullptr);
  bool in_local = false;
  EXPECT_EQ(find_declaring_scope(global, &in_local), 0);
  EXPECT_FALSE(in_local);
  EXPECT_EQ(find_declaring_scope(local, &in_local), 2);
  EXPECT_TRUE(in_local);
  // This symbol was made but never entered in a scope, so no open entry matches its scope number
  // and the result is -1.
  symbol_entry* loose = make_symbol(sk_variable, Name("z"), At(1, 1));
  EXPECT_EQ(find_declaring_scope(loose, &in_local), -1);
}

// No new entry is pushed: the linkage is rewritten in the top entry's flags byte, so the old byte
// has to be saved elsewhere.
TEST_F(ScopeStack, ALinkageSpecificationChangesTheTopEntryUntilItEnds) {
  Start(ld_cplusplus);
  uint8_t before = scope_stack[0].flags[4];
  EXPECT_EQ((before & sf4_language_linkage) >> 4, linkage_cplusplus);
  push_linkage(linkage_c);
  EXPECT_EQ((scope_stack[0].flags[4] & sf4_language_linkage) >> 4, linkage_c);
  EXPECT_TRUE(scope_stack[0].flags[4] & sf4_in_linkage_block);
  pop_linkage();
  // The whole byte is compared, so both the linkage field and the in-block bit must return to
  // their earlier state.
  EXPECT_EQ(scope_stack[0].flags[4], before);
  EXPECT_THAT(StopText([] { pop_linkage(); }), HasSubstr("pop_linkage: empty linkage stack"));
}

// Depth -1 means an empty stack. This pop also marks the file scope's pointers block and the
// symbol table as closed, which popping an inner scope would be too early for.
TEST_F(ScopeStack, TheFileScopeIsClosedWhenItIsPopped) {
  Start(ld_ansi_c);
  pop_scope();
  EXPECT_EQ(scope_depth, -1);
  EXPECT_EQ(decl_scope_depth, -1);
  EXPECT_TRUE(file_scope_pointers_block.closed & 1);
  EXPECT_TRUE(symbol_table_closed);
}

}  // namespace
