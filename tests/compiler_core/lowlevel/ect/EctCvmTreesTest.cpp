// The tracker's tree equality over trees made through the code generator's maker.
#include "compiler_core/lowlevel/ect/EctCvmTrees.h"
#include "tests/compiler_core/codegen/TreeFixture.h"

#include <gtest/gtest.h>

namespace {

// Compares trees made by the fixture's maker with EctCvmTreesEqual. Each tree is a sum of a loaded
// variable and a constant, so that one part can be changed at a time. A clone must also equal its
// source.
class EctCvmTreesTest : public TreeFixture {};

TEST_F(EctCvmTreesTest, MadeTreesAreEqualByShapeKindsAndData) {
  CgVariableLocation* a = Variable(byte);
  CgVariableLocation* b = Variable(byte);
  // Each call makes a new tree owned by the returned pointer, while the variable location is
  // shared. Since a and b have the same type, only the identity of the variable separates first
  // from otherVariable.
  auto sum = [&](CgVariableLocation* location, int32_t constant) {
    return std::unique_ptr<CgCvm>(maker.MakeOperator(14, byte, LoadOf(location), Const(constant)));
  };
  std::unique_ptr<CgCvm> first = sum(a, 1), same = sum(a, 1), otherVariable = sum(b, 1), otherConstant = sum(a, 2);
  EXPECT_TRUE(EctCvmTreesEqual(first.get(), same.get()));
  EXPECT_FALSE(EctCvmTreesEqual(first.get(), otherVariable.get()));
  EXPECT_FALSE(EctCvmTreesEqual(first.get(), otherConstant.get()));
  std::unique_ptr<CgCvm> copy(first->Clone());
  EXPECT_TRUE(EctCvmTreesEqual(first.get(), copy.get()));
}

}  // namespace
