// Conversion and cast checks at the STM8 sizes: qualification over several pointer levels, the
// memory attributes of pointed-to types, base class records of a diamond, pointers to members,
// the language modes that let integers and pointers mix, and the messages of casts.
#include "compiler_core/parser/tqf/error/console_hooks.h"
#include "compiler_core/parser/tqf/error/fe_messages.h"
#include "compiler_core/parser/tqf/types/conversion_checks.h"
#include "tests/compiler_core/parser/tqf/types/ClassHierarchy.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

namespace {

// Must differ from near_memory: the hook installed below compares attributes for equality, so
// equal values would make the memory tests meaningless.
constexpr uint32_t far_memory = 6;

// Every global table a test here may change is put into a known state by the constructor and put
// back or cleared by the destructor, so the tests do not depend on their order. The helpers build
// types in IL memory, which the base fixture has set up before this constructor runs.
class ConversionChecks : public TypeSystemFixture {
protected:
  // The copy is taken in the initializer list, before the body overwrites rule_active; taken
  // later, it would save the changed table.
  ConversionChecks() : savedConsoleHooks_(fe_console_hooks) {
    // Answers false for every rule number.
    fe_console_hooks.rule_active = [](int32_t) { return false; };
    // The target keeps near and far pointers apart.
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry* a, type_entry* b) {
      return memory_attribute_of(cumulative_type_qualifiers(a, false)) ==
             memory_attribute_of(cumulative_type_qualifiers(b, false));
    };
    // A hook set by one test, such as pointer_conversion_type, would otherwise still be installed
    // in the next.
    conversion_settings = {};
    conversion_hooks = {};
  }
  ~ConversionChecks() override {
    fe_console_hooks = savedConsoleHooks_;
    conversion_settings = {};
    conversion_hooks = {};
  }

  static type_entry* Char() { return cached_integer_type(ik_char); }
  static type_entry* Int() { return cached_integer_type(ik_int); }
  static type_entry* LongLong() { return cached_integer_type(ik_long_long); }
  // Qualifies exactly the type it is given: Ptr(Const(Char())) is const char*, while
  // Const(Ptr(Char())) is char* const.
  static type_entry* Const(type_entry* type) { return qualified_type(type, tq_const, 0); }
  // Starts from the empty set, so the result adds only the memory attribute and no const or
  // volatile.
  static type_entry* In(uint32_t memory, type_entry* type) {
    return qualified_type(type, with_memory_attribute(empty_qualifier_set, memory).qualifiers, 0);
  }
  static type_entry* Ptr(type_entry* type) { return make_pointer_type(type, true, false); }

  // Each call allocates a new record, so two calls with one name still give two classes. The size
  // is set by hand, because no layout runs for these records.
  static type_entry* Class(const char* name) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->class_type.supplement->members = type;  // it has a body
    type->size = 1;
    return type;
  }
private:
  fe_console_hook_table savedConsoleHooks_;
};

// pointer_conversion_is_valid takes the pointed-to types, one level below the pointers being
// converted, so Ptr(Char()) stands for char**. casts_away_constness at the end takes the pointer
// types themselves.
TEST_F(ConversionChecks, ConstMayBeAddedBelowALevelOnlyWhenEveryLevelAboveIsConst) {
  bool added = false;
  // char** to const char* const*: the pointed-to types char* and const char* const.
  EXPECT_TRUE(pointer_conversion_is_valid(Ptr(Char()), Const(Ptr(Const(Char()))), &added, false, nullptr, nullptr,
                                          nullptr));
  // The flag reports that the target gained a qualifier which the source lacks, here const on both
  // levels.
  EXPECT_TRUE(added);
  // char** to const char**: const is added below a level without const.
  EXPECT_FALSE(pointer_conversion_is_valid(Ptr(Char()), Ptr(Const(Char())), &added, false, nullptr, nullptr, nullptr));
  // Losing const is never valid.
  EXPECT_FALSE(pointer_conversion_is_valid(Const(Char()), Char(), &added, false, nullptr, nullptr, nullptr));
  // Source first, target second: const char* to char* drops const, and the reverse only adds it.
  EXPECT_TRUE(casts_away_constness(Ptr(Const(Char())), Ptr(Char()), nullptr));
  EXPECT_FALSE(casts_away_constness(Ptr(Char()), Ptr(Const(Char())), nullptr));
}

// The attribute sits on the char, not on the pointer, so it is the pointed-to types that have to
// agree.
TEST_F(ConversionChecks, PointersIntoMemoriesTheTargetKeepsApartDoNotConvert) {
  type_entry* far_char = In(far_memory, Char());
  type_entry* near_char = In(near_memory, Char());
  EXPECT_FALSE(pointer_conversion_is_valid(Ptr(far_char), Ptr(near_char), nullptr, false, nullptr, nullptr, nullptr));
  EXPECT_TRUE(pointer_conversion_is_valid(Ptr(near_char), Ptr(near_char), nullptr, false, nullptr, nullptr, nullptr));
  // The mismatch lies two levels down and is still found, so the comparison does not stop at the
  // first pointer level.
  EXPECT_FALSE(is_qualification_conversion(Ptr(Ptr(far_char)), Ptr(Ptr(near_char)), false, nullptr));

  // An implicit pointer conversion across memories is the target's decision.
  conversion_info summary;
  // The hook answers with the type to convert to; nullptr refuses the conversion.
  conversion_hooks.pointer_conversion_type = [](type_entry*, type_entry*, bool, int32_t*) -> type_entry* {
    return nullptr;
  };
  EXPECT_FALSE(impl_pointer_conversion(Ptr(far_char), false, false, nullptr, Ptr(near_char), false, false, 0, &summary));
  // Returning the target type accepts. The fixture's compatibility hook still calls the two
  // memories different, so this answer alone lets near to far through, and the summary records
  // that memories were crossed.
  conversion_hooks.pointer_conversion_type = [](type_entry*, type_entry* to, bool, int32_t*) { return to; };
  EXPECT_TRUE(impl_pointer_conversion(Ptr(near_char), false, false, nullptr, Ptr(far_char), false, false, 0, &summary));
  EXPECT_TRUE(summary.memory_conversion);
}

// No step is virtual, so D holds two separate A subobjects and has two records of A, told apart
// only by their paths. Mapping B1's record of A through D's record of B1 must give the record
// whose path is B1, A, and likewise for B2.
TEST_F(ConversionChecks, TheBaseOfADiamondIsMappedThroughTheBaseItCameFrom) {
  language_dialect = ld_cplusplus;
  type_entry* a = Class("A");
  type_entry* b1 = Class("B1");
  type_entry* b2 = Class("B2");
  type_entry* d = Class("D");
  base_class_entry* a_in_b1 = AddBase(b1, a, bcf_direct);
  base_class_entry* a_in_b2 = AddBase(b2, a, bcf_direct);
  base_class_entry* b1_in_d = AddBase(d, b1, bcf_direct);
  // The record of B1 in D has to exist first, since it is the first step of this path; AddBase
  // appends the new record itself as the last step.
  base_class_entry* a_via_b1 = AddBase(d, a, bcf_ambiguous, {b1_in_d});
  base_class_entry* b2_in_d = AddBase(d, b2, bcf_direct);
  base_class_entry* a_via_b2 = AddBase(d, a, bcf_ambiguous, {b2_in_d});
  EXPECT_EQ(corresponding_base_class_in(a_in_b1, b1_in_d), a_via_b1);
  EXPECT_EQ(corresponding_base_class_in(a_in_b2, b2_in_d), a_via_b2);
  EXPECT_EQ(corresponding_base_class(b1_in_d, d, nullptr), b1_in_d);
  // Both records of A match; the one appended first is returned, although it is flagged ambiguous.
  // A class is not found as its own base, nor a derived class as a base.
  EXPECT_EQ(find_base_class(d, a), a_via_b1);
  EXPECT_EQ(find_base_class(d, d), nullptr);
  EXPECT_EQ(find_base_class(a, d), nullptr);
  EXPECT_TRUE(is_base_class_of(a_via_b1, b1_in_d));
}

// A virtual base has one record however many ways lead to it, so V has a single record in D with
// two derivations. AddBase makes the one through B1; the one through B2 is built by hand and
// chained behind it.
TEST_F(ConversionChecks, AVirtualBaseIsReachedThroughItsPreferredDerivation) {
  language_dialect = ld_cplusplus;
  type_entry* v = Class("V");
  type_entry* b1 = Class("B1");
  type_entry* b2 = Class("B2");
  type_entry* d = Class("D");
  base_class_entry* b1_in_d = AddBase(d, b1, bcf_direct);
  base_class_entry* b2_in_d = AddBase(d, b2, bcf_direct);
  base_class_entry* v_in_d = AddBase(d, v, bcf_virtual, {b1_in_d});
  derivation* through_b1 = v_in_d->derivations;
  auto* through_b2 = static_cast<derivation*>(alloc_il(sizeof(derivation)));
  auto* b2_step = static_cast<derivation_path_node*>(alloc_il(sizeof(derivation_path_node)));
  auto* v_step = static_cast<derivation_path_node*>(alloc_il(sizeof(derivation_path_node)));
  *v_step = {nullptr, v_in_d};
  *b2_step = {v_step, b2_in_d};
  *through_b2 = {nullptr, b2_step, 0, 0};
  through_b1->next = through_b2;

  // Neither derivation carries drf_preferred yet, and the lookup stops with a report instead of
  // taking the first.
  EXPECT_NE(StopReport([&] { preferred_virtual_derivation_of(v_in_d); })
                .find("preferred_virtual_derivation_of: no preferred derivation"),
            std::string::npos);
  // The flag decides, not the order: the second derivation in the chain is now chosen. Its path is
  // b2_step, v_step, so its final node is v_step.
  through_b2->flags |= drf_preferred;
  EXPECT_EQ(preferred_virtual_derivation_of(v_in_d), through_b2);
  EXPECT_EQ(final_derivation_of_base(v_in_d), v_step);
  // B1 is a plain direct base: its only path has one node, which names the record itself, and no
  // preferred mark is needed.
  EXPECT_EQ(final_derivation_of_base(b1_in_d)->base, b1_in_d);
}

TEST_F(ConversionChecks, AnIntegerBecomesAPointerOnlyWhereTheDialectLetsThemMix) {
  struct Case {
    language_dialect_kind dialect;
    bool gnu_c;
    bool accepted;
  } cases[] = {{ld_ansi_c, false, false}, {ld_old_c, false, true}, {ld_ansi_c, true, true}};
  // ANSI C refuses int to int*, old C accepts it, and GNU mode makes ANSI C accept it too. The
  // caller passes the message number for the doubtful case and finds it in the summary when the
  // conversion is accepted.
  for (const Case& c : cases) {
    language_dialect = c.dialect;
    type_language.gnu_c_mode = c.gnu_c;
    conversion_info summary;
    bool accepted = standard_conversion_is_possible(Int(), false, false, nullptr, Ptr(Int()), false, false,
                                                    ec_incompatible_assignment_operands, &summary);
    EXPECT_EQ(accepted, c.accepted) << c.dialect << c.gnu_c;
    if (accepted) {
      EXPECT_EQ(summary.diagnostic, ec_incompatible_assignment_operands);
    }
  }
}

TEST_F(ConversionChecks, NarrowingA64BitIntegerWarnsImplicitlyAndWhenCast) {
  // Long long has 32 bits in the fixture; without widening it there would be no 64-bit source to
  // narrow.
  WidenLongLong();
  conversion_info summary;
  ASSERT_TRUE(standard_conversion_is_possible(LongLong(), false, false, nullptr, Int(), false, false, 0, &summary));
  // The caller passed 0 as message number, so this warning comes from the narrowing itself; the
  // conversion stays possible.
  EXPECT_EQ(summary.diagnostic, ec_impl_narrowing_64_bit_int);
  EXPECT_TRUE(summary.diagnostic_is_warning);
  bool reinterpret = false;
  cast_message message;
  ASSERT_TRUE(cast_conversion_possible(LongLong(), false, nullptr, Int(), &reinterpret, &message));
  EXPECT_EQ(message.number, ec_expl_narrowing_64_bit_int);
  EXPECT_FALSE(reinterpret);
}

TEST_F(ConversionChecks, APointerCastToAnIntegerWarnsBySize) {
  struct Case {
    language_dialect_kind dialect;
    uint8_t int_kind;
    bool possible;
    int32_t message;
  } cases[] = {
      {ld_ansi_c, ik_int, true, ec_pointer_conversion_to_same_size_int},
      {ld_ansi_c, ik_char, true, ec_pointer_conversion_loses_bits},
      {ld_cplusplus, ik_char, false, 0},
      {ld_cplusplus, ik_long, true, 0},
  };
  // Pointers take 2 bytes here: a 1-byte char loses bits, a 2-byte int is the same size, and a
  // 4-byte long holds the pointer without a message. C only warns about char, C++ refuses it. The
  // target type comes first in this call, the pointer second.
  for (const Case& c : cases) {
    language_dialect = c.dialect;
    cast_message message;
    EXPECT_EQ(reinterpret_cast_conversion_possible_full(cached_integer_type(c.int_kind), Ptr(Int()), &message),
              c.possible)
        << int(c.int_kind);
    // After a refusal the message is not compared, so the 0 in the refused row has no meaning.
    if (c.possible) {
      EXPECT_EQ(message.number, c.message) << int(c.int_kind);
    }
  }
  language_dialect = ld_ansi_c;
  bool reinterpret = false;
  cast_message message;
  // The general cast check takes the source first. It reaches the same warning and reports that
  // the cast is a reinterpretation.
  ASSERT_TRUE(cast_conversion_possible(Ptr(Int()), false, nullptr, Int(), &reinterpret, &message));
  EXPECT_TRUE(reinterpret);
  EXPECT_EQ(message.number, ec_pointer_conversion_to_same_size_int);
}

TEST_F(ConversionChecks, StaticCastDownwardsNeedsANonVirtualBaseAndKeepsConst) {
  language_dialect = ld_cplusplus;
  type_entry* v = Class("V");
  type_entry* d = Class("D");
  AddBase(d, v, bcf_virtual);
  type_entry* n = Class("N");
  type_entry* e = Class("E");
  AddBase(e, n, bcf_direct);
  // Target first, source second, so this asks for V* to D*, down from a virtual base. E* from N*
  // passes because N is a plain base, and fails once the source points to const N.
  EXPECT_FALSE(static_cast_conversion_possible(Ptr(d), Ptr(v)));
  EXPECT_TRUE(static_cast_conversion_possible(Ptr(e), Ptr(n)));
  EXPECT_FALSE(static_cast_conversion_possible(Ptr(e), Ptr(Const(n))));
  // Upwards is the implicit conversion.
  EXPECT_TRUE(static_cast_conversion_possible(Ptr(n), Ptr(e)));
}

TEST_F(ConversionChecks, APointerToMemberOfABaseConvertsToOneOfTheDerivedClass) {
  language_dialect = ld_cplusplus;
  type_entry* b = Class("B");
  type_entry* d = Class("D");
  base_class_entry* b_in_d = AddBase(d, b, bcf_direct);
  conversion_info summary;
  // Pointers to members convert against the class order: each member of B is also one of D, but a
  // member of D need not exist in B. The summary names D's record of B, and derived_to_base is set
  // although the conversion runs from B to D.
  EXPECT_TRUE(compare_types_for_conversion(make_pointer_to_member_type(Int(), b), false, nullptr,
                                           make_pointer_to_member_type(Int(), d), false, &summary));
  EXPECT_EQ(summary.base_class, b_in_d);
  EXPECT_TRUE(summary.derived_to_base);
  EXPECT_FALSE(compare_types_for_conversion(make_pointer_to_member_type(Int(), d), false, nullptr,
                                            make_pointer_to_member_type(Int(), b), false, &summary));
}

}  // namespace
