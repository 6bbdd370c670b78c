// Field selection from hand-made lowered IL: a plain signed bit field read through a pointer
// in its unsigned counterpart and converted back, an explicitly signed one read in its own
// type, and a field's address as the object's address plus the field's offset.
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf/il/entity_marks.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "tests/compiler_core/optimizer/il2cvm/Il2cvmFixture.h"

namespace {

class Il2cvmFields : public Il2cvmFixture {
protected:
  // struct { int a; int b : 3; signed int c : 4; }, b and c in the unit at byte 2.
  Il2cvmFields() {
    structure->size = 4;
    structure->alignment = 1;
    field_entry** tail = &structure->class_type.fields;
    for (field_entry* field : {a, b, c}) {
      field->type = intType();
      *tail = field;
      tail = &field->next;
    }
    for (field_entry* field : {b, c}) {
      field->offset = 2;
      field->container_offset = 2;
      field->flags |= ff_bit_field;
    }
    b->bit_size = 3;
    b->bit_offset = 2;
    c->bit_size = 4;
    c->bit_offset = 5;
    c->flags |= ff_signed_bit_field;
    pointer = pa_type_for(structure)->WithMemoryAttribute(near_memory)->PointerToAsIs();
  }

  // object->field, or object.field with the object an lvalue.
  expr_node* selection(bool arrow, field_entry* field, bool lvalue = false) {
    variable_entry* object = alloc_variable(2);
    object->type = (arrow ? pointer : pointer->PointedToType())->FrontEndType();
    expr_node* operand = alloc_expr_node(enk_variable);
    operand->variable = object;
    operand->type = object->type;
    if (!arrow) operand->flags |= enf_lvalue;
    expr_node* member = alloc_expr_node(enk_field);
    member->field = field;
    member->type = field->type;
    expr_node* result = make_operator_node(arrow ? eok_arrow_field : eok_dot_field, intType(), operand);
    operand->next = member;
    if (lvalue) result->flags |= enf_lvalue;
    return result;
  }
  std::string typeName(const GoExprCvm* node) const { return universe.NameOf(node->Type()); }

  type_entry* structure = alloc_type(tk_struct);
  field_entry* a = alloc_field();
  field_entry* b = alloc_field();
  field_entry* c = alloc_field();
  PaType* pointer = nullptr;
};

TEST_F(Il2cvmFields, APlainSignedBitFieldIsReadUnsignedAndConvertedBack) {
  GoBuildValue value = converter.GenerateValue(selection(true, b));
  ASSERT_EQ(value.node->Kind(), go_convert);
  EXPECT_EQ(typeName(value.node), "int");
  const GoBitCvm* load = value.node->Op1()->AsBit(go_bit_load);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(typeName(load), "uint");
  EXPECT_EQ(load->BitOffset(), 2);
  EXPECT_EQ(load->AccessSize(), 3);
}

TEST_F(Il2cvmFields, AnExplicitlySignedBitFieldIsReadInItsOwnType) {
  GoBuildValue value = converter.GenerateValue(selection(true, c));
  const GoBitCvm* load = value.node->AsBit(go_bit_load);
  ASSERT_NE(load, nullptr);
  EXPECT_EQ(typeName(load), "int");
  EXPECT_EQ(load->BitOffset(), 5);
  EXPECT_EQ(load->AccessSize(), 4);
}

TEST_F(Il2cvmFields, TheAddressOfAFieldIsTheObjectsAddressPlusItsOffset) {
  a->offset = 0;
  GoBuildValue address = converter.GenerateValue(selection(false, a, true));
  ASSERT_EQ(address.node->Kind(), go_addr_add);
  EXPECT_EQ(typeName(address.node), "int*");
  EXPECT_EQ(GoIrPrintExpr(address.node->Op2(), universe), "(const int 0)");
}

}  // namespace
