// Type identity and compatibility under their flag words, composite types, overloads told
// apart, exception specifications, and the sizes and promotions that depend on the target
// (STM8: int and short of 16 bits).
#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf/error/diagnostics.h"
#include "compiler_core/parser/tqf/error/pending_services.h"
#include "compiler_core/parser/tqf/il/expr_nodes.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/symbol_tbl/symbols.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "compiler_core/parser/tqf/types/type_promotions.h"
#include "compiler_core/parser/tqf/types/type_sizes.h"
#include "tests/compiler_core/parser/tqf/types/TypeSystemFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>

namespace {

// Adds captured console output and a switchable memory comparison to the type system. Tests look
// for message ids in printed_ through Printed, and read the report of a stop through Stop, which
// redirects the console for that one call.
class TypeIdentity : public TypeSystemFixture {
protected:
  TypeIdentity() {
    install_type_identity_answers();
    // Reads memories_meet at each call, so a test can change the answer without installing another
    // hook. The flag is static because the lambda captures nothing, and is therefore reset for
    // each test.
    fe_adapter_hooks.memory_attributes_compatible = [](type_entry* a, type_entry* b) {
      return memory_attribute_of(cumulative_type_qualifiers(a, false)) ==
                 memory_attribute_of(cumulative_type_qualifiers(b, false)) ||
             memories_meet;
    };
    memories_meet = false;
    diag_pre_init();
    diag_init_for_compilation();
    // From here on, messages go to printed_, where Printed can search them.
    MsConsole::Instance().SetStandardHandlerStream(printed_);
    MsConsole::Instance().SetErrorLimit(0);
  }
  // The console must let go of printed_ here: the member is destroyed after this body, and the
  // console would keep a reference to a dead stream.
  ~TypeIdentity() override {
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    type_language.gnu_c_mode = false;
  }

  static type_entry* Int(uint8_t kind = ik_int) { return cached_integer_type(kind); }
  // Each call makes a new enumeration, so two calls with one kind give distinct enumerations over
  // the same integer kind.
  static type_entry* Enum(uint8_t kind) {
    type_entry* type = alloc_type(tk_integer);
    type->integer.int_kind = kind;
    type->integer.int_flags = if_enum;
    set_type_size(type);
    return type;
  }
  // An unprototyped routine differs only in lacking rf_prototyped: an empty list with prototyped
  // true means no parameters, with false it says nothing about them.
  static type_entry* Routine(type_entry* result, bool prototyped, std::initializer_list<type_entry*> params) {
    type_entry* routine = alloc_type(tk_routine);
    routine->routine.return_type = result;
    // link points at the field to fill next, so parameters keep their order and an empty list
    // needs no special case.
    param_type_entry** link = &routine->routine.supplement->param_types;
    for (type_entry* param : params) {
      *link = alloc_param_type(param);
      link = &(*link)->next;
    }
    if (prototyped) routine->routine.supplement->routine_flags |= rf_prototyped;
    return routine;
  }
  // Leaves af_bound_given unset, unlike array_of; the composite tests rely on that difference.
  static type_entry* Unbounded(type_entry* element) {
    type_entry* array = alloc_type(tk_array);
    array->array.element_type = element;
    set_type_size(array);
    return array;
  }
  // array_of only records the bound. The size is computed here, which is also where a too large
  // array prints its message.
  static type_entry* Bounded(type_entry* element, uint64_t count) {
    type_entry* array = array_of(element, count);
    set_type_size(array);
    return array;
  }
  // The report of a stop, which the console prints on its standard stream.
  std::string Stop(const std::function<void()>& action) {
    // The stream is switched back to printed_ after the action, so later Printed checks keep
    // working and do not see the stop's report.
    MsConsole::Instance().SetStandardHandlerStream(std::cerr);
    std::string report = StopReport(action);
    MsConsole::Instance().SetStandardHandlerStream(printed_);
    return report;
  }
  bool Printed(const char* id) const { return printed_.str().find(id) != std::string::npos; }

  static inline bool memories_meet = false;
  std::ostringstream printed_;
};

TEST_F(TypeIdentity, TopLevelQualifiersAndTypedefNames) {
  type_entry* const_int = qualified_type(Int(), tq_const, 0);
  EXPECT_FALSE(f_identical_types(const_int, Int(), 0));
  EXPECT_TRUE(f_identical_types(const_int, Int(), itf_ignore_top_qualifiers));
  type_entry* a = typedef_of(Int(), "A");
  type_entry* b = typedef_of(Int(), "B");
  EXPECT_TRUE(f_identical_types(a, b, 0));
  // With itf_same_typedefs the names count: A and B differ, while two separately allocated
  // typedefs named A are the same.
  EXPECT_FALSE(f_identical_types(a, b, itf_same_typedefs));
  EXPECT_TRUE(f_identical_types(a, typedef_of(Int(), "A"), itf_same_typedefs));
  EXPECT_FALSE(f_identical_types(Int(), Int(ik_unsigned_int), 0));
  // Compatibility has its own flag word, so tcf_ and itf_ constants are not interchangeable even
  // where they ask for the same thing.
  EXPECT_FALSE(types_are_compatible(const_int, Int(), 0));
  EXPECT_TRUE(types_are_compatible(const_int, Int(), tcf_ignore_top_qualifiers));
}

// In C an enumeration is compatible with its own integer kind, yet two enumerations of one kind
// are not compatible with each other, so compatibility is not transitive. Identity keeps
// enumeration and integer apart even in C, and tcf_distinct_enums makes compatibility do so too.
TEST_F(TypeIdentity, EnumerationsMeetTheirIntegerKindOnlyInC) {
  type_entry* flags = Enum(ik_unsigned_int);
  EXPECT_TRUE(types_are_compatible(flags, Int(ik_unsigned_int), 0));
  EXPECT_FALSE(types_are_compatible(flags, Enum(ik_unsigned_int), 0));
  EXPECT_FALSE(types_are_compatible(flags, Int(ik_unsigned_int), tcf_distinct_enums));
  EXPECT_FALSE(f_identical_types(flags, Int(ik_unsigned_int), 0));
  language_dialect = ld_cplusplus;
  EXPECT_FALSE(types_are_compatible(flags, Int(ik_unsigned_int), 0));
}

// A compilation keeps correspondence on from its start; only the pass that matches two units'
// entities maps types to canonical ones, so comparisons inside one unit never ask for them.
TEST_F(TypeIdentity, CanonicalTypesAreAskedForOnlyWhileTwoUnitsAreCompared) {
  // Correspondence alone must change nothing: equal bounds in separate records still match, 3
  // against 4 still differs, and arrays nested in parameter lists are compared the same way.
  cross_unit_correspondence_active = true;
  type_entry* three = Bounded(Int(), 3);
  type_entry* also_three = Bounded(Int(), 3);
  EXPECT_TRUE(f_identical_types(three, also_three, 0));
  EXPECT_TRUE(types_are_compatible(three, also_three, 0));
  EXPECT_FALSE(f_identical_types(three, Bounded(Int(), 4), 0));
  EXPECT_TRUE(types_are_compatible(Routine(Int(), true, {three}), Routine(Int(), true, {also_three}), 0));
  // With this second switch on, the comparison asks for the canonical type and stops, as nothing
  // here provides it. The stop's text, which names the service, is the evidence that it was asked
  // for.
  translation_units_being_compared = true;
  std::string identity = Stop([&] { f_identical_types(three, also_three, 0); });
  std::string compatibility = Stop([&] { types_are_compatible(three, also_three, 0); });
  // Both switches are global, so they are cleared before the results are judged.
  translation_units_being_compared = false;
  cross_unit_correspondence_active = false;
  EXPECT_NE(identity.find("canonical_type_of_corresponding_entity"), std::string::npos) << identity;
  EXPECT_NE(compatibility.find("canonical_type_of_corresponding_entity"), std::string::npos) << compatibility;
}

// Declarations matched across C++ units compare `__typeof__` and `decltype` by what they were
// written with; inside one unit, or in C, only the types decide.
TEST_F(TypeIdentity, TypeofTypesAcrossUnitsCorrespondByTheirOperands) {
  // The two variables have nothing but their identity to tell them apart; the types built from
  // them all refer to plain int.
  variable_entry* x = alloc_variable(0);
  variable_entry* y = alloc_variable(0);
  // Builds a typeref to int that keeps its operand in the first supplement word, with form
  // choosing `__typeof__` or `decltype`. Each call makes a new operand node, so two types of x can
  // correspond only if the operands are compared by content, not by node address.
  auto of = [](variable_entry* variable, uint8_t form) {
    expr_node* operand = alloc_expr_node(enk_variable);
    operand->variable = variable;
    operand->type = cached_integer_type(ik_int);
    type_entry* type = alloc_type(tk_typeref);
    type->typeref.referenced_type = operand->type;
    type->typeref.typeref_flags |= form;
    type->typeref.supplement->words[0] = operand;
    return type;
  };
  type_entry* of_x = of(x, trf_typeof);
  struct Case {
    type_entry* other;
    bool corresponds;
  };
  // In C++ only the same form over the same variable corresponds: y is another operand, decltype
  // another form, and a plain int has no operand at all.
  const Case cases[] = {
      {of(x, trf_typeof), true},
      {of(y, trf_typeof), false},
      {of(x, trf_decltype), false},
      {Int(), false},
  };
  for (const bool cplusplus : {true, false}) {
    language_dialect = cplusplus ? ld_cplusplus : ld_ansi_c;
    cross_unit_correspondence_active = true;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << cplusplus << " " << &c - cases);
      // In C every row is expected to match, since all four types are int underneath.
      bool expected = c.corresponds || !cplusplus;
      // Without the flag the operands are ignored in both languages.
      EXPECT_TRUE(f_identical_types(of_x, c.other, 0));
      EXPECT_EQ(bool(f_identical_types(of_x, c.other, itf_compare_typeof_expressions)), expected);
      EXPECT_EQ(bool(types_are_compatible(of_x, c.other, tcf_compare_typeof_expressions)), expected);
      // Comparing array bounds as C does compares typeof operands too.
      EXPECT_EQ(bool(types_are_compatible(c.other, of_x, tcf_unbounded_arrays)), expected);
    }
    cross_unit_correspondence_active = false;
    // Outside correspondence the flag has no effect: x and y match even in C++.
    EXPECT_TRUE(f_identical_types(of_x, of(y, trf_typeof), itf_compare_typeof_expressions));
  }
  language_dialect = ld_ansi_c;
}

TEST_F(TypeIdentity, PointersInDifferentMemoriesMeetOnlyWhenTheAdapterSaysSo) {
  type_entry* near_int = qualified_type(Int(), with_memory_attribute(empty_qualifier_set, near_memory).qualifiers, 0);
  // An attribute other than near_memory, so the fixture's hook keeps the two apart until
  // memories_meet is set.
  type_entry* far_int = qualified_type(Int(), with_memory_attribute(empty_qualifier_set, 7).qualifiers, 0);
  type_entry* near_pointer = make_pointer_type(near_int, false, false);
  type_entry* far_pointer = make_pointer_type(far_int, false, false);
  // tcf_ignore_top_qualifiers covers the pointers' own qualifiers only; the memories of the
  // pointed-to types still count.
  EXPECT_FALSE(types_are_compatible(near_pointer, far_pointer, tcf_ignore_top_qualifiers));
  memories_meet = true;
  EXPECT_FALSE(types_are_compatible(near_pointer, far_pointer, 0));  // the pointed-to qualifiers still differ
  EXPECT_TRUE(types_are_compatible(near_pointer, make_pointer_type(near_int, false, false), 0));
}

// A call without a prototype passes promoted arguments, so an int parameter agrees with the
// old-style routine and a char parameter, which would arrive as int, does not.
// tcf_no_default_promotion lifts that condition. The return types must match in any case.
TEST_F(TypeIdentity, UnprototypedRoutinesMeetPrototypesWhoseParametersSurvivePromotion) {
  type_entry* old_style = Routine(Int(), false, {});
  EXPECT_TRUE(types_are_compatible(old_style, Routine(Int(), true, {Int()}), 0));
  EXPECT_FALSE(types_are_compatible(old_style, Routine(Int(), true, {Int(ik_char)}), 0));
  EXPECT_TRUE(types_are_compatible(old_style, Routine(Int(), true, {Int(ik_char)}), tcf_no_default_promotion));
  EXPECT_FALSE(types_are_compatible(old_style, Routine(Int(ik_long), true, {Int()}), 0));
  EXPECT_TRUE(types_are_compatible(old_style, Routine(Int(), false, {}), 0));
  EXPECT_TRUE(f_identical_types(Routine(Int(), true, {Int()}), Routine(Int(), true, {Int()}), 0));
  // Identity compares the parameter lists to their end: one int against two is a difference.
  EXPECT_FALSE(f_identical_types(Routine(Int(), true, {Int()}), Routine(Int(), true, {Int(), Int()}), 0));
}

TEST_F(TypeIdentity, GnuModesTellApartRecordsOfDifferentAlignment) {
  // A second int record is needed here: changing the alignment of the cached one would change
  // every use of int.
  type_entry* aligned = alloc_type(tk_integer);
  aligned->integer.int_kind = ik_int;
  set_type_size(aligned);
  aligned->alignment = 2;
  EXPECT_TRUE(f_identical_types(aligned, Int(), 0));
  // Only now does alignment count, for identity as well as compatibility; before, the same pair
  // was identical.
  type_language.gnu_c_mode = true;
  EXPECT_FALSE(f_identical_types(aligned, Int(), 0));
  EXPECT_FALSE(types_are_compatible(aligned, Int(), 0));
  // One record reached through typedefs of their own alignment stays itself.
  type_entry* typedef_a = typedef_of(Int(), "A");
  // The alignment belongs to the typedef's record. Both typedefs lead to the one cached int, so
  // the types remain identical in GNU mode.
  typedef_a->alignment = 4;
  EXPECT_TRUE(f_identical_types(typedef_a, typedef_of(Int(), "B"), 0));
  // Routine types are exempt from the rule for compatibility.
  type_entry* routine = Routine(Int(), true, {});
  type_entry* other = Routine(Int(), true, {});
  other->alignment = 2;
  EXPECT_TRUE(types_are_compatible(routine, other, 0));
}

TEST_F(TypeIdentity, CompositesTakeTheKnownBound) {
  type_entry* five = Bounded(Int(), 5);
  // The result is the given record itself, not a copy, whichever side knows the bound.
  EXPECT_EQ(composite_type(Unbounded(Int()), five), five);
  EXPECT_EQ(composite_type(five, Unbounded(Int())), five);
  type_entry* three = Bounded(Int(), 3);
  // The rule also works below a pointer: the composite is the very pointer type that
  // pointer_type_to returns for int[3].
  type_entry* composite = composite_type(pointer_type_to(Unbounded(Int())), pointer_type_to(three));
  EXPECT_EQ(composite, pointer_type_to(three));
  // Callers must pass types of the same kind; an int and a pointer stop the compilation instead of
  // giving a result.
  EXPECT_NE(Stop([&] { composite_type(Int(), pointer_type_to(Int())); }).find("composite_type: kinds not equal"),
            std::string::npos);
  // A pointer to const int and one to volatile int meet in a pointer whose target carries both
  // qualifiers, so neither side loses one.
  type_entry* pointer = common_pointer_type(pointer_type_to(qualified_type(Int(), tq_const, 0)),
                                            pointer_type_to(qualified_type(Int(), tq_volatile, 0)));
  ASSERT_NE(pointer, nullptr);
  EXPECT_EQ(cumulative_type_qualifiers(type_pointed_to(pointer), false).qualifiers & tq_cv, tq_cv);
}

// The existing routine is void(int), and each candidate differs from it in one respect. The result
// 0 means the overload is refused and message tells why; 1 means it can stand beside the first.
TEST_F(TypeIdentity, OverloadsDistinguishedOnlyByReturnTypeOrStaticnessAreRefused) {
  routine_entry* existing = alloc_routine();
  existing->type = Routine(cached_void_type(), true, {Int()});
  symbol_entry symbol = {};
  symbol.kind = sk_routine;
  symbol.value.routine = existing;
  // Starts at a value that no check expects, so a call that fails to write it is noticed.
  int32_t message = -1;
  EXPECT_EQ(overload_distinguishable(&symbol, Routine(Int(), true, {Int()}), false, &message), 0);
  EXPECT_EQ(message, 311);
  // A long parameter instead of int is enough to tell the routines apart, and message is set to 0
  // rather than left at the earlier number.
  EXPECT_EQ(overload_distinguishable(&symbol, Routine(Int(), true, {Int(ik_long)}), false, &message), 1);
  EXPECT_EQ(message, 0);
  type_entry* member = Routine(cached_void_type(), true, {Int()});
  // The class type makes this a member with an object, while the parameters stay the same as those
  // of the existing routine.
  member->routine.supplement->member_class_type = alloc_type(tk_struct);
  EXPECT_EQ(overload_distinguishable(&symbol, member, false, &message), 0);
  EXPECT_EQ(message, 751);
  // Passing true accepts the same candidate that was refused above for differing only in its
  // return type.
  EXPECT_EQ(overload_distinguishable(&symbol, Routine(Int(), true, {Int()}), true, &message), 1);
}

TEST_F(TypeIdentity, ExceptionSpecificationsMayOnlyNarrow) {
  type_language.exceptions_enabled = true;
  // Routine leaves exception_spec unset, which means no restriction; this lambda attaches a list,
  // kept in the order given.
  auto throwing = [](std::initializer_list<type_entry*> types) {
    type_entry* routine = Routine(cached_void_type(), true, {});
    exception_spec_entry* spec = alloc_list_with_range();
    exception_spec_type_entry** link = &spec->types;
    for (type_entry* type : types) {
      *link = alloc_exception_specification_type();
      (*link)->type = type;
      link = &(*link)->next;
    }
    routine->routine.supplement->exception_spec = spec;
    return routine;
  };
  type_entry* a = Int();
  type_entry* b = Int(ik_long);
  // The new specification comes first and the one it must respect second: int within {int, long}
  // is allowed, {int, long} within int is not.
  EXPECT_EQ(check_exception_spec_compatibility(throwing({a}), throwing({a, b})), 1);
  EXPECT_EQ(check_exception_spec_compatibility(throwing({a, b}), throwing({a})), 0);
  // A routine without a specification may throw anything, so it is wider than one limited to int.
  EXPECT_EQ(exception_spec_is_wider(Routine(cached_void_type(), true, {}), throwing({a})), 1);
  type_language.exceptions_enabled = false;
  // With exceptions disabled, the pair refused above is accepted.
  EXPECT_EQ(check_exception_spec_compatibility(throwing({a, b}), throwing({a})), 1);
}

TEST_F(TypeIdentity, ArraysAreLimitedByTheIndexOfTheirMemory) {
  type_entry* near_char = qualified_type(Int(ik_char), with_memory_attribute(empty_qualifier_set, near_memory).qualifiers, 0);
  for (uint64_t limit : {uint64_t(65535), uint64_t(32767)}) {
    // Static because the hook's lambda captures nothing; it is assigned in each round, since its
    // value outlives the round.
    static uint64_t current_limit;
    current_limit = limit;
    fe_adapter_hooks.max_object_size = [](type_entry*) { return current_limit; };
    // A char takes one byte, so element count and size are the same number: 65535 elements just
    // fit the limit 65535.
    type_entry* fits = Bounded(near_char, limit);
    EXPECT_EQ(fits->size, limit);
    EXPECT_FALSE(Printed("Pe095"));
    // One element more prints Pe095 and the size is held at the limit, so 65536 elements still
    // report a size of 65535.
    type_entry* too_large = Bounded(near_char, limit + 1);
    EXPECT_EQ(too_large->size, limit);
    EXPECT_TRUE(Printed("Pe095")) << printed_.str();
    // Empties the capture, so the check below sees only what the quiet calls print.
    printed_.str("");
    array_of(near_char, limit + 1);
    type_entry* quiet = array_of(near_char, limit + 1);
    // The true argument suppresses the message; the result is still 1, because the array remains
    // an array.
    EXPECT_EQ(set_array_type_size(quiet, true), 1);
    EXPECT_FALSE(Printed("Pe095"));
  }
  // Beyond 64-bit arithmetic the array becomes the error type.
  type_entry* huge = array_of(Bounded(Int(), 4), uint64_t(1) << 62);
  EXPECT_EQ(set_array_type_size(huge, true), 0);
  EXPECT_EQ(huge->kind, tk_error);
}

TEST_F(TypeIdentity, PromotionsFollowTheTargetIntegerSizes) {
  // With a 16-bit int, an unsigned short up to 65535 does not fit in int, whose largest value is
  // 32767, and becomes unsigned int. An unsigned char up to 255 fits and becomes int.
  EXPECT_EQ(type_after_integral_promotion(Int(ik_unsigned_short)), Int(ik_unsigned_int));
  EXPECT_EQ(type_after_integral_promotion(Int(ik_unsigned_char)), Int());
  EXPECT_EQ(type_after_integral_promotion(Int(ik_short)), Int());
  EXPECT_EQ(type_after_integral_promotion(Int(ik_long)), Int(ik_long));
  EXPECT_EQ(type_after_integral_promotion(cached_bool_type()), Int());
  // A 4-byte int holds every 16-bit unsigned short, so the same promotion now gives int.
  target_types.int_type = {4, 1};
  EXPECT_EQ(type_after_integral_promotion(Int(ik_unsigned_short)), Int());
  // Old C preserves unsignedness instead of value: unsigned char becomes unsigned int although int
  // could hold it.
  language_dialect = ld_old_c;
  EXPECT_EQ(type_after_integral_promotion(Int(ik_unsigned_char)), Int(ik_unsigned_int));
  language_dialect = ld_ansi_c;

  // Real and imaginary float arguments widen to double, while a complex float is passed unchanged.
  EXPECT_EQ(default_argument_promoted_type(cached_float_type(fk_float)), cached_float_type(fk_double));
  EXPECT_EQ(default_argument_promoted_type(cached_imaginary_type(fk_float)), cached_imaginary_type(fk_double));
  EXPECT_EQ(default_argument_promoted_type(cached_complex_type(fk_float)), cached_complex_type(fk_float));
  // An array of int decays to a pointer to its element; anything that is not an array stops the
  // compilation.
  EXPECT_EQ(f_skip_typerefs(type_pointed_to(array_to_pointer_type(Bounded(Int(), 2)))), Int());
  EXPECT_NE(Stop([] { array_to_pointer_type(cached_integer_type(ik_int)); }).find("non-array type"),
            std::string::npos);
}

}  // namespace

// Only template instances of one template can stand for the same class under different records;
// two plain classes are the same only as one entity, however relaxed the comparison.
TEST_F(TypeIdentity, DistinctPlainClassesDifferEvenWhenErrorsMatchEverything) {
  language_dialect = ld_cplusplus;
  // Each class gets a symbol of its own, which makes the two separate entities although their
  // records are otherwise alike.
  symbol_entry base_symbol{};
  symbol_entry derived_symbol{};
  type_entry* base = alloc_type(tk_struct);
  base->header.symbol = &base_symbol;
  type_entry* derived = alloc_type(tk_struct);
  derived->header.symbol = &derived_symbol;
  // tcf_error_matches_all relaxes comparisons with the error type; it must not make two valid
  // classes match. A class against itself still does.
  EXPECT_FALSE(types_are_compatible(base, derived, tcf_error_matches_all));
  EXPECT_TRUE(types_are_compatible(base, base, tcf_error_matches_all));
}
