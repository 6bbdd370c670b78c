// Values and expressions through the kernel stand-in: handles handed back by
// their last holder, formats and operation codes passed as the kernel takes
// them, the conversions that throw, and the evaluator over the test program.
#include "driver/framework/DkKernelCall.h"
#include "driver/framework/DkSymbols.h"
#include "driver/framework/KernelValue.h"
#include "tests/driver/framework/FrameworkTestKernel.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class ValuesTest : public FrameworkTest {
protected:
  // The text of the expression's value in the natural format, or its error.
  std::string Evaluate(const std::string& text) {
    KernelExpression expression;
    std::string error;
    if (expression.CompileInNewContext(text, true, &error) != 0) return "error: " + error;
    KernelValue value = KernelValue::Create();
    if (expression.EvaluateInNewContext(value, true, false, false, &error) != 0) return "error: " + error;
    std::string shown;
    if (value.Format(shown, 0, false) != 0) return "error: " + value.GetText();
    return shown;
  }
};

TEST_F(ValuesTest, LastHolderHandsTheValueBack) {
  BindWithProgram();
  {
    KernelValue made(KernelCall<DK_KERNEL_NewValue>());
    KernelValue copy = made;
    KernelValue other = KernelValue::Create();
    other = copy;
    EXPECT_EQ(CountCalls("128 FreeValue"), 1);  // the value other held before
  }
  EXPECT_EQ(CountCalls("128 FreeValue"), 2);
  ExpectNothingLentOutAtEnd();
}

TEST_F(ValuesTest, FormatsAndCodesOutsideTheirRangePassAsZero) {
  BindWithProgram();
  KernelValue value = KernelValue::Create();
  value.SetInt64(-5);
  std::string text = "kept";
  EXPECT_EQ(value.Format(text, 9, true), 0);
  EXPECT_EQ(text, "-5");
  EXPECT_EQ(CountCalls("142 FormatValue(" + std::to_string(value.GetHandle()) + ", 0, 1,"), 1);
  EXPECT_EQ(value.Format(text, 2, false), 0);
  EXPECT_EQ(text, "0xFFFFFFFFFFFFFFFB");
  EXPECT_EQ(value.Operate(value, 12), -1);  // passed as 0, which the kernel refuses
  EXPECT_EQ(value.OperateInt64(1, 7), 0);
  EXPECT_EQ(ValueToInt64(value), 2);
  text = "kept";
  KernelValue empty = KernelValue::Create();
  EXPECT_NE(empty.Format(text, 0, false), 0);
  EXPECT_EQ(text, "kept");
  ExpectNothingLentOutAtEnd();
}

TEST_F(ValuesTest, IntegersAndTextsRoundTrip) {
  BindWithProgram();
  KernelValue value = KernelValue::Create();
  value.SetInt64(INT64_MIN + 3);
  int64_t number = 0;
  EXPECT_TRUE(value.GetInt64(&number));
  EXPECT_EQ(number, INT64_MIN + 3);
  EXPECT_TRUE(value.GetInt64(nullptr));
  EXPECT_TRUE(value.IsTrue());
  value.SetText("abc");
  EXPECT_EQ(ValueToText(value), "abc");
  EXPECT_FALSE(value.GetInt64(&number));
  EXPECT_THROW(ValueToInt64(value), int16_t);
  value.SetInt(7);
  EXPECT_THROW(ValueToText(value), int16_t);
  EXPECT_EQ(ValueToLocation(value).GetAddress(), 7u);
  EXPECT_THROW(ValueToLocation(KernelValue::Create()), int16_t);
  ExpectNothingLentOutAtEnd();
}

TEST_F(ValuesTest, EvaluatorKnowsTheProgramsSymbolsAndTheTargetsTypes) {
  BindWithProgram();
  target[2] = 0x12;  // counter, most significant byte first
  target[3] = 0x34;
  target[1] = 5;     // flags
  target[8 + 3] = 0x33;
  const std::pair<const char*, const char*> cases[] = {
      {"&main", "0x803C"},
      {"sizeof(int)", "2"},
      {"sizeof(unsigned long long)", "8"},
      {"sizeof counter", "2"},
      {"sizeof(buffer)", "16"},
      {"counter + flags", "4665"},
      {"buffer + 3", "0x000B"},
      {"*(buffer + 3)", "51"},
      {"*&counter == counter", "1"},
      {"&helper < &main", "1"},
      {"-1 < 0", "1"},
      {"-flags", "-5"},
      {"0x7FFF + 1", "-32768"},  // int has 16 bits
      {"0x8000", "32768"},
      {"l_DATA", "25"},
      {"\"text\"", "\"text\""},
      {"nosuch + 1", "error: unknown symbol 'nosuch' at column 1"},
      {"1 +", "error: unexpected 'end of text' at column 4"},
      {"sizeof(struct x)", "error: unknown type 'struct x' at column 8"},
      {"*main", "error: '*' of a pointer to int ()"},
      {"&1", "error: '&' needs an object in memory"},
      {"*(unsigned int *)0", "error: unknown symbol 'unsigned' at column 3"},
  };
  for (auto [text, shown] : cases) EXPECT_EQ(Evaluate(text), shown) << text;
  kernel.SetDriver(nullptr);
  EXPECT_EQ(Evaluate("counter"), "error: cannot read memory at 0x0002");
  ExpectNothingLentOutAtEnd();
}

TEST_F(ValuesTest, CompilationReplacesTheExpressionAndItsErrorText) {
  BindWithProgram();
  KernelExpression expression;
  std::string error = "old";
  EXPECT_EQ(expression.CompileInNewContext("counter", false, &error), 0);
  EXPECT_EQ(error, "");
  EXPECT_TRUE(expression.IsCompiled());
  KernelExpression shared = expression;
  EXPECT_NE(expression.CompileInNewContext("counter +", false, &error), 0);
  EXPECT_THAT(error, HasSubstr("unexpected"));
  EXPECT_FALSE(expression.IsCompiled());
  EXPECT_TRUE(shared.IsCompiled());  // the copy keeps the earlier expression

  KernelValue untouched = KernelValue::Create();
  int32_t handle = untouched.GetHandle();
  trace.clear();
  EXPECT_EQ(expression.EvaluateInNewContext(untouched, true, false, false), -1);
  EXPECT_EQ(untouched.GetHandle(), handle);
  EXPECT_EQ(CountCalls("157 EvaluateExpression"), 0);
  EXPECT_EQ(KernelExpression().Evaluate(untouched, KernelContext(), false, false, false), -1);
  ExpectNothingLentOutAtEnd();
}

TEST_F(ValuesTest, ChangedConditionKeepsItsPreviousValueOnAStore) {
  BindWithProgram();
  KernelExpression condition;
  ASSERT_EQ(condition.Compile("counter", KernelContext::CreateBase(), true), 0);
  KernelValueStore store;
  KernelValue kept(store);
  auto hit = [&] {
    KernelValue now = KernelValue::Create();
    condition.Evaluate(now, KernelContext::CreateBase(), true, false, false);
    bool changed = kept.Differs(now);
    kept.AssignFrom(now);
    return changed;
  };
  target[3] = 1;
  hit();
  EXPECT_FALSE(hit());
  target[3] = 2;
  EXPECT_TRUE(hit());
  EXPECT_FALSE(hit());
}

TEST_F(ValuesTest, DerivedValuesAreObjectsInTargetMemory) {
  BindWithProgram();
  target[8 + 4] = 0x44;
  KernelValue buffer = KernelValue::Create();
  ASSERT_EQ(FromName<DkCVariableSymbol>("buffer", KernelContext()).GetValue(buffer), 0);
  EXPECT_TRUE(buffer.IsFlagged());
  DkLocation at;
  EXPECT_TRUE(buffer.GetLocation(at));
  EXPECT_EQ(at.GetAddress(), 8u);
  KernelValue element = KernelValue::Create();
  ASSERT_EQ(buffer.DeriveByIndex(4, element), 0);
  EXPECT_EQ(ValueToInt64(element), 0x44);
  EXPECT_NE(buffer.DeriveByIndex(16, element), 0);
  KernelValue word = KernelValue::Create();
  ASSERT_EQ(MakeValueAt(DkLocation(0, 0x0C), DkCType("unsigned int"), word), 0);
  EXPECT_EQ(ValueToInt64(word), 0x4400);
  KernelValue seven = KernelValue::Create();
  seven.SetInt64(7);
  word.AssignFrom(seven);
  EXPECT_EQ(target[0x0D], 7);
  EXPECT_EQ(word.GetType().ToText(false), "unsigned int");
  ExpectNothingLentOutAtEnd();
}

}  // namespace
