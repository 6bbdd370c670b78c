// Object lifetimes pushed and popped as scopes, labels and expressions would: lifetimes
// without destructions dropped with their children handed up, destructions lists with the
// start points of child lifetimes, and the refusals of the binding rules.
#include "compiler_core/parser/tqf/il/object_lifetimes.h"
#include "compiler_core/parser/tqf/il/il_region.h"
#include "compiler_core/parser/tqf/il/il_scopes.h"
#include "compiler_core/parser/tqf/il_alloc/il_header.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

namespace {

class ObjectLifetimes : public TypeSystemFixture {
protected:
  ObjectLifetimes() {
    curr_object_lifetime = nullptr;
    lifetime_settings = {};
    file = push_object_lifetime(iek_scope, il_header.file_scope, olk_global_static);
  }
  ~ObjectLifetimes() override { curr_object_lifetime = nullptr; }

  static il_scope* Block() { return alloc_il_scope(sk_block, -1, nullptr); }
  // A destruction: the initialization of a variable whose type has a destructor.
  static dynamic_init* Destructible(uint8_t flags0 = 0) {
    dynamic_init* init = alloc_dynamic_init(dik_expression);
    init->variable = alloc_variable(2);
    init->variable->flags[3] |= 0x01;
    init->flags[0] = flags0;
    return init;
  }

  object_lifetime* file;
};

TEST_F(ObjectLifetimes, ABlockWithoutDestructionsIsDroppedAndHandsItsChildrenUp) {
  object_lifetime* outer = push_object_lifetime(iek_scope, Block(), olk_block);
  dynamic_init* before = Destructible();
  add_to_destructions_list(before, outer);
  il_scope* inner_scope = Block();
  object_lifetime* inner = push_object_lifetime(iek_scope, inner_scope, olk_block);
  EXPECT_EQ(inner->start_point, before);
  try_record* try_block = static_cast<try_record*>(alloc_statement(stmk_try)->part_a);
  object_lifetime* guarded = push_object_lifetime(iek_try_block, try_block, olk_try_block);
  EXPECT_EQ(pop_object_lifetime(), 1);  // a try block always keeps its lifetime
  EXPECT_EQ(try_block->lifetime, guarded);
  EXPECT_EQ(pop_object_lifetime(), 0);
  EXPECT_EQ(inner_scope->lifetime, nullptr);
  EXPECT_EQ(guarded->parent, outer);
  EXPECT_EQ(guarded->start_point, before);
  EXPECT_EQ(curr_object_lifetime, outer);
  EXPECT_EQ(pop_object_lifetime(), 1);
}

TEST_F(ObjectLifetimes, NothingIsPushedOnAnExpressionTemporary) {
  expr_node* node = alloc_expr_node(enk_object_lifetime);
  push_object_lifetime(iek_expr_node, node, olk_expr_temporary);
  EXPECT_NE(StopReport([] { push_object_lifetime(iek_scope, Block(), olk_block); })
                .find("pushing on top of olk_expr_temporary not allowed"),
            std::string::npos);
  EXPECT_NE(StopReport([] { push_object_lifetime(iek_scope, Block(), olk_function_static); })
                .find("olk_function_static not allowed"),
            std::string::npos);
}

TEST_F(ObjectLifetimes, ALabelKeepsItsLifetimeOnlyWhenTheBlockDestroysAcrossIt) {
  lifetime_settings.labels_see_enclosing_destructions = true;
  for (bool destructible : {true, false}) {
    object_lifetime* block = push_object_lifetime(iek_scope, Block(), olk_block);
    if (destructible) add_to_destructions_list(Destructible(dif0_destruction_wanted), block);
    push_object_lifetime(iek_statement, alloc_statement(stmk_label), olk_block_after_label);
    EXPECT_TRUE(block->flags & olf_has_block_after_label_child);
    EXPECT_EQ(pop_object_lifetime(), destructible ? 1 : 0);
    EXPECT_EQ(bool(block->flags & olf_has_block_after_label_child), destructible);
    EXPECT_EQ(pop_object_lifetime(), destructible ? 1 : 0);
  }
}

TEST_F(ObjectLifetimes, DestructionsAddedAtTheEndBecomeStartPoints) {
  object_lifetime* block = push_object_lifetime(iek_scope, Block(), olk_block);
  object_lifetime* child = push_object_lifetime(iek_block, alloc_statement(stmk_block)->part_b, olk_block);
  EXPECT_EQ(child->start_point, nullptr);
  dynamic_init* first = Destructible();
  add_to_end_of_destructions_list(first, block);
  EXPECT_EQ(child->start_point, first);
  dynamic_init* second = Destructible();
  add_to_end_of_destructions_list(second, block);
  EXPECT_EQ(child->start_point, first);
  EXPECT_EQ(first->destruction_link, second);

  remove_from_destruction_list(first);
  EXPECT_EQ(block->destructions, second);
  EXPECT_EQ(child->start_point, second);
  EXPECT_EQ(first->destructions_lifetime, nullptr);
  EXPECT_NE(StopReport([&] { add_to_destructions_list(second, block); }).find("already on a destructions list"),
            std::string::npos);
}

TEST_F(ObjectLifetimes, ADestructionStaysInTheMemoryOfItsLifetime) {
  object_lifetime* block = push_object_lifetime(iek_scope, Block(), olk_block);
  set_current_il_region(new_region_number());
  dynamic_init* local = Destructible();
  EXPECT_NE(StopReport([&] { add_to_destructions_list(local, block); })
                .find("add_to_destructions_list: object lifetime and dynamic init in different memory regions"),
            std::string::npos);
}

TEST_F(ObjectLifetimes, BindingFollowsTheLifetimeKind) {
  struct Case {
    uint8_t kind;
    uint8_t entity_kind;
    const char* fault;
  } cases[] = {
      {olk_global_static, iek_scope, "bad entity or scope kind for olk_global_static"},
      {olk_block, iek_statement, "bad entity kind for olk_block"},
      {olk_block_after_label, iek_block, "bad entity kind for olk_block_after_label"},
      {olk_expr_temporary, iek_scope, "bad entity kind for olk_expr_temporary"},
      {olk_try_block, iek_scope, "bad entity kind for olk_try_block"},
      {9, iek_scope, "bad object lifetime kind"},
  };
  for (const Case& c : cases) {
    object_lifetime lifetime = {};
    lifetime.kind = c.kind;
    void* entity = c.entity_kind == iek_scope ? static_cast<void*>(Block()) : alloc_statement(stmk_block)->part_b;
    EXPECT_NE(StopReport([&] { bind_object_lifetime(&lifetime, c.entity_kind, entity); }).find(c.fault),
              std::string::npos)
        << c.fault;
  }
}

TEST_F(ObjectLifetimes, ALifetimeNodeWrapsItsExpressionAndCanBeCancelled) {
  push_object_lifetime(iek_scope, Block(), olk_block);
  expr_node* value = alloc_expr_node(enk_variable);
  value->type = cached_integer_type(ik_int);
  value->flags |= enf_lvalue;
  object_lifetime* temporaries = push_object_lifetime(iek_expr_node, nullptr, olk_expr_temporary);
  expr_node* node = make_lifetime_node(value, temporaries);
  EXPECT_EQ(node->lifetime.lifetime, temporaries);
  EXPECT_EQ(node->type, value->type);
  EXPECT_TRUE(node->flags & enf_lvalue);
  dynamic_init* init = Destructible();
  add_to_destructions_list(init, temporaries);
  EXPECT_FALSE(cancel_expr_lifetimes(node));
  EXPECT_EQ(node->lifetime.lifetime, nullptr);
  EXPECT_EQ(temporaries->parent, nullptr);
}

}  // namespace
