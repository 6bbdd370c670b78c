// Special member and allocation functions: default constructors, copy constructors, the
// suppressed destructor, copy assignment operators chosen by the qualifiers of the source, usual
// deallocation functions and the global operator new of every memory of the target.
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/scope_stk/scope_wrapup.h"
#include "compiler_core/parser/tqf/symbol_tbl/overload_sets.h"
#include "compiler_core/parser/tqf/symbol_tbl/special_members.h"
#include "compiler_core/parser/tqf/types/adapter_hooks.h"
#include "tests/compiler_core/parser/tqf/symbol_tbl/SymbolTableFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;

constexpr uint8_t far_memory = 6;

class SpecialMembers : public SymbolTableFixture {
protected:
  SpecialMembers() : savedHooks_(special_member_hooks) {
    Start(ld_cplusplus);
    RecordTypeTexts();
    special_member_hooks = {};
    special_member_hooks.record_reference = [](routine_entry*, const source_position*, bool) {};
    special_member_hooks.default_data_memory = [] { return uint8_t(near_memory); };
    special_member_hooks.size_type_of_memory = [](uint8_t) { return cached_integer_type(ik_unsigned_int); };
    special_member_hooks.pointer_to_void_in = [](uint8_t memory) {
      qualifier_set in_memory = with_memory_attribute(empty_qualifier_set, memory);
      return make_pointer_type(qualified_type(cached_void_type(), in_memory.qualifiers, 0), false, false);
    };
    class_ = alloc_type(tk_struct);
    class_->header.name = "X";
    symbol_entry* symbol = make_symbol(sk_class_or_struct, Name("X"), null_source_position);
    symbol->value.type = class_;
    class_->header.symbol = symbol;
  }
  ~SpecialMembers() override { special_member_hooks = savedHooks_; }

  class_symbol_supplement* Info() { return class_->header.symbol->word2.class_info; }

  // A member function of X with the parameter types, added to `*slot` (one symbol or a set).
  symbol_entry* AddMember(symbol_entry** slot, uint8_t special_kind, std::initializer_list<type_entry*> params,
                          bool defaulted = false) {
    type_entry* type = alloc_type(tk_routine);
    type->routine.return_type = cached_void_type();
    type->routine.supplement->member_class_type = class_;
    type->routine.supplement->routine_flags |= rf_prototyped;
    param_type_entry** link = &type->routine.supplement->param_types;
    for (type_entry* param : params) {
      *link = alloc_param_type(param);
      if (defaulted) (*link)->default_arg = alloc_expr_node(enk_constant);
      link = &(*link)->next;
    }
    routine_entry* routine = alloc_routine();
    routine->type = type;
    routine->special_kind = special_kind;
    routine->header.flags_b |= 0x02;
    symbol_entry* symbol = make_symbol(sk_member_function, Name("m"), null_source_position);
    symbol->value.routine = routine;
    symbol->flags_a |= sfa_class_member;
    symbol->parent = class_;
    routine->header.symbol = symbol;
    if (!*slot) {
      *slot = symbol;
    } else if ((*slot)->kind == sk_overloaded_function) {
      symbol->next = (*slot)->value.first_overload;
      (*slot)->value.first_overload = symbol;
    } else {
      symbol_entry* set = make_symbol(sk_overloaded_function, Name("m"), null_source_position);
      set->flags_a |= sfa_class_member;
      symbol->next = *slot;
      set->value.first_overload = symbol;
      *slot = set;
    }
    return symbol;
  }
  type_entry* Ref(type_entry* type) { return make_lvalue_reference_type(type); }

  type_entry* class_ = nullptr;

private:
  special_member_hook_table savedHooks_;
};

TEST_F(SpecialMembers, TwoDefaultConstructorsAreAmbiguousAndNoneIsAnErrorWhenOneIsNeeded) {
  AddMember(&Info()->constructor, rsk_constructor, {});
  AddMember(&Info()->constructor, rsk_constructor, {Int()}, true);
  source_position at = At(3, 4);
  EXPECT_EQ(default_constructor_for(class_, &at, nullptr), nullptr);
  Info()->constructor = nullptr;
  Info()->flags2 |= csf_generate_default_constructor;
  special_member_hooks.declare_implicit_default_constructor = [](type_entry*) -> routine_entry* { return nullptr; };
  EXPECT_EQ(default_constructor_for(class_, &at, nullptr), nullptr);
  bool error = false;
  EXPECT_EQ(default_constructor_for(class_, &at, &error), nullptr);
  EXPECT_TRUE(error);
  EXPECT_THAT(Composed(), ElementsAre("class %t has more than one default constructor",
                                      "no default constructor exists for class %t"));
}

TEST_F(SpecialMembers, CopyConstructorErrorsFollowTheSelection) {
  struct Case {
    bool ambiguous;
    uint32_t qualifiers;
    const char* text;
  } cases[] = {{true, 0, "copy constructor for class %t is ambiguous"},
               {false, tq_const, "class %t has no copy constructor to copy a const object"},
               {false, tq_volatile, "class %t has no suitable copy constructor"}};
  static bool ambiguous_selection = false;
  special_member_hooks.select_copy_constructor = [](type_entry*, qualifier_set, bool* ambiguous,
                                                    bool*) -> routine_entry* {
    *ambiguous = ambiguous_selection;
    return nullptr;
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    ambiguous_selection = c.ambiguous;
    EXPECT_EQ(copy_constructor_or_error(class_, {c.qualifiers, 0}, &class_->header.symbol->position, nullptr, false),
              nullptr);
    expected.push_back(c.text);
  }
  EXPECT_EQ(Composed(), expected);
}

TEST_F(SpecialMembers, ANeededSuppressedDestructorIsReportedFromVersion1400) {
  class_->class_type.class_flags[3] |= cf4_suppressed_destructor_needed;
  special_member_settings.microsoft_version = 1310;
  EXPECT_EQ(destructor_for(class_, &class_->header.symbol->position, nullptr), nullptr);
  EXPECT_THAT(Composed(), ElementsAre());
  special_member_settings.microsoft_version = 1400;
  destructor_for(class_, &class_->header.symbol->position, nullptr);
  EXPECT_THAT(Composed(), ElementsAre("the suppressed destructor for %t is needed"));
  special_member_settings.microsoft_version = 1400;
}

TEST_F(SpecialMembers, CopyAssignmentIsChosenByTheQualifiersOfTheSource) {
  class_->class_type.class_flags[3] |= cf4_ignores_memory_attributes;
  symbol_entry* plain = AddMember(&Info()->assignment_operator, rsk_operator, {Ref(class_)});
  symbol_entry* from_const = AddMember(&Info()->assignment_operator, rsk_operator, {Ref(Const(class_))});
  special_member_hooks.is_copy_assignment_operator = [](routine_entry* routine, type_entry*, bool* by_reference,
                                                        qualifier_set* referenced, bool* names_base) {
    type_entry* param = routine->type->routine.supplement->param_types->type;
    *by_reference = true;
    *referenced = cumulative_type_qualifiers(param->pointer.pointed_to_type, false);
    *names_base = false;
    return true;
  };
  // The qualifiers of the objects assigned from, as their (settled) types have them.
  qualifier_set const_object = cumulative_type_qualifiers(Ref(Const(class_))->pointer.pointed_to_type, false);
  qualifier_set plain_object = cumulative_type_qualifiers(Ref(class_)->pointer.pointed_to_type, false);
  bool ambiguous = false;
  bool by_value = false;
  EXPECT_EQ(select_copy_assignment_operator(class_, const_object, near_memory, &ambiguous, &by_value), from_const);
  EXPECT_FALSE(ambiguous);
  EXPECT_EQ(select_copy_assignment_operator(class_, plain_object, near_memory, &ambiguous, &by_value), plain);
  EXPECT_FALSE(ambiguous);
}

TEST_F(SpecialMembers, AnOperatorTakingABaseIsChosenOnlyInTheSecondPass) {
  class_->class_type.class_flags[3] |= cf4_ignores_memory_attributes;
  symbol_entry* from_base = AddMember(&Info()->assignment_operator, rsk_operator, {Ref(Int())});
  special_member_hooks.is_copy_assignment_operator = [](routine_entry*, type_entry*, bool* by_reference,
                                                        qualifier_set* referenced, bool* names_base) {
    *by_reference = true;
    *referenced = {tq_const, 0};
    *names_base = true;
    return true;
  };
  bool ambiguous = false;
  bool by_value = false;
  EXPECT_EQ(select_copy_assignment_operator(class_, empty_qualifier_set, near_memory, &ambiguous, &by_value), from_base);
}

TEST_F(SpecialMembers, TheOneParameterOperatorDeleteIsTheUsualOne) {
  symbol_entry* deletes = nullptr;
  AddMember(&deletes, rsk_operator, {pointer_to_void_in_memory(near_memory), cached_integer_type(ik_unsigned_int)});
  symbol_entry* one = AddMember(&deletes, rsk_operator, {pointer_to_void_in_memory(near_memory)});
  bool ambiguous = false;
  EXPECT_EQ(select_usual_deallocation_function(deletes, near_memory, &ambiguous), one);

  symbol_entry* sized_only = nullptr;
  symbol_entry* sized = AddMember(&sized_only, rsk_operator,
                                  {pointer_to_void_in_memory(near_memory), cached_integer_type(ik_unsigned_int)});
  EXPECT_EQ(select_usual_deallocation_function(sized_only, near_memory, &ambiguous), sized);
  AddMember(&sized_only, rsk_operator, {pointer_to_void_in_memory(near_memory), cached_integer_type(ik_unsigned_int)});
  EXPECT_EQ(select_usual_deallocation_function(sized_only, near_memory, &ambiguous), nullptr);
  EXPECT_TRUE(ambiguous);
}

TEST_F(SpecialMembers, GlobalOperatorNewIsPredeclaredOnceForEveryMemory) {
  special_member_hooks.memory_attributes = [] {
    static const uint8_t memories[] = {near_memory, far_memory, 255};
    return memories;
  };
  // The target checks each as it checks the unit's declarations.
  static std::vector<routine_entry*> checked;
  checked.clear();
  const auto saved_check = fe_adapter_hooks.check_routine_declaration;
  fe_adapter_hooks.check_routine_declaration = [](routine_entry* routine) {
    checked.push_back(routine);
    return true;
  };
  predeclare_global_new_delete(aok_new);
  fe_adapter_hooks.check_routine_declaration = saved_check;
  std::vector<symbol_entry*> chain = ActiveChain("operator new");
  ASSERT_EQ(chain.size(), 1u);
  ASSERT_EQ(chain[0]->kind, sk_overloaded_function);
  std::vector<uint8_t> memories;
  for (symbol_entry* member = chain[0]->value.first_overload; member; member = member->next) {
    memories.push_back(member->value.routine->operator_byte);
    EXPECT_THAT(checked, testing::Contains(member->value.routine));
    EXPECT_TRUE(member->value.routine->flags[3] & routine_compiler_declared);
    // Being predeclared is no use: the end-of-scope checks must not see it referenced or defined.
    EXPECT_FALSE(routine_use_marks(member->value.routine) & (rum_referenced | rum_defined | rum_inline));
  }
  EXPECT_THAT(memories, ElementsAre(far_memory, near_memory));
  EXPECT_THAT(StopText([] { global_operator_new_or_delete_symbol(5, near_memory); }),
              testing::HasSubstr("global_operator_new_or_delete_symbol: bad opname kind"));
}

}  // namespace
