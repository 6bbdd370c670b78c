// Symbol facades and lookups through the kernel stand-in over the symbols of the
// test program, and the symbol resolver that chooses among symbols of one name.
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelValue.h"
#include "platform/kernel/KernelProgram.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class SymbolsTest : public FrameworkTest {
protected:
  template <typename T>
  T Named(const std::string& name) {
    return FromName<T>(name, KernelContext());
  }
};

std::vector<std::string> Names(const std::vector<DkSymbol>& symbols) {
  std::vector<std::string> names;
  for (const DkSymbol& symbol : symbols) names.push_back(symbol.GetName());
  return names;
}

TEST_F(SymbolsTest, SymbolsOfTheProgramAreFoundByNameAndKind) {
  BindWithProgram();
  DkFunctionSymbol main = Named<DkFunctionSymbol>("main");
  ASSERT_NE(main.GetHandle(), 0);
  EXPECT_EQ(main.GetName(), "main");
  EXPECT_EQ(main.GetExtraText(), "_main");
  EXPECT_EQ(Named<DkFunctionSymbol>("counter").GetHandle(), 0);
  DkCVariableSymbol ticks = Named<DkCVariableSymbol>("ticks");
  EXPECT_EQ(ticks.GetQualifiedName(), "program::ticks");
  EXPECT_TRUE(ticks.IsFlagged2());
  EXPECT_FALSE(Named<DkCVariableSymbol>("counter").IsFlagged2());
  EXPECT_NE(Named<DkVariableSymbol>("counter").GetHandle(), 0);  // a C variable is a variable
  EXPECT_NE(Named<DkConstantSymbol>("main").GetHandle(), 0);     // a function is a constant
  EXPECT_TRUE(Named<DkAsmLabelSymbol>("s_DATA").IsFlagged());

  std::vector<DkFunctionSymbol> functions{DkFunctionSymbol(99)};
  EXPECT_EQ(GetSymbolsOfKind(functions), 2);
  EXPECT_EQ(functions[0].GetName(), "helper");
  EXPECT_EQ(functions[1].GetName(), "main");
  std::vector<DkCVariableSymbol> named;
  EXPECT_EQ(GetSymbolsNamed(std::string("total"), named), 1);
  EXPECT_THAT(Names(GetSymbolsNamed("buffer")), ElementsAre("buffer"));
  ExpectNothingLentOutAtEnd();
}

TEST_F(SymbolsTest, ViewOfAnotherKindHoldsNoHandle) {
  BindWithProgram();
  DkSymbol counter = Named<DkSymbol>("counter");
  EXPECT_EQ(counter.AsFunctionSymbol().GetHandle(), 0);
  EXPECT_EQ(counter.AsCVariableSymbol().GetHandle(), counter.GetHandle());
  EXPECT_EQ(counter.AsVariableSymbol().GetHandle(), counter.GetHandle());
  EXPECT_EQ(counter.AsAsmLabelSymbol().GetHandle(), 0);
}

TEST_F(SymbolsTest, KindWithoutSymbolsEmptiesTheVectorAndFreesNothing) {
  BindWithProgram();
  std::vector<DkTypedefSymbol> typedefs{DkTypedefSymbol(5)};
  EXPECT_EQ(GetSymbolsOfKind(typedefs), 0);
  EXPECT_TRUE(typedefs.empty());
  EXPECT_EQ(CountCalls("126 FreeArray"), 0);
  ExpectNothingLentOutAtEnd();
}

TEST_F(SymbolsTest, LocationsAreWrittenOnlyWhenThereIsOne) {
  BindWithProgram();
  DkLocation out(7, 7);
  EXPECT_FALSE(Named<DkAsmConstantSymbol>("l_DATA").GetLocation(out));
  EXPECT_EQ(out.GetAddress(), 7u);
  EXPECT_TRUE(Named<DkSymbol>("counter").GetLocation(out));
  EXPECT_EQ(out.GetAddress(), 2u);
  DkCVariableSymbol total = Named<DkCVariableSymbol>("total");
  EXPECT_TRUE(total.GetLocation(nullptr));
  EXPECT_TRUE(total.GetLocation(&out));
  EXPECT_EQ(out.GetAddress(), 4u);
  EXPECT_FALSE(DkCVariableSymbol(Named<DkSymbol>("main").GetHandle()).GetLocation(&out));
  EXPECT_EQ(out.GetAddress(), 4u);
}

TEST_F(SymbolsTest, LabelClassesOtherThanZeroAndOneBecomeTwo) {
  BindWithProgram();
  DkAsmLabelSymbol label = Named<DkAsmLabelSymbol>("s_DATA");
  EXPECT_EQ(label.GetLabelClass(), 1);
  for (int64_t answer : {2, 5, -1}) {
    kernel.InjectFailure(DK_KERNEL_LabelClass, answer);
    EXPECT_EQ(label.GetLabelClass(), 2) << answer;
  }
}

TEST_F(SymbolsTest, FacadesAreFreeToMakeAndDrop) {
  BindWithProgram();
  {
    DkSymbol a(3);
    DkFunctionSymbol b(4);
    DkSymbol c = b;
    c = a;
  }
  EXPECT_TRUE(trace.empty());
}

TEST_F(SymbolsTest, PlacesLeadToTheirSymbols) {
  BindWithProgram();
  EXPECT_THAT(Names(GetSymbolsAt(DkLocation(0, 0x803C))), ElementsAre("main"));
  EXPECT_TRUE(GetSymbolsAt(DkLocation(0, 0x803D)).empty());
  DkLocation next;
  EXPECT_TRUE(NextSymbolLocation(DkLocation(0, 0x8025), true, false, next));
  EXPECT_EQ(next.GetAddress(), 0x803Cu);
  EXPECT_FALSE(NextSymbolLocation(next, true, true, next));  // further steps leave the start behind
  EXPECT_EQ(next.GetAddress(), 0x803Cu);
  DkLocation end(0, 0xFFFF00);
  EXPECT_FALSE(NextSymbolLocation(end, true, false, next));
  EXPECT_EQ(next.GetAddress(), 0xFFFF00u);
  DkLocation counter;
  EXPECT_TRUE(LookupNameLocation("counter", counter));
  EXPECT_EQ(counter.GetAddress(), 2u);
  EXPECT_FALSE(LookupNameLocation("nosuch", counter));
  ExpectNothingLentOutAtEnd();
}

TEST_F(SymbolsTest, LocationInformationCopiesTheKernelsRecord) {
  BindWithProgram();
  DkLocationInfo info;
  ASSERT_EQ(LookupLocationInfo(DkLocation(0, 0x803D), info), 0);
  EXPECT_EQ(info.name, "main");
  EXPECT_EQ(info.lastText, "_main");
  EXPECT_EQ(info.first.GetAddress(), 0x803Cu);
  DkLocationInfo untouched;
  untouched.name = "kept";
  EXPECT_NE(LookupLocationInfo("nosuch", untouched, 1), 0);
  EXPECT_EQ(untouched.name, "kept");

  platform::kernel::SymbolRecord bare{"bare", "bare", "", platform::kernel::kSymbolAsmVariable, {0, 0, 0x40}, 2, 0, false, false};
  int32_t handle = kernel.Program().AddSymbol(bare);
  info.lastText = "old";
  GetLocationInfo(handle, info);
  EXPECT_EQ(info.lastText, "");  // a null last text
  DkAsmVariableSymbol variable(handle);
  EXPECT_EQ(variable.GetInfoLocation().GetAddress(), 0x40u);
  EXPECT_EQ(variable.GetInfoSecondLocation().GetAddress(), 0x41u);
  EXPECT_EQ(variable.GetInfoValue64(), 2u);
}

class Chooser : public DkSymbolResolver {
public:
  std::string asked;
  std::size_t candidates = 0;
  int Resolve(std::string& name, std::vector<DkSymbol>& symbols) override {
    asked = name;
    candidates = symbols.size();
    return 1;
  }
};

TEST_F(SymbolsTest, ResolverChoosesAmongSymbolsOfOneName) {
  BindWithProgram();
  platform::kernel::SymbolRecord twin{"counter", "other::counter", "", platform::kernel::kSymbolCVariable, {0, 0, 0x30}, 2, 0, true, false};
  int32_t second = kernel.Program().AddSymbol(twin);
  int32_t first = Named<DkSymbol>("counter").GetHandle();
  EXPECT_NE(first, second);
  {
    Chooser chooser;
    EXPECT_EQ(Named<DkSymbol>("counter").GetHandle(), second);
    EXPECT_EQ(chooser.asked, "counter");
    EXPECT_EQ(chooser.candidates, 2u);
  }
  EXPECT_TRUE(kernel.SymbolResolvers().empty());
  EXPECT_EQ(Named<DkSymbol>("counter").GetHandle(), first);
}

TEST_F(SymbolsTest, VariablesGiveTheirValues) {
  BindWithProgram();
  target[4] = 0x00;
  target[5] = 0x01;
  target[6] = 0x86;
  target[7] = 0xA0;
  KernelValue total = KernelValue::Create();
  EXPECT_EQ(Named<DkVariableSymbol>("total").GetValue(total), 0);
  EXPECT_EQ(ValueToInt64(total), 100000);
  KernelValue length = KernelValue::Create();
  EXPECT_EQ(Named<DkAsmConstantSymbol>("l_DATA").GetValue(length, KernelContext::CreateBase()), 0);
  EXPECT_EQ(ValueToInt64(length), 0x19);
  EXPECT_EQ(DkVariableSymbol(0).GetValue(length), -1);
  ExpectNothingLentOutAtEnd();
}

}  // namespace
