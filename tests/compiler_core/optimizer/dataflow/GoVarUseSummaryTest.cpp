// Which variables the data flow takes as address-exposed: those whose address escapes an
// access of their own, whatever routine it is handed to; and which pointer conversions end
// type-based alias answers for the function.
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include <gtest/gtest.h>

namespace {

using UseSummary = DataFlowFixture;

TEST_F(UseSummary, AnAddressEscapesUnlessAnAccessOfItsOwnUsesIt) {
  // Routines that hand the pointer back or write through it.
  TestFunction strcpy(Named("strcpy")), printf(Named("printf"));
  Universe().NameFunction("strcpy", &strcpy);
  Universe().NameFunction("printf", &printf);
  const auto call = [](const char* callee) {
    return std::string("expr (fcall int (funcaddr int* ") + callee +
           ") (arg int* (argend void) (varaddr int* v1)))\n";
  };
  struct Case {
    const char* name;
    std::string statement;
    bool exposed;
  };
  const Case cases[] = {
      {"the address of a load", "expr (load int var=v1 off=0 (varaddr int* v1))\n", false},
      {"the address of a store", "expr (store int var=v1 off=0 (varaddr int* v1) (const int 2))\n", false},
      {"through a conversion and an addition",
       "expr (load uchar var=v1 off=1 (addradd uchar* (conv uchar* (varaddr int* v1)) (const int 1)))\n", false},
      {"a statement of the address alone", "expr (varaddr int* v1)\n", false},
      {"stored as a value", "expr (store int* var=v2 off=0 (varaddr int** v2) (varaddr int* v1))\n", true},
      {"handed to a routine nobody describes", call("g"), true},
      {"handed to strcpy, which returns it", call("strcpy"), true},
      {"handed to printf, which may write through it", call("printf"), true},
  };
  for (const Case& c : cases) {
    Compute("enter\n" + c.statement + "leave 2\n");
    EXPECT_EQ(Var(1).UseFlag(false), c.exposed) << c.name;
    EXPECT_EQ(flow->AliasInfo().AddressExposed().Contains(Number(1)), c.exposed) << c.name;
  }
  Universe().NameFunction("strcpy", nullptr);
  Universe().NameFunction("printf", nullptr);
}

TEST_F(UseSummary, APointerConvertedToAnUnrelatedTypeEndsTypeBasedAnswers) {
  const GoOptimizeSettings saved = Shared().Settings();
  GoOptimizeSettings typeBased;
  typeBased.Enable(25);
  Shared().SetSettings(typeBased);
  struct Case {
    const char* target;
    bool kept;
  };
  const Case cases[] = {{"uchar*", true}, {"uint*", true}, {"void*", true}, {"int*", true},
                        {"float*", false}, {"long*", false}, {"int**", false}};
  for (const Case& c : cases) {
    Compute("enter\nexpr (conv " + std::string(c.target) + " (varaddr int* v1))\nleave 2\n");
    EXPECT_EQ(flow->AliasInfo().TypeBased(), c.kept) << c.target;
  }
  Compute("enter\nleave 2\n");
  EXPECT_TRUE(flow->AliasInfo().TypeBased());
  Shared().SetSettings(saved);
}

}  // namespace
