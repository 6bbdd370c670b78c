// Initialization targets: the lvalue a path of member and element steps designates, the const
// cast an initialization needs to write, repeats of elements, new exception objects and the
// sources that compiler-generated copies read.
#include "compiler_core/parser/tqf/il_alloc/statements.h"
#include "compiler_core/parser/tqf/lower_il/init_targets.h"
#include "compiler_core/parser/tqf/lower_il/runtime_routines.h"
#include "tests/compiler_core/parser/tqf/lower_il/InitLoweringFixture.h"

#include <gtest/gtest.h>

namespace {

class InitTargets : public InitLoweringFixture {
protected:
  // The hook answers unsigned int for whatever type it is asked about, the same kind the tests
  // below request for element counts.
  InitTargets() {
    fe_adapter_hooks.size_int_kind_for_type = [](type_entry*) { return uint8_t(ik_unsigned_int); };
  }
  static type_entry* ConstInt() { return qualified_type(Int(), tq_const, 0); }
};

// The path is stored innermost step first, with next leading outward, whereas the lvalue has to
// select the member before the element.
TEST_F(InitTargets, APathSelectsMembersAndElementsOutermostFirst) {
  // s.b[2] for struct { int a; int b[4]; } s
  type_entry* holder = Struct({"a", "b"});
  field_entry* b = FieldNamed(holder, "b");
  // Struct makes int fields, so b is turned into an array before the target and its steps are
  // built from it.
  b->type = array_of(Int(), 4);
  init_target target;
  init_target_for_variable(&target, Variable("s", holder));
  pos_descr* member = alloc_pos_descr();
  member->field = b;
  member->subobject_type = b->type;
  pos_descr* element = alloc_pos_descr();
  element->element_index = 2;
  element->subobject_type = Int();
  element->next = member;
  target.path = element;
  // The target's type is that of the innermost step, int, not the type of s or of b.
  EXPECT_EQ(init_target_type(&target), Int());
  expr_node* lvalue = lvalue_for_init_target(&target, true, false);
  EXPECT_EQ(Text(lvalue), "op76");
  EXPECT_EQ(Text(first_operand(lvalue)), "op20");
  // Going down through first operands leads from the element back to the selection of b, which
  // shows that the member was applied first.
  EXPECT_EQ(first_operand(first_operand(lvalue))->operation.op, eok_dot_field);
  EXPECT_TRUE(is_lvalue(lvalue));
  // With the second argument false the same path yields a value instead of an lvalue.
  EXPECT_FALSE(is_lvalue(lvalue_for_init_target(&target, false, false)));
}

TEST_F(InitTargets, AConstMemberIsWrittenThroughACastThatDropsConst) {
  type_entry* holder = Struct({"c"});
  field_entry* c = holder->class_type.fields;
  c->type = ConstInt();
  init_target target;
  init_target_for_variable(&target, Variable("s", holder));
  pos_descr* member = alloc_pos_descr();
  member->field = c;
  member->subobject_type = c->type;
  target.path = member;
  // The third argument asks for a writable result. The cast is added on top of the member access,
  // and the field's own type stays const.
  expr_node* lvalue = lvalue_for_init_target(&target, true, true);
  EXPECT_TRUE(is_operation(lvalue, eok_lvalue_cast));
  EXPECT_FALSE(cumulative_type_qualifiers(lvalue->type, false).qualifiers & tq_const);
  // Without the request the member keeps its const.
  EXPECT_TRUE(cumulative_type_qualifiers(lvalue_for_init_target(&target, true, false)->type, false).qualifiers & tq_const);
}

// The path leads to the first element of the run, and the target itself carries the count and the
// element type.
TEST_F(InitTargets, ARepeatCountsItsElementsAndCastsTheFirst) {
  init_target target;
  init_target_for_variable(&target, Variable("a", array_of(Int(), 8)));
  pos_descr* first = alloc_pos_descr();
  first->subobject_type = Int();
  target.path = first;
  target.is_repeat = true;
  target.repeat_count = 5;
  target.element_type = Int();
  // The count comes from repeat_count, 5, and not from the array's bound of 8.
  expr_node* count = element_count_expr(&target, ik_unsigned_int);
  EXPECT_EQ(count->constant->integer.value, 5u);
  expr_node* lvalue = lvalue_for_init_target(&target, true, false);
  EXPECT_TRUE(is_operation(lvalue, eok_lvalue_cast));
  EXPECT_EQ(lvalue->type, Int());

  init_target whole;
  init_target_for_variable(&whole, Variable("m", array_of(array_of(Int(), 3), 4)));
  // Nested arrays are counted down to their innermost elements: 4 rows of 3 ints give 12.
  EXPECT_EQ(element_count_expr(&whole, ik_unsigned_int)->constant->integer.value, 12u);
  init_target scalar;
  init_target_for_variable(&scalar, Variable("i"));
  // A target that is not an array has no count, which is reported as a null expression rather than
  // as 1.
  EXPECT_EQ(element_count_expr(&scalar, ik_unsigned_int), nullptr);
}

TEST_F(InitTargets, ANewExceptionObjectIsAllocatedOnce) {
  type_entry* thrown = Struct({"code", "detail"});
  init_target target;
  init_target_for_exception_object(&target, thrown);
  // Building the lvalue is what creates the allocation call, so the routine and the variable
  // checked below are read after it.
  expr_node* object = lvalue_for_init_target(&target, true, false);
  EXPECT_EQ(Text(object), "*(cast)t = op85");
  routine_entry* allocate = runtime_routines.allocate_exception_routine;
  ASSERT_NE(allocate, nullptr);
  EXPECT_STREQ(allocate->header.name, "__cxa_allocate_exception");
  EXPECT_NE(f_skip_typerefs(allocate->type)->routine.supplement->exception_spec, nullptr);  // cannot throw
  // The path runs from the dereference to the cast, then to the assignment to the temporary, whose
  // second operand is the call.
  expr_node* call = second_operand(first_operand(first_operand(object)));
  ASSERT_TRUE(is_operation(call, eok_call)) << Text(call);
  // The first operand of a call is the callee, so the size argument is the node after it.
  expr_node* size = first_operand(call)->next;
  ASSERT_NE(size, nullptr);
  // Two int fields of 2 bytes each make 4.
  EXPECT_EQ(size->constant->integer.value, 4u);  // the size of the object
  EXPECT_NE(target.exception_object_variable, nullptr);
  // The target remembers its allocation, so asking for the lvalue again stops with a report. Code
  // that needs the object twice has to keep the first result.
  EXPECT_NE(StopReport([&] { lvalue_for_init_target(&target, true, false); }).find("exception object allocated twice"),
            std::string::npos);
}

TEST_F(InitTargets, CopySourcesAndTheirFaults) {
  // A descriptor names its source either through one of its two pointers or through the flag for
  // the exception being handled; exactly one may be set.
  copy_source_descr by_value = {nullptr, Variable("v"), false};
  init_target target;
  init_target_for_variable(&target, Variable("w"));
  EXPECT_EQ(Text(copy_source_lvalue(&by_value, &target, false, true)), "v");

  // The exception being handled: the unwind control block is asked for once, until a handler
  // is entered.
  copy_source_descr exception = {nullptr, nullptr, true};
  // This call must come before the one that enters the handler, because the saved control block is
  // checked in between.
  expr_node* peek = copy_source_lvalue(&exception, &target, false, false);
  EXPECT_EQ(runtime_routines.get_exception_ptr_routine->header.name, std::string("__cxa_get_exception_ptr"));
  EXPECT_NE(runtime_routines.saved_unwind_control_block, nullptr);
  EXPECT_FALSE(is_lvalue(peek));
  // Once the handler is entered the saved block is cleared, so a later exception cannot pick up
  // this one's block.
  copy_source_lvalue(&exception, &target, true, true);
  EXPECT_EQ(runtime_routines.saved_unwind_control_block, nullptr);

  struct Case {
    const char* what;
    copy_source_descr source;
    const char* report;
  };
  const Case cases[] = {
      {"no source", {nullptr, nullptr, false}, "not exactly one source"},
      {"two sources", {nullptr, Variable("x"), true}, "not exactly one source"},
  };
  for (const Case& test : cases) {
    // The table is const, so each case is copied into a local whose address can be passed on.
    copy_source_descr source = test.source;
    EXPECT_NE(StopReport([&] { copy_source_lvalue(&source, &target, false, true); }).find(test.report), std::string::npos)
        << test.what;
  }
}

// The object is reached through a pointer variable, so the member step applies to *this and not to
// the variable itself.
TEST_F(InitTargets, AConstructorInitializerPushesAMemberStep) {
  type_entry* holder = Struct({"a", "b"});
  ctor_init* initializer = alloc_ctor_init(2);
  initializer->target = FieldNamed(holder, "b");
  init_target target;
  init_target_through_variable(&target, Variable("this", make_pointer_type(holder, false, false)));
  // The target starts without a path; the supplied step is filled in from the initializer's field
  // and becomes the path.
  modify_ctor_init_pos_descr(alloc_pos_descr(), &target, initializer);
  ASSERT_NE(target.path, nullptr);
  EXPECT_EQ(target.path->field, FieldNamed(holder, "b"));
  EXPECT_EQ(init_target_type(&target), Int());
  expr_node* member = lvalue_for_init_target(&target, true, false);  // (*this).b
  EXPECT_EQ(Text(member), "op77");
  // The operand below the member access is the dereferenced pointer, which confirms that the step
  // was applied to the object.
  EXPECT_EQ(Text(first_operand(member)), "*this");

  ctor_init* bad = alloc_ctor_init(2);
  // A kind the function does not handle must stop with a report that names the function, not leave
  // a half-filled step.
  bad->kind = 3;
  EXPECT_NE(StopReport([&] { modify_ctor_init_pos_descr(alloc_pos_descr(), &target, bad); })
                .find("modify_ctor_init_pos_descr: bad kind"),
            std::string::npos);
}

}  // namespace
