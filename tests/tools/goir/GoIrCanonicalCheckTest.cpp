// The verifier's canonical-form rule: canonical statements give no finding, and each node of
// a kind only the IR builder makes gives one that names it, save the conditionals once
// conditional formation has made them.
#include "compiler_core/optimizer/ir/GoCvmList.h"
#include "tools/goir/GoIrCanonicalCheck.h"
#include "tools/goir/GoIrText.h"

#include <gmock/gmock.h>

namespace {

TEST(CanonicalForm, OnlyKindsTheBuilderAloneMakesAreFound) {
  GoIrUniverse universe;
  GoCvmList& roots = universe.Function().RootList();
  ASSERT_TRUE(GoIrRead("label L1\n"
                       "jumpt L1 (lt int (load int var=v1 off=0 (varaddr int* v1)) (const int 3))\n"
                       "expr (store int var=v1 off=0 (varaddr int* v1) (add int (const int 1) (const int 2)))\n",
                       universe, roots, nullptr));
  EXPECT_THAT(GoIrCanonicalFindings(universe.Function(), false), testing::IsEmpty());
  ASSERT_TRUE(GoIrRead("jumpt L1 (gt int (const int 1) (const int 2))\n"
                       "expr (seq int (const int 1) (bitpostinc uint bit=2 width=2 (varaddr uint* v2)))\n"
                       "return (qmark int (const int 1) (alt int (const int 2) (const int 3)))\n"
                       "label L1\n",
                       universe, roots, nullptr));
  EXPECT_THAT(GoIrCanonicalFindings(universe.Function(), false),
              testing::ElementsAre(testing::HasSubstr("gt node"), testing::HasSubstr("bitpostinc node"),
                                   testing::HasSubstr("seq node"), testing::HasSubstr("alt node"),
                                   testing::HasSubstr("qmark node")));
  EXPECT_THAT(GoIrCanonicalFindings(universe.Function(), true),
              testing::ElementsAre(testing::HasSubstr("gt node"), testing::HasSubstr("bitpostinc node"),
                                   testing::HasSubstr("seq node")));
  roots.Clear();
}

}  // namespace
