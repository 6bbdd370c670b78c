// System macros: registration of the table's rows when the kernel asks, and a
// macro call from the kernel with its arguments, its result and its failures.
#include "driver/framework/DkHostBinding.h"
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkMacros.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The tests install a macro table, let the test kernel ask for registration, then run macros by
// name through the kernel and compare its answer with the result value. The free functions are the
// macro bodies the table points to: 0 means success, another number or a thrown one means failure.
// A table has to be set before registration is requested, or nothing gets registered. This pointer
// records what a body received, so that a test can look at it after the run.
const KernelValue* lastArguments = nullptr;

int16_t Sum(int32_t count, KernelValue* arguments, KernelValue* result) {
  int64_t sum = 0;
  for (int32_t i = 0; i < count; ++i) sum += ValueToInt64(arguments[i]);
  result->SetInt64(sum);
  return 0;
}

int16_t NoArguments(int32_t, KernelValue* arguments, KernelValue* result) {
  lastArguments = arguments;
  result->SetInt64(7);
  return 0;
}

int16_t Throws(int32_t, KernelValue*, KernelValue*) { throw int16_t{-1}; }
int16_t Refuses(int32_t, KernelValue*, KernelValue*) { return 3; }

// Two rows are there for the edges: "__throws" stands twice and must be registered twice, and
// "__after" stands behind the row of nulls, so it must not be registered.
const DkMacroRow kTable[] = {
    {"__sum", "(int, int)", 2, &Sum},
    {"__none", "()", 0, &NoArguments},
    {"__throws", "(int)", 1, &Throws},
    {"__throws", "(int)", 1, &Throws},
    {"__refuses", "()", 0, &Refuses},
    {nullptr, nullptr, 0, nullptr},
    {"__after", "()", 0, &Refuses},
};

class MacrosTest : public FrameworkTest {
protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Bind();
    ExpectNothingLentOutAtEnd();
  }
  void TearDown() override {
    // The table is set outside the fixture object and would outlast it; the test without a table
    // relies on none being left over.
    SetMacroTable(nullptr);
    FrameworkTest::TearDown();
  }
  std::vector<std::string> Registered() {
    std::vector<std::string> names;
    for (const auto& macro : kernel.Macros().macros) names.push_back(macro.name + macro.parameters);
    return names;
  }
  // Runs the macro with integer arguments; the kernel's answer and the result.
  std::pair<int16_t, int64_t> Run(const std::string& name, std::vector<int64_t> numbers) {
    // The argument values pass to the driver, which hands them back.
    std::vector<int32_t> arguments;
    for (int64_t n : numbers) {
      int32_t value = KernelCall<DK_KERNEL_NewValue>();
      // The 64-bit number travels as two 32-bit halves, low half first: 40 goes as 40 and 0, and
      // -1 would go as 0xffffffff twice.
      KernelCall<DK_KERNEL_SetValueInt64>(value, static_cast<uint32_t>(n), static_cast<uint32_t>(n >> 32));
      arguments.push_back(value);
    }
    KernelValue result = KernelValue::Create();
    // A marker value: a run that still shows -99 afterwards had no result written back.
    result.SetInt64(-99);
    int16_t answer = kernel.RunMacro(name, arguments, result.GetHandle());
    return {answer, ValueToInt64(result)};
  }
};

TEST_F(MacrosTest, WithoutATableNothingIsRegisteredOrWithdrawn) {
  kernel.RequestMacroRegistration();
  EXPECT_THAT(Registered(), IsEmpty());
  EXPECT_EQ(CountCalls("57 "), 0);
  kernel.PluginCallbacks(GetPluginId())->UnregisterMacros();
  EXPECT_EQ(CountCalls("58 "), 0);
}

TEST_F(MacrosTest, RowsAreRegisteredUpToTheEndingRowDuplicatesIncluded) {
  SetMacroTable(kTable);
  kernel.RequestMacroRegistration();
  EXPECT_THAT(Registered(), ElementsAre("__sum(int, int)", "__none()", "__throws(int)", "__throws(int)", "__refuses()"));
  kernel.PluginCallbacks(GetPluginId())->UnregisterMacros();
  EXPECT_THAT(Registered(), IsEmpty());
}

TEST_F(MacrosTest, AMacroRunsOnItsArgumentsAndOnlyASuccessHandsItsResultBack) {
  SetMacroTable(kTable);
  kernel.RequestMacroRegistration();
  EXPECT_EQ(Run("__sum", {40, 2}), std::make_pair(int16_t{0}, int64_t{42}));
  // The address 1 is a marker that is compared but not dereferenced. Finding null afterwards
  // proves both that the body ran and that a macro without parameters gets no argument array.
  lastArguments = reinterpret_cast<const KernelValue*>(1);
  EXPECT_EQ(Run("__none", {}).second, 7);
  EXPECT_EQ(lastArguments, nullptr);
  // The successful runs above did hand results back, so their calls are dropped before the
  // failures are counted.
  trace.clear();
  EXPECT_EQ(Run("__throws", {1}), std::make_pair(int16_t{-1}, int64_t{-99}));
  EXPECT_EQ(Run("__refuses", {}), std::make_pair(int16_t{3}, int64_t{-99}));
  EXPECT_EQ(CountCalls("136 SetMacroResult"), 0);
  EXPECT_EQ(Run("__sum", {1}).first, -2) << "a wrong number of arguments";
  // An unknown name gives -1, the same number that "__throws" threw above, so the answer alone
  // does not tell the two apart.
  EXPECT_EQ(Run("__nosuch", {}).first, -1);
}

}  // namespace
