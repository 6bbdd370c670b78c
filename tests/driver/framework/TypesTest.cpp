// Type facades through the kernel stand-in: views asked for and tested, texts
// handed back, and the shared type-info handles returned exactly once.
#include "driver/framework/DkSymbols.h"
#include "driver/framework/DkTypes.h"
#include "driver/framework/KernelValue.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

namespace {

class TypesTest : public FrameworkTest {};

TEST_F(TypesTest, FacadeWithoutHandlesAsksTheKernelNothing) {
  BindWithProgram();
  DkType none;
  EXPECT_FALSE(none.IsValid());
  EXPECT_EQ(none.ToText(true), "");
  EXPECT_FALSE(none.AsCType().IsValid());
  EXPECT_FALSE(none.AsHostType().IsValid());
  DkTypeInfo info = none.GetTypeInfo();
  EXPECT_EQ(info.GetHandle(), 0);
  EXPECT_TRUE(trace.empty());
}

TEST_F(TypesTest, HostAndCSidesStayApart) {
  BindWithProgram();
  DkType host(0, 1);
  EXPECT_TRUE(host.IsValid());
  EXPECT_FALSE(host.AsCType().IsValid());
  DkTypeInfo info = host.GetTypeInfo();
  EXPECT_EQ(info.GetHandle(), 0);
  EXPECT_TRUE(trace.empty());
  EXPECT_TRUE(host.AsHostStringType().IsValid());
  EXPECT_FALSE(host.AsHostFileType().IsValid());
  EXPECT_EQ(host.ToText(false), "string");
  DkCType integer("int");
  EXPECT_FALSE(integer.AsHostType().IsValid());
  ExpectNothingLentOutAtEnd();
}

TEST_F(TypesTest, ViewsNarrowAKernelTypeToWhatItIs) {
  BindWithProgram();
  DkCType unsignedInt("unsigned int");
  ASSERT_TRUE(unsignedInt.IsValid());
  DkIntegerType integer = unsignedInt.AsIntegerType();
  ASSERT_TRUE(integer.IsValid());
  EXPECT_EQ(integer.GetSize(), 2);
  EXPECT_EQ(integer.GetBitSize(), 16);
  EXPECT_EQ(integer.GetEncoding(), 5);
  EXPECT_EQ(DkCType("long").AsScalarType().GetEncoding(), 8);
  EXPECT_FALSE(unsignedInt.AsPointerType().IsValid());
  EXPECT_FALSE(unsignedInt.AsFloatType().IsValid());

  DkPointerType pointer = unsignedInt.GetPointerType();
  EXPECT_EQ(pointer.ToText(false), "unsigned int *");
  EXPECT_EQ(pointer.GetPointee().ToText(false), "unsigned int");
  EXPECT_EQ(pointer.GetIntegerType().GetSize(), 2);
  EXPECT_TRUE(DkCType("char **").AsPointerType().GetPointee().AsPointerType().IsValid());
  EXPECT_FALSE(DkCType("no such type").IsValid());

  DkArrayType array = FromName<DkCVariableSymbol>("buffer", KernelContext()).GetType().AsArrayType();
  ASSERT_TRUE(array.IsValid());
  EXPECT_EQ(array.GetLength(), 16);
  EXPECT_EQ(array.GetElementType().ToText(false), "unsigned char");
  EXPECT_TRUE(array.AsAggregateType().IsValid());
  EXPECT_FALSE(array.AsStructureType().IsValid());

  DkCType function = FromName<DkFunctionSymbol>("main", KernelContext()).GetType();
  EXPECT_TRUE(function.AsFunctionType().IsValid());
  EXPECT_FALSE(function.AsDataType().IsValid());
  EXPECT_EQ(function.AsFunctionType().GetReturnType().ToText(false), "int");
  EXPECT_EQ(function.ToText(false), "int ()");
  EXPECT_TRUE(DkCType("void").AsVoidType().IsValid());
  ExpectNothingLentOutAtEnd();
}

TEST_F(TypesTest, EncodingsBeyondTheKernelsRangeBecomeTwentyThree) {
  BindWithProgram();
  DkScalarType scalar = DkCType("int").AsScalarType();
  const std::pair<int64_t, int32_t> cases[] = {{22, 22}, {0, 0}, {23, 23}, {24, 23}, {-1, 23}};
  for (auto [answer, encoding] : cases) {
    kernel.InjectFailure(DK_KERNEL_ScalarKind, answer);
    EXPECT_EQ(scalar.GetEncoding(), encoding) << answer;
  }
}

TEST_F(TypesTest, TypeInfoGoesBackOnceAfterItsLastCopy) {
  BindWithProgram();
  auto* first = new DkTypeInfo(DkCType("int").GetTypeInfo());
  const std::string release = "102 ReleaseTypeInfo(" + std::to_string(first->GetHandle()) + ")";
  auto* second = new DkTypeInfo(*first);
  auto* third = new DkTypeInfo(DkCType("long").GetTypeInfo());
  *third = *second;
  delete second;
  delete first;
  EXPECT_EQ(CountCalls(release), 0);
  delete third;
  EXPECT_EQ(CountCalls(release), 1);
  ExpectNothingLentOutAtEnd();
}

TEST_F(TypesTest, TypeInfoItemsOwnTheirHandles) {
  BindWithProgram();
  {
    DkTypeInfo info = DkCType("long").GetTypeInfo();
    DkTypeInfoItem item = info.GetItem(KernelValue::Create());
    int32_t own = item.GetHandle();
    const DkTypeInfoItem& same = item;
    item = same;  // assigned to itself
    EXPECT_EQ(item.GetHandle(), own);
    EXPECT_FALSE(item.IsValid());  // made for an empty value
    DkTypeInfoItem other(item);
    EXPECT_NE(other.GetHandle(), own);
    item = other;
    EXPECT_NE(item.GetHandle(), own);
    EXPECT_NE(item.GetHandle(), other.GetHandle());
    EXPECT_EQ(item.GetNumber(), 4);
    KernelValue value = KernelValue::Create();
    EXPECT_EQ(item.GetValue(value), 0);
    EXPECT_EQ(ValueToInt64(value), 4);
  }
  ExpectNothingLentOutAtEnd();
}

}  // namespace
