// Calls with the virtual-call flag from hand-made lowered IL: the function comes from the slot of
// the routine in the table that the object's class holds a pointer to, found in the class the
// object pointer points to, and the call lands where calls land; what a comma callee computes
// first runs before the call.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/lowering_marks.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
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

// (g(), (cleanup state), callee)(object, 7): what the callee computes first runs before the call,
// and the call unwinds through the object the comma built, which g() unwinds without.
TEST_F(Il2cvmVirtualCalls, ACommaCalleesLeadingOperandsRunFirstAndTheCallUnwindsThroughWhatTheyBuilt) {
  handler_list built{nullptr, nullptr, alloc_statement(stmk_null), false};
  dynamic_init* entry = alloc_dynamic_init(dik_constructor);
  entry->exception_record = &built;
  expr_node* state = alloc_lowered_eh_construct_node(lek_cleanup_state);
  state->lowered_eh.word = entry;
  routine_entry* g = alloc_routine();
  g->type = make_routine_type_with_params(intType());
  expr_node* gName = alloc_expr_node(enk_routine);
  gName->routine = g;
  gName->type = g->type;
  gName->flags |= enf_lvalue;
  expr_node* call = virtualCall();
  expr_node* name = first_operand(call);
  expr_node* leading = make_operator_node(eok_comma, intType(), make_operator_node(eok_call, intType(), gName));
  first_operand(leading)->next = state;
  expr_node* callee = make_operator_node(eok_comma, name->type, leading);
  leading->next = name;
  callee->next = name->next;
  name->next = nullptr;
  call->operation.operands = callee;

  converter.SetUnwindTarget();
  GoRootCvm* leaving = converter.UnwindTarget();
  GoBuildValue value = converter.GenerateValue(call);
  ASSERT_EQ(value.node->Kind(), go_sequence);
  const GoCallCvm* first = value.node->Op1()->AsCall(go_any_kind);
  const GoVCallCvm* made = value.node->Op2()->AsVCall();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(first->Op1()->AsFuncAddr()->Function(), FunctionSymbolFor(g));
  EXPECT_EQ(first->LinkedRoot(), leaving);
  EXPECT_EQ(made->VtableIndex(), 3);
  EXPECT_NE(made->LinkedRoot(), leaving);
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
