// The kernel's expression reader on outside input: nesting deep enough to overflow the
// stack is refused with a reason, assignments need an object, the target's integer
// arithmetic wraps around, and message items join into one string.
#include "platform/kernel/Kernel.h"
#include "platform/kernel/KernelEvaluator.h"

#include <gmock/gmock.h>

#include <string>

using namespace platform::kernel;
using testing::HasSubstr;

namespace {

std::string Repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The value of the expression as `print` shows it, or "error: " and the reason.
std::string Printed(const std::string& text) {
  Kernel& kernel = TheKernel();
  std::string error, shown;
  auto tree = CompileExpressionText(kernel, text, error);
  ValueRecord value;
  if (!tree || !EvaluateExpressionTree(kernel, *tree, value, error) || !FormatValueText(kernel, value, 0, shown, error))
    return "error: " + error;
  return shown;
}

TEST(KernelEvaluatorTest, NestingTooDeepForTheStackIsRefused) {
  const struct {
    std::string text;
    const char* column;
  } cases[] = {
      {Repeated("-", 100000) + "1", "at column 257"},
      {Repeated("(", 100000) + "1" + Repeated(")", 100000), "at column 257"},
      {Repeated("*&", 50000) + "1", "at column 257"},
      {Repeated("1+", 100000) + "1", "at column 514"},
      {Repeated("1==", 100000) + "1", "at column 770"},
      {Repeated("1=", 100000) + "1", "at column 200002"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT(Printed(c.text), HasSubstr(std::string("expression nested too deeply ") + c.column)) << c.text.substr(0, 8);
  }
}

TEST(KernelEvaluatorTest, OnlyAnObjectInMemoryTakesAnAssignment) {
  EXPECT_EQ(Printed("1 = 2"), "error: '=' needs an integer or pointer object in memory");
  EXPECT_EQ(Printed("\"text\" = 2"), "error: '=' needs an integer or pointer object in memory");
  EXPECT_EQ(Printed("(1 == 1) = 2"), "error: '=' needs an integer or pointer object in memory");
  EXPECT_THAT(Printed("= 2"), HasSubstr("unexpected '='"));
  EXPECT_THAT(Printed("1 =="), HasSubstr("unexpected 'end of text'"));
}

TEST(KernelEvaluatorTest, NestingAUserWritesStillEvaluates) {
  EXPECT_EQ(Printed(Repeated("-", 254) + "7"), "7");
  EXPECT_EQ(Printed(Repeated("(", 200) + "5" + Repeated(")", 200)), "5");
  EXPECT_EQ(Printed(Repeated("1+", 255) + "1"), "256");
}

TEST(KernelEvaluatorTest, AMessageJoinsStringsAndIntegersIntoOneString) {
  EXPECT_EQ(Printed("__smessage \"a\", 1 + 2, \"b\""), "\"a3b\"");
  EXPECT_EQ(Printed("__smessage -5"), "\"-5\"");
  EXPECT_THAT(Printed("__smessage"), HasSubstr("unexpected 'end of text'"));
  EXPECT_THAT(Printed("1, 2"), HasSubstr("unexpected ','"));
  EXPECT_THAT(Printed(Repeated("__smessage ", 100000) + "1"), HasSubstr("expression nested too deeply"));
}

TEST(KernelEvaluatorTest, TargetIntegersWrapAround) {
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {
      {"-(0x8000000000000000)", "-9223372036854775808"},
      {"0x7FFFFFFFFFFFFFFF + 1", "-9223372036854775808"},
      {"0 - 0x8000000000000000 - 1", "9223372036854775807"},
      {"32767 + 1", "-32768"},  // the target's int has 16 bits
  };
  for (const auto& c : cases) EXPECT_EQ(Printed(c.text), c.shown) << c.text;
}

}  // namespace
