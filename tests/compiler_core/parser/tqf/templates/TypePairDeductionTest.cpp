// Deduction of template arguments from a written type and the type it is matched against:
// qualifiers under a pointer and the bound of an array, read off function templates'
// parameter types and a plain function's.
#include "tests/compiler_core/parser/tqf/templates/TemplateFixture.h"

#include "compiler_core/parser/tqf/il/constants.h"
#include "compiler_core/parser/tqf/il/qualifiers.h"
#include "compiler_core/parser/tqf/templates/class_arg_deduction.h"
#include "compiler_core/parser/tqf/templates/function_templates.h"
#include "compiler_core/parser/tqf/types/type_identity.h"

#include <cstring>

namespace {

class TypePairDeductionTest : public TemplateFixture {
protected:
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
  static template_arg_entry* Deduce(const char* templ, int index) {
    function_template_signature signature = signature_of_function_template(Named(templ, sk_function_template));
    type_entry* arg = ParamType(Named("args", sk_routine)->value.routine->type, index);
    return deduce_args_from_type_pairs({{ParamType(signature.prototype, 0), arg}}, signature.params);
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

}  // namespace
