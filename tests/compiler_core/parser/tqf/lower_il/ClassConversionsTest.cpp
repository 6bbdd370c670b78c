// Class pointer and member pointer conversions on the lowered IL, in the text form of IlDump.h.
// The expected trees are written from the layout of `struct D : A, B`, A and B of two bytes
// each: B lies at offset 2, so a pointer to it moves by 2 and must stay null when null; a
// pointer known not to be null (`this`, an address) moves without a test; A shares D's address
// and is reached by a cast. Each test is a compilation of its own: the member function pointer
// structure made in one is not the next one's.
#include "compiler_core/parser/tqf/folding/fold_settings.h"
#include "compiler_core/parser/tqf/il/expr_builders.h"
#include "compiler_core/parser/tqf/il/type_constructors.h"
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lower_il/class_conversions.h"
#include "compiler_core/parser/tqf/lower_il/dynamic_casts.h"
#include "compiler_core/parser/tqf/lower_il/member_pointer_lowering.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "compiler_core/parser/tqf/types/type_identity.h"
#include "tests/compiler_core/parser/tqf/class_decl/ClassLayoutSetup.h"
#include "tests/compiler_core/parser/tqf/lower_il/IlDump.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"
#include "tests/compiler_core/parser/tqf/types/ClassHierarchy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class ClassConversions : public LoweringFixture {
protected:
  ClassConversions() {
    language_dialect = ld_cplusplus;
    // Pointers to members as on the STM8: an int offset, a four-byte function structure.
    target_types.ptr_to_data_member = {2, 1};
    target_types.ptr_to_member_function = {4, 1};
    UseStm8ClassLayout();
    target_config.vtable_entry_int_kind = ik_short;
    lowering_init_once();
    il_lowering_active = true;
    fold_hooks.dependence_checks_wanted = [] { return false; };
    install_type_identity_answers();
    fe_adapter_hooks.convert_constant_to_pointer_type = [](constant_entry* constant, type_entry*) {
      return constant->integer.value;
    };
    fe_adapter_hooks.default_memory_attribute_is = [](uint32_t) { return true; };
    // The conversions are lowered inside a routine body, where temporaries go.
    il_scope* body = alloc_il_scope(sk_function_body, 3, alloc_routine());
    lowering_routine_scope = body;
    push_lowering_context(&context_, body, nullptr);
    a_ = Class("A", 2);
    b_ = Class("B", 2);
    d_ = Class("D", 4);
    AddBase(d_, a_, bcf_direct)->offset = 0;
    AddBase(d_, b_, bcf_direct)->offset = 2;
  }
  ~ClassConversions() override {
    il_lowering_active = false;
    fold_hooks.dependence_checks_wanted = nullptr;
    ResetClassLayout();
    language_dialect = ld_ansi_c;
  }

  static type_entry* Class(const char* name, uint64_t size) {
    type_entry* type = alloc_type(tk_struct);
    type->header.name = name;
    type->type_flags &= uint8_t(~tf_incomplete);
    type->size = size;
    type->class_type.supplement->data_size = size;
    type->class_type.supplement->members = type;  // it has a body
    return type;
  }
  static type_entry* PointerTo(type_entry* type) { return make_pointer_type(type, false, false); }

  // The lowered form of one conversion step of `pointer` to a pointer to `to`.
  static std::string Step(expr_node* pointer, type_entry* to, uint8_t op) {
    expr_node* node = make_operator_node(op, PointerTo(to), pointer);
    if (op == eok_base_pointer_step) lower_base_pointer_step(node);
    else lower_derived_pointer_step(node);
    return il_dump::Expr(node);
  }
  std::string Up(expr_node* pointer, type_entry* to) { return Step(pointer, to, eok_base_pointer_step); }
  std::string Down(expr_node* pointer) { return Step(pointer, d_, eok_base_to_derived); }

  lowering_context context_{};
  type_entry* a_;
  type_entry* b_;
  type_entry* d_;
};

TEST_F(ClassConversions, ANullPointerStaysNullUnlessThePointerIsKnownNotToBe) {
  expr_node* p = make_variable_node(Variable("p", PointerTo(d_)));
  EXPECT_EQ(Up(p, b_), "((p != ((D *)0)) ? (B *)&p->__b_B : (B *)0)");
  expr_node* self = make_variable_node(Variable("this", PointerTo(d_)));
  EXPECT_EQ(Up(self, b_), "(B *)&this->__b_B");
  expr_node* object = address_of_variable_expr(Variable("d", d_));
  EXPECT_EQ(Up(object, b_), "(B *)&d.__b_B");
}

TEST_F(ClassConversions, ThePointerIsReadOnceForItsTest) {
  expr_node* p = make_variable_node(Variable("p", PointerTo(d_)));
  expr_node* advanced = make_operator_node(eok_post_increment, p->type, make_variable_lvalue_node(p->variable));
  EXPECT_EQ(Up(advanced, b_), "(((t = p++) != ((D *)0)) ? (B *)&t->__b_B : (B *)0)");
}

TEST_F(ClassConversions, ABaseAtTheObjectsStartIsACast) {
  expr_node* p = make_variable_node(Variable("p", PointerTo(d_)));
  EXPECT_EQ(Up(p, a_), "(A *)p");
  expr_node* q = make_variable_node(Variable("q", PointerTo(a_)));
  EXPECT_EQ(Down(q), "(D *)q");
}

TEST_F(ClassConversions, APointerToTheHoldingObjectMovesBackUnlessNull) {
  expr_node* q = make_variable_node(Variable("q", PointerTo(b_)));
  EXPECT_EQ(Down(q), "((q != ((B *)0)) ? (D *)((char *)q - 2) : (D *)0)");
}

// A pointer to a member of B converted to one of D: a data member's offset grows by B's offset
// unless it is the null -1; a member function's adjustment grows by twice the offset (its low
// bit marks a virtual function) unless the pointer is null.
TEST_F(ClassConversions, AMemberPointerMovesByTheBasesOffsetAndKeepsNull) {
  expr_node* data = make_variable_node(Variable("m", make_pointer_to_member_type(Int(), b_)));
  expr_node* to_d = make_operator_node(eok_cast, make_pointer_to_member_type(Int(), d_), data);
  lower_member_pointer_cast(to_d);
  EXPECT_EQ(il_dump::Expr(to_d), "((t = (short)m), ((t != ((short)-1)) ? (short)(t + ((short)2)) : ((short)-1)))");
  type_entry* routine = make_routine_type_with_params(Int(), Int());
  expr_node* function = make_variable_node(Variable("f", make_pointer_to_member_type(routine, b_)));
  expr_node* function_to_d = make_operator_node(eok_cast, make_pointer_to_member_type(routine, d_), function);
  lower_member_pointer_cast(function_to_d);
  EXPECT_EQ(il_dump::Expr(function_to_d),
            "((t = f), ((((t.f.fptr != ((void (*)())0)) || ((t.d & 1) != 0)) ? (t.d += ((short)4)) : ((short)0)), t))");
}

// Member pointer constants: a data member's is its offset in the pointer's class, -1 for
// null; a member function's structure holds the function, or a virtual one's table offset with
// the mark in its adjustment, so that the virtual function in slot 0 is no null pointer.
TEST_F(ClassConversions, MemberPointerConstantsTellNullFromEveryMember) {
  auto constant = [](type_entry* type, void* member, base_class_entry* base = nullptr) {
    constant_entry* made = alloc_constant(ck_ptr_to_member);
    made->type = type;
    made->ptr_to_member.member = member;
    made->ptr_to_member.base_record = base;
    lower_member_pointer_constant(made);
    return made;
  };
  // A data member's: the integer it became.
  auto offset = [&](type_entry* type, field_entry* field, base_class_entry* base = nullptr) {
    constant_entry* made = constant(type, field, base);
    return made->kind == ck_integer ? int64_t(made->integer.value) : INT64_MIN;
  };
  field_entry* field = alloc_field();
  field->type = Int();
  field->offset = 1;
  base_class_entry* b_in_d = d_->class_type.supplement->base_classes->next;
  EXPECT_EQ(offset(make_pointer_to_member_type(Int(), b_), nullptr), -1);
  EXPECT_EQ(offset(make_pointer_to_member_type(Int(), b_), field), 1);
  EXPECT_EQ(offset(make_pointer_to_member_type(Int(), d_), field, b_in_d), 3);

  // A member function's: the elements of its structure, "f" (its one member) then "d".
  auto elements = [&](type_entry* type, routine_entry* routine, base_class_entry* base = nullptr) {
    std::string text;
    for (constant_entry* element = constant(type, routine, base)->aggregate.first; element; element = element->next) {
      if (element->kind == ck_aggregate) {
        constant_entry* designator = element->aggregate.first;
        if (designator->kind == ck_designator)
          text += std::string(designator->designator.field->header.name) + "=" +
                  std::to_string(designator->next->integer.value) + " ";
        else
          text += "fptr ";
      } else {
        text += "d=" + std::to_string(element->integer.value) + " ";
      }
    }
    return text;
  };
  type_entry* routine_type = make_routine_type_with_params(Int());
  type_entry* pointer = make_pointer_to_member_type(routine_type, b_);
  routine_entry* first_virtual = alloc_routine();
  first_virtual->type = routine_type;
  first_virtual->member_flags |= rmf_virtual;
  first_virtual->virtual_index = 0;
  EXPECT_EQ(elements(pointer, nullptr), "");  // all zero
  EXPECT_EQ(elements(pointer, first_virtual), "voff=0 d=1 ");
  routine_entry* plain = alloc_routine();
  plain->type = routine_type;
  plain->header.name = "m";
  EXPECT_EQ(elements(make_pointer_to_member_type(routine_type, d_), plain, b_in_d), "fptr d=4 ");
}

// Pointers to member functions are equal when their functions (or table offsets) and
// adjustments are, or when both are null: a virtual function in table slot 0 has offset 0 like
// the null pointer, and only its adjustment's mark tells them apart.
TEST_F(ClassConversions, MemberFunctionPointersCompareByFunctionAndAdjustment) {
  type_entry* type = make_pointer_to_member_type(make_routine_type_with_params(Int(), Int()), b_);
  expr_node* left = make_variable_node(Variable("f", type));
  left->next = make_variable_node(Variable("g", type));
  expr_node* equal = make_operator_node(eok_eq, Int(), left);
  lower_member_pointer_comparison(equal);
  // Each operand is held in a temporary of its own: named here after what it holds.
  const char* held_names[] = {"tf", "tg"};
  expr_node* part = equal;
  for (const char* name : held_names) {
    ASSERT_TRUE(is_operation(part, eok_comma));
    first_operand(first_operand(part))->variable->header.name = name;
    part = second_operand(part);
  }
  EXPECT_EQ(il_dump::Expr(equal),
            "((tf = f), ((tg = g), ((tf.f.fptr == tg.f.fptr) && ((tf.d == tg.d) || ((tf.f.fptr == ((void (*)())0)) && "
            "(((tf.d | tg.d) & 1) == 0))))))");
}

// A reference cast that fails has no null to give: the library's bad_cast routine is called,
// and the failed search's result is never read as the object.
TEST_F(ClassConversions, AFailingDynamicCastToAReferenceCallsTheBadCastRoutine) {
  expr_node* object = make_variable_lvalue_node(Variable("b", b_));
  expr_node* cast = make_lvalue_operator_node(eok_dynamic_cast_reference, d_, object);
  lower_dynamic_cast(cast);
  EXPECT_EQ(il_dump::Expr(cast),
            "(((t = __dynamic_cast((void *)&b, (__class_type_info const *)&_ZTI1B, (__class_type_info const *)&_ZTI1D, "
            "(-1))) != ((void *)0)) ? *(D *)t : (__cxa_bad_cast(), *(D *)0))");
}

// A pointer to data member has no promotion while it is one: passed to an ellipsis, the short
// offset it becomes goes as an int, as any short would. One passed for a parameter, and a
// pointer to member function (a structure), go as they are.
TEST_F(ClassConversions, APointerToDataMemberPassedToAnEllipsisGoesAsAnInt) {
  type_entry* data = make_pointer_to_member_type(Int(), b_);
  type_entry* routine_type = make_routine_type_with_params(Int(), data);
  routine_type->routine.supplement->routine_flags |= rf_ellipsis;
  routine_entry* callee = alloc_routine();
  callee->header.name = "f";
  callee->type = routine_type;
  constant_entry* null = alloc_constant(ck_ptr_to_member);
  null->type = data;
  type_entry* function = make_pointer_to_member_type(make_routine_type_with_params(Int(), Int()), b_);
  expr_node* arguments = make_variable_node(Variable("m", data));
  arguments->next = make_variable_node(Variable("n", data));
  arguments->next->next = make_unshared_constant_node(null);
  arguments->next->next->next = make_variable_node(Variable("g", function));
  expr_node* call = make_routine_call(callee, arguments, nullptr);
  promote_ellipsis_member_pointer_arguments(call);
  EXPECT_EQ(il_dump::Expr(call), "f(m, (int)n, (-1), g)");
  expr_node* constant = arguments->next->next;
  EXPECT_EQ(constant->type, Int());
  EXPECT_NE(constant->constant, null);  // a shared record would change its other uses
}

}  // namespace
