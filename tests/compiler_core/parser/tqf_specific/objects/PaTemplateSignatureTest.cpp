// Template signature records: the indexes the formatter asks of the innermost record under
// construction, deep copies, the order of records, and the template levels of classes.
#include "compiler_core/parser/tqf/il/cached_types.h"
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "compiler_core/parser/tqf_specific/objects/PaTemplateSignature.h"
#include "compiler_core/parser/tqf_specific/objects/PaTypeCompare.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Signature = PaTemplateSignature;
using Parameters = std::vector<Signature::Parameter>;

class TemplateSignatures : public ObjectsFixture {};

// The innermost record answers: a type or parameter asked again keeps its first index; a
// parameter is kept as its position from 0 and the levels between the entity and its template.
TEST_F(TemplateSignatures, TheInnermostRecordCollectsTypesAndParameters) {
  PaType* int_type = integer(ik_int);
  PaType* char_type = integer(ik_char);
  PaTemplateSignatureBuilder outer(3);
  outer.Append("void %n");
  EXPECT_EQ(PaTemplateSignatureBuilder::TypeIndex(int_type), 0u);
  {
    PaTemplateSignatureBuilder inner(1);
    EXPECT_EQ(PaTemplateSignatureBuilder::TypeIndex(char_type), 0u);
    EXPECT_EQ(PaTemplateSignatureBuilder::ParameterIndex(1, 1), 0u);
    Signature made = inner.Finish();
    EXPECT_EQ(made.TypeCount(), 1u);
    EXPECT_EQ(made.Type(0), char_type);
    EXPECT_EQ(made.ParameterAt(0), Signature::Parameter(0, 0));
  }
  EXPECT_EQ(PaTemplateSignatureBuilder::TypeIndex(char_type), 1u);
  EXPECT_EQ(PaTemplateSignatureBuilder::TypeIndex(int_type), 0u);
  EXPECT_EQ(PaTemplateSignatureBuilder::ParameterIndex(2, 1), 0u);
  EXPECT_EQ(PaTemplateSignatureBuilder::ParameterIndex(1, 3), 1u);
  EXPECT_EQ(PaTemplateSignatureBuilder::ParameterIndex(2, 1), 0u);
  outer.Append("(int)");
  Signature signature = outer.Finish();
  EXPECT_EQ(signature.Text(), "void %n(int)");
  ASSERT_EQ(signature.TypeCount(), 2u);
  EXPECT_EQ(signature.Type(1), char_type);
  ASSERT_EQ(signature.ParameterCount(), 2u);
  EXPECT_EQ(signature.ParameterAt(0), Signature::Parameter(1, 2));
  EXPECT_EQ(signature.ParameterAt(1), Signature::Parameter(0, 0));
}

TEST_F(TemplateSignatures, CopiesAreDeepAndRecordsOrderByTextTypesAndParameters) {
  PaType* int_type = integer(ik_int);
  PaType* long_type = integer(ik_long);
  Signature a("%n<T>", {int_type}, {{0, 0}});
  Signature copy = a;
  {
    Signature scratch("x", {}, {});
    scratch = a;
    EXPECT_EQ(scratch, a);
  }
  EXPECT_EQ(copy, a);
  EXPECT_EQ(copy.Text(), "%n<T>");

  struct Case {
    Signature smaller, larger;
  };
  const Case cases[] = {
      {Signature("%n<A>", {long_type}, {}), Signature("%n<B>", {int_type}, {})},  // the text first
      {Signature("%n", {int_type}, {}), Signature("%n", {int_type, int_type}, {})},
      {Signature("%n", {}, {{0, 1}}), Signature("%n", {}, {{1, 0}})},
      {Signature("%n", {}, {{0, 0}}), Signature("%n", {}, {{0, 1}})},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.smaller < c.larger) << c.smaller.Text();
    EXPECT_FALSE(c.larger < c.smaller) << c.smaller.Text();
    EXPECT_FALSE(c.smaller == c.larger) << c.smaller.Text();
  }
  bool int_first = PaTypeLess()(int_type, long_type);
  EXPECT_EQ(Signature("%n", {int_type}, {}) < Signature("%n", {long_type}, {}), int_first);
  EXPECT_FALSE(a < copy);
}

// Classes that no template made lie in no template level and have no argument list; the records
// of template instances wait for the templates.
TEST_F(TemplateSignatures, EntitiesOutsideTemplatesHaveNoLevelsAndNoArguments) {
  type_entry* plain = structure_of(tk_struct, 2, 1, {});
  EXPECT_EQ(TemplateLevels(of(plain)), 0u);
  EXPECT_STOP(TemplateNameOfClass(of(plain)), "TemplateNameOfClass: the primary template of a class");
  EXPECT_STOP(TemplateNameOfFunction(nullptr), "TemplateNameOfFunction: function templates");
  routine_entry* routine = alloc_routine();
  EXPECT_TRUE(TemplateArgumentsOfClass(of(plain)).AtEnd());
  EXPECT_TRUE(TemplateArgumentsOfFunction(FunctionSymbolFor(routine)).AtEnd());

  // What an instance records is handed out as the list's first entry.
  template_arg_entry argument{};
  argument.kind = tak_type;
  argument.value[0] = cached_integer_type(ik_int);
  plain->class_type.supplement->template_args = &argument;
  routine->template_args = &argument;
  EXPECT_EQ(TemplateArgumentsOfClass(of(plain)).Type(), integer(ik_int));
  EXPECT_EQ(TemplateArgumentsOfFunction(FunctionSymbolFor(routine)).Type(), integer(ik_int));
  EXPECT_STOP(TemplateLevels(of(plain)), "TemplateLevels: class template instances");
}

}  // namespace
