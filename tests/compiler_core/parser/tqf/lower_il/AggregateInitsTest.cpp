// Aggregate constants for the back end: designated aggregates become positional runs, zero
// values and runs of them, the test for elements left out, and aggregates whose dynamic
// elements are stored by code while the rest stays the static initializer.
#include "compiler_core/parser/tqf/decls/decl_marks.h"
#include "compiler_core/parser/tqf/fe_settings/fe_settings.h"
#include "compiler_core/parser/tqf/lower_il/aggregate_inits.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_init_lowering.h"
#include "compiler_core/parser/tqf/lower_il/insert_location.h"
#include "tests/compiler_core/parser/tqf/lower_il/InitLoweringFixture.h"

#include <gtest/gtest.h>

namespace {

class AggregateInits : public InitLoweringFixture {
protected:
  AggregateInits() { c99_mode = true; }
  ~AggregateInits() override { c99_mode = false; }
};

// In the first case position 0 is filled with 0, 1 holds 2, positions 2 and 3 become R2(0), and 4
// holds 1. Position 5 is left out, so the aggregate is incomplete. Gaps before the last given
// element are written out; the tail isn't.
TEST_F(AggregateInits, DesignatedArraysBecomePositionalRuns) {
  type_entry* six = array_of(Int(), 6);
  struct Case {
    const char* what;
    constant_entry* aggregate;
    const char* expected;
    bool incomplete;
  };
  // The split run keeps its total: 50 zeros, the 7 and 49 zeros make 100. In the fourth case 5 and
  // 6 take positions 4 and 5 and the 1 goes back to position 0, so R3(0) fills 1 to 3 and nothing
  // is missing.
  const Case cases[] = {
      {"[1] = 2, [4] = 1", Aggregate(six, {At(1), K(2), At(4), K(1)}), "{0 2 R2(0) 1}", true},
      {"a designator inside a run of zeros splits it in three",
       Aggregate(array_of(Int(), 100), {Repeat(100, K(0)), At(50), K(7)}), "{R50(0) 7 R49(0)}", false},
      {"a later element replaces an earlier one", Aggregate(six, {K(1), K(2), K(3), At(1), K(9)}), "{1 9 3}", true},
      {"positions go on after a designator", Aggregate(six, {At(4), K(5), K(6), At(0), K(1)}), "{1 R3(0) 5 6}", false},
      {"a run placed over the middle of another", Aggregate(six, {Repeat(6, K(1)), At(2), Repeat(2, K(0))}),
       "{R2(1) R2(0) R2(1)}", false},
  };
  for (const Case& test : cases) {
    normalize_aggregate_for_variable(test.aggregate, nullptr);
    EXPECT_EQ(ConstantText(test.aggregate), test.expected) << test.what;
    // Asked after normalizing, when the elements stand in order and can be counted against the
    // type.
    EXPECT_EQ(aggregate_is_incomplete(test.aggregate, test.aggregate->type), test.incomplete) << test.what;
  }
}

// Fields may be given in any order: z = 3 and x = 1 come out as {1 0 3}, with a zero written for
// y.
TEST_F(AggregateInits, DesignatedStructsAndUnionsFollowTheirFields) {
  type_entry* point = Struct({"x", "y", "z"});
  constant_entry* by_name = Aggregate(point, {Field(FieldNamed(point, "z")), K(3), Field(FieldNamed(point, "x")), K(1)});
  normalize_aggregate_for_variable(by_name, nullptr);
  EXPECT_EQ(ConstantText(by_name), "{1 0 3}");

  type_entry* either = Struct({"a", "b"}, tk_union);
  constant_entry* last_member = Aggregate(either, {Field(FieldNamed(either, "a")), K(1), Field(FieldNamed(either, "b")), K(2)});
  normalize_aggregate_for_variable(last_member, nullptr);
  // Naming another member discards the earlier value; a member other than the first stays named.
  EXPECT_EQ(ConstantText(last_member), "{.b 2}");
  constant_entry* first_member = Aggregate(either, {Field(FieldNamed(either, "b")), K(1), Field(FieldNamed(either, "a")), K(2)});
  normalize_aggregate_for_variable(first_member, nullptr);
  EXPECT_EQ(ConstantText(first_member), "{2}");

  // [1] = {1, 2}, then [1].y = 5: the later aggregate overrides the earlier element by element.
  type_entry* points = array_of(point, 2);
  constant_entry* nested = Aggregate(points, {At(1), Aggregate(point, {K(1), K(2)}), At(1),
                                              Aggregate(point, {Field(FieldNamed(point, "y")), K(5)})});
  normalize_aggregate_for_variable(nested, nullptr);
  // Element 0 was never given and becomes {0}. In element 1 the x = 1 survives, y changes from 2
  // to 5, and z is still left out.
  EXPECT_EQ(ConstantText(nested), "{{0} {1 5}}");
}

// union { int w; int b[4]; } x = { .b[0] = 0xFF }: the array value is read against the array
// member, not the first one.
TEST_F(AggregateInits, AUnionHoldingALaterArrayMemberIsCheckedAgainstThatMember) {
  type_entry* either = Struct({"w", "b"}, tk_union);
  // The fixture's fields start as int, so b gets its array type before any value for it is built.
  FieldNamed(either, "b")->type = array_of(Int(), 4);
  struct Case {
    std::initializer_list<constant_entry*> elements;
    const char* expected;
    bool incomplete;
  };
  // {255} gives one of four elements, so the union is incomplete. A value at index 3 has the three
  // zeros before it written out, which fills the array. Checked against the int member w, neither
  // could be judged correctly.
  const Case cases[] = {
      {{Field(FieldNamed(either, "b")), Aggregate(array_of(Int(), 4), {At(0), K(255)})}, "{.b {255}}", true},
      {{Field(FieldNamed(either, "b")), Aggregate(array_of(Int(), 4), {At(3), K(1)})}, "{.b {R3(0) 1}}", false},
      {{Field(FieldNamed(either, "w")), K(7)}, "{7}", false},
  };
  for (const Case& test : cases) {
    variable_entry* x = Variable("x", either);
    // The mark is set beforehand, as normalizing is expected to clear it when nothing is left out.
    x->flags[2] |= vf2_partial_initializer;
    constant_entry* aggregate = Aggregate(either, test.elements);
    normalize_aggregate_for_variable(aggregate, x);
    EXPECT_EQ(ConstantText(aggregate), test.expected);
    EXPECT_EQ(bool(x->flags[2] & vf2_partial_initializer), test.incomplete) << test.expected;
  }
}

// The elements of `full` arrive as 3 at position 2, then 1 and 2 from position 0, and together
// fill all three. `partial` gives only position 1: position 0 gets a written zero, but position 2
// is left out and the mark stays.
TEST_F(AggregateInits, TheZeroFillMarkFollowsWhatTheNormalizedAggregateLeavesOut) {
  variable_entry* full = Variable("full", array_of(Int(), 3));
  full->flags[2] |= vf2_partial_initializer;
  normalize_aggregate_for_variable(Aggregate(full->type, {At(2), K(3), At(0), K(1), K(2)}), full);
  EXPECT_FALSE(full->flags[2] & vf2_partial_initializer);

  variable_entry* partial = Variable("partial", array_of(Int(), 3));
  partial->flags[2] |= vf2_partial_initializer;
  normalize_aggregate_for_variable(Aggregate(partial->type, {At(1), K(3)}), partial);
  EXPECT_TRUE(partial->flags[2] & vf2_partial_initializer);

  constant_entry* text = alloc_constant(ck_string);
  text->string.length = 4;  // "abc" with its terminating zero
  // A string is measured by its length with the terminating zero: 4 characters leave half of an
  // array of 8 open and fill an array of 4.
  EXPECT_TRUE(aggregate_is_incomplete(text, array_of(cached_integer_type(ik_char), 8)));
  EXPECT_FALSE(aggregate_is_incomplete(text, array_of(cached_integer_type(ik_char), 4)));
}

// The zero of an array is an aggregate with just its first element, itself zero, and the rest is
// left out. A run of one is the plain value without a repeat, and a count of 0 is an internal
// error.
TEST_F(AggregateInits, ZeroValuesOfAggregatesAndRuns) {
  type_entry* point = Struct({"x", "y"});
  EXPECT_EQ(ConstantText(make_zero_constant(array_of(point, 4))), "{{0}}");
  EXPECT_EQ(ConstantText(make_zero_run(Int(), 1)), "0");
  EXPECT_EQ(ConstantText(make_zero_run(point, 5)), "R5({0})");
  EXPECT_NE(StopReport([] { make_zero_run(Int(), 0); }).find("make_zero_run: count is 0"), std::string::npos);
}

// The variable begins with init_kind 2 and the record as its initializer, and ends with init_kind
// 1 and the constant itself. The record is then emptied to dik_none, so the value isn't used
// twice.
TEST_F(AggregateInits, AConstantAggregateOfAStaticVariableStaysItsInitializer) {
  variable_entry* table = Variable("table", array_of(Int(), 3));
  table->storage_kind = 1;
  constant_entry* value = Aggregate(table->type, {K(1), At(2), K(3)});
  dynamic_init* record = alloc_dynamic_init(dik_constant);
  record->constant = value;
  record->variable = table;
  table->init_kind = 2;
  table->initializer = record;
  insert_location location;
  // A location of its own for any code the lowering might insert; it must still be unused at the
  // end.
  set_detached_insert_location(&location);
  // Normalizing comes before lowering: the gap at position 1 has to be a written zero, {1 0 3},
  // when the constant becomes the static initializer.
  normalize_dynamic_init_constant(record);
  // False together with an unused location means that no code is needed to set the variable.
  EXPECT_FALSE(lower_dynamic_init_for_variable(record, table, &location, true));
  EXPECT_EQ(table->init_kind, 1);
  EXPECT_EQ(table->initializer, value);
  EXPECT_EQ(ConstantText(value), "{1 0 3}");
  EXPECT_EQ(record->kind, dik_none);
  EXPECT_FALSE(location.inserted);
}

// In the first case the designator places 1 in x, the only field, and the 2 that follows has no
// field to go to. In the second, a field designator can't give a position in an array.
TEST_F(AggregateInits, StructuralFaultsAreInternalErrors) {
  type_entry* point = Struct({"x"});
  struct Case {
    const char* what;
    constant_entry* aggregate;
    const char* report;
  };
  const Case cases[] = {
      {"an element after the last field", Aggregate(point, {Field(point->class_type.fields), K(1), K(2)}),
       "element beyond the last field"},
      {"a field designator in an array", Aggregate(array_of(Int(), 2), {Field(point->class_type.fields), K(1)}),
       "field designator in an array"},
  };
  for (const Case& test : cases)
    EXPECT_NE(StopReport([&] { normalize_aggregate_for_variable(test.aggregate, nullptr); }).find(test.report),
              std::string::npos)
        << test.what;
}

}  // namespace
