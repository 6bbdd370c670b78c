// The runtime model pairs of the linked objects must agree key by key; "*" agrees with any.
#include "tests/tools/stm8link/LinkTestSupport.h"

#include <gtest/gtest.h>

namespace stm8link::test {
namespace {

// Each object has the same __rt_version, so __code_model is the one key on which two of them can
// disagree.
InputFile Model(const std::string& file, const std::string& codeModel) {
  return ObjectInput(file, "object name=" + file + "\nrtmodel __rt_version 4\nrtmodel __code_model " + codeModel + "\n");
}

TEST(RuntimeModel, DifferentValuesAreRefusedNamingBothObjects) {
  EXPECT_EQ(LinkInputs({Model("a.o", "small"), Model("b.o", "medium_or_large")}).errors,
            std::vector<std::string>{
                "runtime model attribute '__code_model' differs: 'small' in a.o, 'medium_or_large' in b.o"});
}

// The star comes first and two objects with the same plain value follow, so the link must accept
// the pair after the star as well.
TEST(RuntimeModel, AStarMatchesEitherValue) {
  for (const char* other : {"small", "medium_or_large"}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(LinkInputs({Model("any.o", "*"), Model("b.o", other), Model("c.o", other)}).outputs);
  }
}

TEST(RuntimeModel, AMemberIsCheckedOnlyWhenItIsPulled) {
  // Nothing refers to 'unused', so the member stays out. Its medium_or_large would clash with the
  // small of a.o if it were compared, so a link that succeeds shows it was not.
  const std::vector<uint8_t> member =
      Object("object name=m.c\nrtmodel __code_model medium_or_large\nlabel unused abs:0:1 public\n");
  EXPECT_TRUE(LinkInputs({Model("a.o", "small"), Input("lib.a", Archive({{"m.o", member}}, false))}).outputs);
}

}  // namespace
}  // namespace stm8link::test
