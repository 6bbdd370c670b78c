// What routine and variable symbols answer from their records: the special kind in the back
// end's numbering and the generated names of unnamed symbols.
#include "compiler_core/parser/tqf/il_alloc/il_alloc.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

class SymbolAnswers : public ObjectsFixture {
protected:
  label_entry* label() { return &labels.emplace_back(); }
  std::deque<label_entry> labels;
};

TEST_F(SymbolAnswers, SpecialKindsInTheBackEndsNumbering) {
  struct Case {
    uint8_t frontEnd;
    uint8_t backEnd;
  };
  // The front end numbers conversion functions before operator functions; the back end the
  // other way round.
  const Case cases[] = {{rsk_ordinary, 0}, {rsk_constructor, 1}, {rsk_destructor, 2},
                        {rsk_conversion, 4}, {rsk_operator, 3},   {9, 0}};
  for (const Case& c : cases) {
    routine_entry* routine = alloc_routine();
    routine->special_kind = c.frontEnd;
    EXPECT_EQ(FunctionSymbolFor(routine)->SpecialKind(), c.backEnd) << int(c.frontEnd);
  }
}

TEST_F(SymbolAnswers, AnUnnamedVariableIsNamedByItsSerialNumber) {
  variable_entry* variable = alloc_variable(1);
  variable->number = 17;
  EXPECT_EQ(VariableSymbolFor(variable)->UniqueName(), "<Var 17>");
}

TEST_F(SymbolAnswers, OtherUnnamedSymbolsKeepTheNumberTheyWereFirstGiven) {
  PaLabelSymbolTQF* a = LabelSymbolFor(label());
  PaLabelSymbolTQF* b = LabelSymbolFor(label());
  std::string first = b->UniqueName();
  std::string second = a->UniqueName();
  ASSERT_EQ(first.rfind("<Unnamed ", 0), 0u) << first;
  unsigned long number = std::stoul(first.substr(9));
  EXPECT_EQ(second, "<Unnamed " + std::to_string(number + 1) + ">");
  EXPECT_EQ(a->UniqueName(), second);
  EXPECT_EQ(b->UniqueName(), first);
}

}  // namespace
