// Calls with the virtual-call flag from hand-made lowered IL: the function comes from the slot of
// the routine in the table that the object's class holds a pointer to, found in the class the
// object pointer points to, and the call lands where calls land.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

class Il2cvmVirtualCalls : public Il2cvmFixture {
protected:
  // class { int* __vptr; int data; } with its table pointer at 0.
  Il2cvmVirtualCalls() {
    vptr->type = type("int*")->FrontEndType();
    vptr->header.name = const_cast<char*>("__vptr");
    vptr->flags = ff_compiler_generated | ff_layout_field;
    data->type = intType();
    data->offset = 2;
    vptr->next = data;
    dynamicClass->size = 4;
    dynamicClass->class_type.fields = vptr;
    pointer = pa_type_for(dynamicClass)->WithMemoryAttribute(near_memory)->PointerToAsIs();
    callee->type = make_routine_type_with_params(intType());
    callee->virtual_index = 3;
  }

  // callee(object, 7) through the table, `object` a pointer to the class.
  expr_node* virtualCall() const {
    expr_node* call = memberCall(callee, pointer, node(integer(7)), intType());
    call->operation.flag_word |= eow_virtual_call;
    return call;
  }

  field_entry* vptr = alloc_field();
  field_entry* data = alloc_field();
  type_entry* dynamicClass = alloc_type(tk_class);
  PaType* pointer = nullptr;
  routine_entry* callee = alloc_routine();
};

TEST_F(Il2cvmVirtualCalls, TheFunctionComesFromTheRoutinesSlotInTheObjectsTable) {
  converter.SetUnwindTarget();
  GoBuildValue value = converter.GenerateValue(virtualCall());
  const GoVCallCvm* made = value.node->AsVCall();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->VptrOffset(), 0);
  EXPECT_EQ(made->VtableIndex(), 3);
  EXPECT_EQ(universe.NameOf(made->VtableType()), "int");
  EXPECT_EQ(made->LinkedRoot(), converter.UnwindTarget());
}

TEST_F(Il2cvmVirtualCalls, ACallWithoutASlotOrAClassObjectIsAnInternalError) {
  callee->virtual_index = -1;
  EXPECT_THAT(StopReport([&] { converter.GenerateValue(virtualCall()); }),
              testing::HasSubstr("[Il2cvm - VirtualCall]: A virtual call of a routine without a table slot"));
  callee->virtual_index = 0;
  expr_node* call = virtualCall();
  second_operand(call)->type = intType();
  EXPECT_THAT(StopReport([&] { converter.GenerateValue(call); }),
              testing::HasSubstr("[Il2cvm - VirtualCall]: A virtual call without a class object pointer"));
}

}  // namespace
