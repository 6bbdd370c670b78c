// Member routines of a fixed-point class from hand-made lowered IL: a constructor from one value
// stores the value through the object pointer, a conversion the target knows as an intrinsic
// reads the object, other member calls stay calls, and a destructor is an internal error.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf_specific/keywords/PaAttributeRegistry.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeToOther.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

class Il2cvmFixedPoint : public Il2cvmFixture {
protected:
  Il2cvmFixedPoint() {
    PaTypeToOther::Instance().RegisterFixedPoint("q15", 230, type("int")->SsType());
    pa_enable_fixed_point();
    pa_register_keyword(pa_object_attribute_token, PaAttributeKind::Function, "__intrinsic", 0, true, true, nullptr,
                        false, false);
    for (type_entry* record : {fixed, plain}) record->size = 2;
    fixed->header.name = "q15";
    plain->header.name = "plain";
  }
  ~Il2cvmFixedPoint() override { pa_reset_attribute_registries(); }

  // A call of a member routine of the special kind on an object of `record`, with `count`
  // arguments after the object pointer; its result has `result`'s type.
  expr_node* callOn(type_entry* record, uint8_t kind, int count, type_entry* result, bool intrinsic = false) {
    routine_entry* member = alloc_routine();
    member->special_kind = kind;
    member->type = make_routine_type_with_params(result);
    if (intrinsic) FunctionSymbolFor(member)->SetIntrinsic();
    expr_node* first = nullptr;
    for (int i = count; i > 0; --i) {
      expr_node* argument = node(integer(4 + i));
      argument->next = first;
      first = argument;
    }
    return memberCall(member, pa_type_for(record)->WithMemoryAttribute(near_memory)->PointerToAsIs(), first, result);
  }
  static bool isCall(const GoBuildValue& value) { return value.node->AsCall(go_any_kind) != nullptr; }

  type_entry* fixed = alloc_type(tk_struct);
  type_entry* plain = alloc_type(tk_struct);
};

TEST_F(Il2cvmFixedPoint, AConstructorFromOneValueStoresItThroughTheObjectPointer) {
  GoBuildValue value = converter.GenerateValue(callOn(fixed, rsk_constructor, 1, cached_void_type()));
  ASSERT_EQ(value.node->Kind(), go_sequence);
  const GoExprCvm* store = value.node->Op1();
  EXPECT_EQ(store->Kind(), go_store);
  EXPECT_TRUE(store->Type()->AsFixedPoint());
  EXPECT_EQ(store->Op2()->Kind(), go_convert);
  // The comma's value is the object pointer.
  EXPECT_TRUE(value.node->Type()->AsPointer());
}

TEST_F(Il2cvmFixedPoint, AnIntrinsicConversionReadsTheObjectInTheResultType) {
  GoBuildValue value = converter.GenerateValue(callOn(fixed, rsk_conversion, 0, intType(), true));
  ASSERT_EQ(value.node->Kind(), go_convert);
  EXPECT_EQ(value.node->Op1()->Kind(), go_load);
  EXPECT_EQ(universe.NameOf(value.node->Type()), "int");
}

TEST_F(Il2cvmFixedPoint, OtherMemberCallsStayCalls) {
  struct Case {
    const char* name;
    type_entry* record;
    uint8_t kind;
    int count;
    bool intrinsic;
  };
  const Case cases[] = {
      {"constructor of two values", fixed, rsk_constructor, 2, false},
      {"default constructor", fixed, rsk_constructor, 0, false},
      {"conversion that is no intrinsic", fixed, rsk_conversion, 0, false},
      {"intrinsic conversion with an argument", fixed, rsk_conversion, 1, true},
      {"operator", fixed, rsk_operator, 1, false},
      {"constructor of another class", plain, rsk_constructor, 1, false},
      {"destructor of another class", plain, rsk_destructor, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(isCall(converter.GenerateValue(callOn(c.record, c.kind, c.count, intType(), c.intrinsic))))
        << c.name;
}

TEST_F(Il2cvmFixedPoint, ADestructorIsAnInternalError) {
  EXPECT_THAT(StopReport([&] { converter.GenerateValue(callOn(fixed, rsk_destructor, 0, cached_void_type())); }),
              testing::HasSubstr("[Il2cvm - CheckDestructorOperator]: FixedPoint type can't have a destructor"));
}

}  // namespace
