// Deduction of template arguments from a written type and the type it is matched against:
// qualifiers under a pointer, the bound of an array and the bases of a derived class, read
// off function templates' parameter types and a plain function's.
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/lexical/generalized_identifiers.h"
#include "compiler_core/parser/tqf/templates/class_arg_deduction.h"
#include "compiler_core/parser/tqf/templates/class_template_ids.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/type_identity.h"

#include <cstring>

namespace {

class TypePairDeductionTest : public TemplateFixture {
protected:
  // The units name class template instances in the templates' parameters and as bases.
  TypePairDeductionTest() { generalized_identifier_lookup.class_template_id = scan_class_template_id; }
  ~TypePairDeductionTest() override { generalized_identifier_lookup.class_template_id = nullptr; }

  static symbol_entry* Named(const char* name, uint8_t kind) {
    for (symbol_entry* symbol = pointers_block_of(scope_stack[scope_depth])->first_symbol; symbol; symbol = symbol->scope_next)
      if (symbol->kind == kind && std::strcmp(symbol->identifier->spelling, name) == 0) return symbol;
    ADD_FAILURE() << "no symbol " << name;
    return nullptr;
  }
  static type_entry* ParamType(type_entry* routine_type, int index) {
    param_type_entry* param = routine_type->routine.supplement->param_types;
    for (; index > 0; --index) param = param->next;
    return param->type;
  }
  // The values deduced from the template's first parameter type against the plain
  // function's parameter `index`; null when the deduction fails.
  static template_arg_entry* Deduce(const char* templ, int index, bool derived_allowed = false) {
    function_template_signature signature = signature_of_function_template(Named(templ, sk_function_template));
    type_entry* arg = ParamType(Named("args", sk_routine)->value.routine->type, index);
    return deduce_args_from_type_pairs({{ParamType(signature.prototype, 0), arg, derived_allowed}}, signature.params);
  }
};

TEST_F(TypePairDeductionTest, QualifiersUnderAPointerAndAnArrayBoundAreReadOff) {
  CplusplusUnit(
      "enum E { e0, e1 };\n"
      "template<class T> void pointer(T*);\n"
      "template<class T> void to_const(const T*);\n"
      "template<class T, long N> void bounded(T (&)[N]);\n"
      "template<class T, E N> void enum_bounded(T (&)[N]);\n"
      "void args(const int*, int*, int (&)[10]);\n");

  template_arg_entry* values = Deduce("pointer", 0);
  ASSERT_NE(values, nullptr);
  EXPECT_TRUE(f_identical_types(static_cast<type_entry*>(values->value[0]), qualified_type(Int(), tq_const, 0), 0));
  EXPECT_EQ(values->next, nullptr);

  // const T* asks for a const target that int* lacks.
  EXPECT_EQ(Deduce("to_const", 1), nullptr);

  values = Deduce("bounded", 2);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->value[0], Int());
  ASSERT_NE(values->next, nullptr);
  auto count = static_cast<constant_entry*>(values->next->value[0]);
  ASSERT_EQ(count->kind, ck_integer);
  EXPECT_EQ(count->integer.value, 10u);
  // The count is a constant of the parameter's type, not of the array's.
  EXPECT_EQ(count->type, Long());

  // An element count never becomes an enumerator.
  EXPECT_EQ(Deduce("enum_bounded", 2), nullptr);
}

TEST_F(TypePairDeductionTest, AnInstancePatternMatchesTheOneBaseOfADerivedClassOnlyWhenAllowed) {
  CplusplusUnit(
      "template<class T> struct B { };\n"
      "struct D : B<long> { };\n"
      "struct M : D { };\n"
      "struct E : B<int>, B<long> { };\n"
      "template<class T> void base(B<T>);\n"
      "template<class T> void pair_base(B<B<T> >);\n"
      "struct P : B<B<char> > { };\n"
      "void args(D, M, E, B<int>, P, const D);\n");

  EXPECT_EQ(Deduce("base", 0), nullptr) << "a derived class is no instance";
  template_arg_entry* values = Deduce("base", 0, true);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->value[0], Long());
  free_template_arg_list(values);

  // An indirect base counts as a direct one.
  values = Deduce("base", 1, true);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->value[0], Long());
  free_template_arg_list(values);

  // Two bases that each match leave T undecided.
  EXPECT_EQ(Deduce("base", 2, true), nullptr);

  // The instance itself matches as written, with or without the rule.
  values = Deduce("base", 3, true);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->value[0], Int());
  free_template_arg_list(values);

  // The base's own arguments are matched part by part.
  values = Deduce("pair_base", 4, true);
  ASSERT_NE(values, nullptr);
  EXPECT_EQ(values->value[0], cached_integer_type(ik_char));
  free_template_arg_list(values);

  // A const argument does not bind to a base the pattern names without const.
  EXPECT_EQ(Deduce("base", 5, true), nullptr);
}

}  // namespace
