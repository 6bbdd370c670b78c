// Constant and initializer lowering: zeros that are not all bits zero spelled out, aggregates
// completed up to their last such member, the constant kinds the back end does not know
// refused, and a variable's initializer put in the form the back end reads.
#include "compiler_core/parser/tqf/exprutil/operand_makers.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lower_il/constant_lowering.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/types/class_derivation.h"
#include "tests/compiler_core/parser/tqf/lower_il/InitLoweringFixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

class ConstantLowering : public InitLoweringFixture {
protected:
  ConstantLowering() {
    saved_static_object_check = operand_adapter_hooks.check_static_object;
    operand_adapter_hooks.check_static_object = [](constant_entry*, int) { ++static_object_checks; };
    static_object_checks = 0;
  }
  ~ConstantLowering() override {
    operand_adapter_hooks.check_static_object = saved_static_object_check;
    il_lowering_active = false;
  }

  // The lowered-IL mode, in which classes are lowered and new entries are born lowered; the
  // entries a test builds before it count as the parser's.
  struct LoweringOn {
    LoweringOn() { il_lowering_active = true; }
    ~LoweringOn() { il_lowering_active = false; }
  };

  // Marked lowered: turning the member-pointer type into its stand-in is another step.
  static type_entry* MemberPointer(type_entry* member) {
    type_entry* type = alloc_type(tk_ptr_to_member);
    type->ptr_to_member.member_type = member;
    mark_lowered(type);
    return type;
  }
  static type_entry* DataMember() { return MemberPointer(Int()); }
  static type_entry* Record(uint8_t kind, std::initializer_list<type_entry*> field_types) {
    type_entry* type = alloc_type(kind);
    field_entry** link = &type->class_type.fields;
    for (type_entry* field_type : field_types) {
      *link = alloc_field();
      (*link)->type = field_type;
      link = &(*link)->next;
    }
    return type;
  }
  static inline int static_object_checks = 0;
  void (*saved_static_object_check)(constant_entry*, int) = nullptr;
};

TEST_F(ConstantLowering, ZeroValuesSpellOutEveryMemberWhoseZeroIsNotAllBitsZero) {
  struct Case {
    const char* what;
    type_entry* type;
    const char* text;
  };
  const Case cases[] = {
      {"an int", Int(), "0"},
      {"a null pointer to a data member", DataMember(), "-1"},
      {"an array: one element per element", array_of(DataMember(), 3), "{R3(-1)}"},
      {"an array of one", array_of(Int(), 1), "{0}"},
      {"a structure: one per field", Record(tk_struct, {Int(), DataMember()}), "{0 -1}"},
      {"a union: its first field only", Record(tk_union, {DataMember(), Int()}), "{-1}"},
      {"through a typedef", typedef_of(array_of(DataMember(), 2), "A"), "{R2(-1)}"},
  };
  LoweringOn on;
  for (const Case& test : cases) {
    constant_entry* zero = make_zero_value(test.type);
    EXPECT_EQ(ConstantText(zero), test.text) << test.what;
  }
  constant_entry* null_member = make_zero_value(DataMember());
  EXPECT_EQ(null_member->type, cached_integer_type(data_member_pointer_int_kind()));

  struct Stop {
    const char* what;
    type_entry* type;
    const char* report;
  };
  type_entry* unbound = alloc_type(tk_array);
  unbound->array.element_type = Int();
  const Stop stops[] = {
      {"an array without a bound", unbound, "make_zero_value: array without a fixed bound"},
      {"void", cached_void_type(), "make_zero_value: bad type kind"},
      {"a pointer to a member function where the target describes none",
       MemberPointer(make_routine_type_with_params(Int())),
       "make_mptr_type: target config of pointer-to-member-function is incorrect"},
  };
  for (const Stop& test : stops) {
    std::string report = StopReport([&] { make_zero_value(test.type); });
    EXPECT_NE(report.find(test.report), std::string::npos) << test.what << ": " << report;
  }
}

// Elements left out of an aggregate are zero-filled by the back end; only zeros that are not
// all bits zero must be added, and no further than the last member that has one.
TEST_F(ConstantLowering, AggregatesAreCompletedUpToTheirLastMemberWithAnExplicitZero) {
  struct Case {
    const char* what;
    constant_entry* aggregate;
    const char* text;
  };
  type_entry* members_between = Record(tk_struct, {Int(), DataMember(), Int()});
  const Case cases[] = {
      {"an array of four data member pointers with one element", Aggregate(array_of(DataMember(), 4), {K(5)}),
       "{5 R3(-1)}"},
      {"an array already full", Aggregate(array_of(DataMember(), 1), {K(5)}), "{5}"},
      {"ints are zero-filled by the back end", Aggregate(array_of(Int(), 4), {K(5)}), "{5}"},
      {"a structure stops after the member pointer", Aggregate(members_between, {K(7)}), "{7 -1}"},
      {"a structure that gave the member pointer", Aggregate(members_between, {K(7), K(8)}), "{7 8}"},
      {"a union", Aggregate(Record(tk_union, {DataMember()}), {}), "{}"},
  };
  LoweringOn on;
  for (const Case& test : cases) {
    complete_aggregate_zeroes(test.aggregate);
    EXPECT_EQ(ConstantText(test.aggregate), test.text) << test.what;
  }
}

TEST_F(ConstantLowering, ConstantsAreLoweredOnceWithTheConstantsTheyHold) {
  // Nested aggregates are completed as well (every row, also the one not written), and
  // lowering again adds nothing.
  type_entry* row = array_of(DataMember(), 2);
  constant_entry* outer = Aggregate(array_of(row, 2), {Aggregate(row, {K(5)})});
  // A repeat is lowered through its element.
  constant_entry* repeat = alloc_constant(ck_init_repeat);
  repeat->type = Int();
  repeat->repeat.element = K(1);
  repeat->repeat.count = 3;

  LoweringOn on;
  lower_constant(outer);
  EXPECT_EQ(ConstantText(outer), "{{5 -1} {R2(-1)}}");
  EXPECT_TRUE(is_lowered(outer->aggregate.first));
  outer->aggregate.first->aggregate.first->integer.value = 6;
  lower_constant(outer);
  EXPECT_EQ(ConstantText(outer), "{{6 -1} {R2(-1)}}");

  lower_constant(repeat);
  EXPECT_TRUE(is_lowered(repeat->repeat.element));
}

TEST_F(ConstantLowering, TheAddressOfAnAggregateBecomesTheAddressOfItsObject) {
  constant_entry* aggregate = Aggregate(array_of(Int(), 2), {K(1), K(2)});
  constant_entry* address = alloc_constant(ck_address);
  address->type = make_pointer_type(Int(), true, false);
  address->address.address_kind = ak_constant;
  address->address.entity = aggregate;
  il_lowering_active = true;
  lower_constant(address);
  il_lowering_active = false;
  ASSERT_EQ(address->address.address_kind, ak_variable);
  auto variable = static_cast<variable_entry*>(address->address.entity);
  EXPECT_EQ(variable->initializer, aggregate);

  // A string literal stays the back end's to place.
  constant_entry* string = alloc_constant(ck_string);
  string->type = array_of(cached_integer_type(ik_char), 3);
  constant_entry* string_address = alloc_constant(ck_address);
  string_address->type = address->type;
  string_address->address.address_kind = ak_constant;
  string_address->address.entity = string;
  LoweringOn on;
  lower_constant(string_address);
  EXPECT_EQ(string_address->address.address_kind, ak_constant);
  EXPECT_TRUE(is_lowered(string));
}

// A pointer to a data member is the member's offset in the pointer's class: its own offset,
// moved by the base it lies in (or that the pointer's class is a base of); null is -1.
TEST_F(ConstantLowering, DataMemberPointersBecomeOffsetsInThePointersClass) {
  field_entry* member = alloc_field();
  member->offset = 4;
  base_class_entry base{};
  base.offset = 3;
  struct Case {
    const char* what;
    field_entry* member;
    base_class_entry* base;
    uint8_t flags;
    int64_t value;
  };
  const Case cases[] = {
      {"a member of the pointer's class", member, nullptr, 0, 4},
      {"a member of a base", member, &base, 0, 7},
      {"a member of a derived class", member, &base, pmf_base_record_negated, 1},
      {"the null pointer", nullptr, nullptr, 0, -1},
  };
  for (const Case& test : cases) {
    constant_entry* constant = alloc_constant(ck_ptr_to_member);
    constant->type = DataMember();
    constant->ptr_to_member.member = test.member;
    constant->ptr_to_member.base_record = test.base;
    constant->ptr_to_member.flags = test.flags;
    {
      LoweringOn on;
      lower_constant(constant);
    }
    ASSERT_EQ(constant->kind, ck_integer) << test.what;
    EXPECT_EQ(int64_t(constant->integer.value), test.value) << test.what;
  }
}

TEST_F(ConstantLowering, KindsTheLoweringDoesNotTakeStopIt) {
  struct Case {
    uint8_t kind;
    uint8_t address_kind;
    const char* report;
  };
  const Case cases[] = {
      {ck_error, 0, "lower_constant: bad kind"},
      {ck_imaginary, 0, "lower_constant: bad kind"},
      {ck_dynamic_init, 0, "lower_constant: bad kind"},
      {ck_pooled_aggregate, 0, "lower_constant: bad kind"},
      {ck_template_param, 0, "lower_constant: bad kind"},
      {ck_address, ak_uuidof, "lower_constant: abk_uuidof"},
      {ck_address, ak_typeid, "lower_constant: type identification addresses: not built yet"},
      {ck_address, ak_label + 1, "lower_constant: bad address constant kind"},
      {ck_ptr_to_member, 0, "ptr_to_member_record: not a pointer to member"},
  };
  for (const Case& test : cases) {
    constant_entry* constant = alloc_constant(test.kind);
    constant->type = Int();
    if (test.kind == ck_address) constant->address.address_kind = test.address_kind;
    std::string report = StopReport([&] {
      LoweringOn on;
      lower_constant(constant);
    });
    EXPECT_NE(report.find(test.report), std::string::npos) << int(test.kind) << ": " << report;
  }
}

TEST_F(ConstantLowering, AnInitializerIsPutInTheFormTheBackEndReads) {
  // A constant initializer is lowered: here completed with its explicit zeros.
  type_entry* members = array_of(DataMember(), 3);
  variable_entry* table = Variable("table", members);
  table->init_kind = 1;
  table->initializer = Aggregate(members, {K(2)});
  il_lowering_active = true;
  lower_initializer(table);
  il_lowering_active = false;
  EXPECT_EQ(ConstantText(static_cast<constant_entry*>(table->initializer)), "{2 R2(-1)}");
  // So is a local static's, from its initialization record; a dynamic one is left to the
  // statement that declares the static.
  local_static_init_entry record{};
  record.variable = Variable("counts", members);
  record.init_kind = 1;
  record.initializer = Aggregate(members, {K(3), K(4)});
  local_static_init_entry dynamic = record;
  dynamic.init_kind = 2;
  dynamic.initializer = alloc_dynamic_init(dik_expression);
  local_static_init_entry invalid = record;
  invalid.init_kind = 3;
  il_lowering_active = true;
  lower_local_static_init(&record);
  lower_local_static_init(&dynamic);
  std::string invalid_report = StopReport([&] { lower_local_static_init(&invalid); });
  EXPECT_NE(invalid_report.find("lower_initializer: bad kind"), std::string::npos) << invalid_report;
  il_lowering_active = false;
  EXPECT_EQ(ConstantText(static_cast<constant_entry*>(record.initializer)), "{3 4 -1}");

  // A zero initializer of a static becomes the spelled-out constant where zero is not all
  // bits zero; a class value is shown to the target as a static object.
  struct Case {
    const char* what;
    type_entry* type;
    uint8_t init_kind;
    const char* text;  // null: the initializer stays as it was
  };
  const Case cases[] = {
      {"a zero int", Int(), 3, nullptr},
      {"no initializer", DataMember(), 0, nullptr},
      {"a dynamic initialization", DataMember(), 2, nullptr},
      {"a zero pointer to member function", array_of(MemberPointer(make_routine_type_with_params(Int())), 2), 3,
       nullptr},
      {"a zero pointer to data member", typedef_of(DataMember(), "P"), 3, "-1"},
      {"a structure holding one", Record(tk_struct, {Int(), array_of(DataMember(), 2)}), 3, "{0 {R2(-1)}}"},
      {"a union holding one first", Record(tk_union, {DataMember(), Int()}), 3, "{-1}"},
      {"a union holding one later", Record(tk_union, {Int(), DataMember()}), 3, nullptr},
  };
  for (const Case& test : cases) {
    variable_entry* variable = Variable("v", test.type);
    variable->init_kind = test.init_kind;
    LoweringOn on;
    lower_initializer(variable);
    if (!test.text) {
      EXPECT_EQ(variable->init_kind, test.init_kind) << test.what;
      continue;
    }
    ASSERT_EQ(variable->init_kind, 1) << test.what;
    EXPECT_EQ(ConstantText(static_cast<constant_entry*>(variable->initializer)), test.text) << test.what;
  }
  EXPECT_EQ(static_object_checks, 2);  // the two class values

  struct Stop {
    const char* what;
    uint8_t storage_kind;
    uint8_t init_kind;
    constant_entry* initializer;
    const char* report;
  };
  constant_entry* member_function = alloc_constant(ck_ptr_to_member);
  member_function->ptr_to_member.flags = pmf_routine_member;
  member_function->type = MemberPointer(make_routine_type_with_params(Int()));
  const Stop stops[] = {
      {"an automatic zero", 2, 3, nullptr, "zero kind on an automatic object"},
      {"a member function pointer is lowered into the structure the target describes", 1, 1, member_function,
       "make_mptr_type: target config of pointer-to-member-function is incorrect"},
      {"an invalid kind", 1, 5, nullptr, "lower_initializer: bad kind"},
  };
  for (const Stop& test : stops) {
    variable_entry* variable = Variable("v", DataMember());
    variable->storage_kind = test.storage_kind;
    variable->init_kind = test.init_kind;
    variable->initializer = test.initializer;
    std::string report = StopReport([&] {
      LoweringOn on;
      lower_initializer(variable);
    });
    EXPECT_NE(report.find(test.report), std::string::npos) << test.what << ": " << report;
  }
}

}  // namespace
