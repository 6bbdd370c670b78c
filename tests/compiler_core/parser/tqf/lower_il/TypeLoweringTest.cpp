// Type lowering: chains of types lowered once, the C++ kinds replaced for the back end, and
// routine types given their hidden parameters in the order the calling convention wants.
#include "compiler_core/parser/tqf/il/routine_utilities.h"
#include "compiler_core/parser/tqf/lower_il/lowering_driver.h"
#include "compiler_core/parser/tqf/lower_il/type_lowering.h"
#include "compiler_core/parser/tqf/types/type_queries.h"
#include "tests/compiler_core/parser/tqf/lower_il/LoweringFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TypeLowering : public LoweringFixture {
protected:
  // The parameters of a routine type: "r" for the hidden result pointer, "t" for `this`,
  // declared ones by name; "=" marks one that keeps a default argument.
  static std::string Params(type_entry* routine_type) {
    std::string text;
    for (param_type_entry* param = routine_type->routine.supplement->param_types; param; param = param->next) {
      if (!text.empty()) text += " ";
      if (param->flags_a & ptf_hidden)
        text += param->type->kind == tk_typeref ? "t" : "r";  // `this` alone is const-qualified
      else
        text += param->name;
      if (param->default_arg) text += "=";
    }
    return text;
  }
  static type_entry* Struct() {
    type_entry* type = alloc_type(tk_struct);
    type->size = 2;
    return type;
  }
  static type_entry* Routine(type_entry* return_type, uint8_t flags, uint8_t flags2, type_entry* member_class) {
    type_entry* routine = make_routine_type_with_params(return_type, Int(), Int());
    routine_supplement* supplement = routine->routine.supplement;
    supplement->routine_flags |= flags;
    supplement->routine_flags2 |= flags2;
    supplement->member_class_type = member_class;
    supplement->param_types->name = "a";
    supplement->param_types->default_arg = Value("d");
    supplement->param_types->next->name = "b";
    return routine;
  }
};

TEST_F(TypeLowering, AChainOfTypesIsLoweredOnceAlongItsReferences) {
  type_entry* element = typedef_of(cached_integer_type(ik_short), "S");
  type_entry* pointer = make_pointer_type(array_of(element, 3), false, false);
  lower_type(pointer);
  for (type_entry* type : {pointer, pointer->pointer.pointed_to_type, element, element->typeref.referenced_type})
    EXPECT_TRUE(is_lowered(type)) << int(type->kind);
  // Lowered once: a second request leaves a type alone even where lowering would change it.
  type_entry* parameter = alloc_type(tk_template_param);
  mark_lowered(parameter);
  lower_type(parameter);
  EXPECT_EQ(parameter->kind, tk_template_param);
}

TEST_F(TypeLowering, CplusplusKindsTheBackEndDoesNotKnowAreReplaced) {
  type_entry* parameter = alloc_type(tk_template_param);
  lower_type(parameter);
  EXPECT_EQ(parameter->kind, tk_error);

  type_entry* null_pointer = alloc_type(tk_nullptr);
  type_entry* named = typedef_of(null_pointer, "nullptr_t");
  lower_type(named);
  ASSERT_EQ(null_pointer->kind, tk_typeref);
  type_entry* stand_in = null_pointer->typeref.referenced_type;
  ASSERT_EQ(stand_in->kind, tk_pointer);
  EXPECT_EQ(f_skip_typerefs(stand_in->pointer.pointed_to_type)->kind, tk_void);
  EXPECT_EQ(null_pointer->size, stand_in->size);
  // The form it had stays reachable for the name lowering, also through a typedef.
  EXPECT_EQ(member_pointer_form(named)->kind, tk_nullptr);
  EXPECT_EQ(member_pointer_form(null_pointer), null_pointer->typeref.attached_type);
  EXPECT_EQ(member_pointer_form(Int()), Int());

  // A pointer to a data member stands for the member's offset, and keeps its form too.
  type_entry* owner = alloc_type(tk_struct);
  mark_lowered(owner);  // the class lowering is another step
  type_entry* offset = alloc_type(tk_ptr_to_member);
  offset->ptr_to_member.member_type = Int();
  offset->ptr_to_member.member_class_type = owner;
  lower_type(offset);
  ASSERT_EQ(offset->kind, tk_typeref);
  EXPECT_EQ(offset->typeref.referenced_type, cached_integer_type(data_member_pointer_int_kind()));
  EXPECT_EQ(member_pointer_form(offset)->kind, tk_ptr_to_member);
  EXPECT_EQ(member_pointer_form(offset)->ptr_to_member.member_class_type, owner);

  struct Case {
    uint8_t kind;
    const char* stop;
  };
  for (const Case& test : {Case{tk_imaginary, "lower_type: bad kind"}, Case{tk_unknown, "lower_type: bad kind"},
                           Case{tk_struct, "prelower_class_type: not in lowered-IL mode"}}) {
    type_entry* type = alloc_type(test.kind);
    std::string report = StopReport([&] { lower_type(type); });
    EXPECT_NE(report.find(test.stop), std::string::npos) << int(test.kind) << ": " << report;
  }
}

TEST_F(TypeLowering, RoutineTypesGetTheirHiddenParametersAndLoseDefaultArguments) {
  type_entry* result = Struct();
  mark_lowered(result);  // the class lowering is another step
  struct Case {
    const char* what;
    uint8_t flags;
    uint8_t flags2;
    bool member;
    const char* params;
  };
  const Case cases[] = {
      {"a plain routine", 0, 0, false, "a b"},
      {"a pending class return becomes a result pointer", rf_class_return_pending, 0, false, "r a b"},
      {"`this` follows the result pointer", rf_hidden_result, 0, true, "r t a b"},
      {"or comes first when the type asks", rf_hidden_result, rf2_this_first, true, "t r a b"},
      {"a pending return forgets the this-first wish", rf_class_return_pending, rf2_this_first, true, "r t a b"},
      {"`this` alone", 0, 0, true, "t a b"},
  };
  for (const Case& test : cases) {
    type_entry* routine = Routine(result, test.flags, test.flags2, test.member ? result : nullptr);
    lower_type(routine);
    EXPECT_EQ(Params(routine), test.params) << test.what;
    routine_supplement* supplement = routine->routine.supplement;
    bool hidden_result = test.flags != 0;
    EXPECT_EQ(f_skip_typerefs(routine->routine.return_type)->kind, hidden_result ? tk_void : tk_struct) << test.what;
    EXPECT_EQ(bool(supplement->routine_flags & rf_hidden_result), hidden_result) << test.what;
    EXPECT_FALSE(supplement->routine_flags & rf_class_return_pending) << test.what;
    if (test.member) {
      param_type_entry* this_param = supplement->param_types;
      while (!(this_param->type->kind == tk_typeref)) this_param = this_param->next;
      // A const pointer: the routine cannot change which object it works on.
      EXPECT_TRUE(this_param->type->typeref.typeref_qualifiers.qualifiers & tq_const) << test.what;
    }
  }
}

TEST_F(TypeLowering, ParameterQualifiersKeptApartAreFoldedByTheTarget) {
  type_entry* routine = Routine(Int(), 0, 0, nullptr);
  param_type_entry* param = routine->routine.supplement->param_types;
  param->flags_a |= ptf_qualifiers_apart;
  param->qualifiers = {tq_const, 0};
  std::string report = StopReport([&] { lower_type(routine); });
  EXPECT_NE(report.find("pa_parameter_type_hook: hook not installed"), std::string::npos) << report;

  // The target is given the type with the parameter's own qualifiers; its answer replaces the
  // parameter's type, which keeps no qualifiers apart any more.
  static type_entry* asked = nullptr;
  static type_entry* answer = nullptr;
  answer = cached_integer_type(ik_long);
  auto saved = fe_adapter_hooks.parameter_type;
  fe_adapter_hooks.parameter_type = [](type_entry* qualified, routine_entry*) {
    asked = qualified;
    return answer;
  };
  type_entry* folded = Routine(Int(), 0, 0, nullptr);
  param = folded->routine.supplement->param_types;
  param->flags_a |= ptf_qualifiers_apart;
  param->qualifiers = {tq_const, 0};
  lower_type(folded);
  fe_adapter_hooks.parameter_type = saved;
  ASSERT_NE(asked, nullptr);
  EXPECT_TRUE(asked->typeref.typeref_qualifiers.qualifiers & tq_const);
  EXPECT_EQ(param->type, answer);
  EXPECT_FALSE(param->flags_a & ptf_qualifiers_apart);
  EXPECT_EQ(param->qualifiers.qualifiers, 0u);
}

}  // namespace
