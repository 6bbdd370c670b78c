// The STM8 constraints of assembler statement operands: the class each letter gives, the
// register classes the allocator is asked for, what the front end accepts, the registers a
// clobber may name and how an allocated register reads in the statement text.
#include "compiler_core/stm8/cgen/TaInlineAsmControl.h"

#include "compiler_core/codegen/InlineAsmStatement.h"
#include "compiler_core/diag/DiSourcePosition.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/select/TaInlineAsmOperands.h"
#include "compiler_core/stm8/select/TaRegisterClasses.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Letter {
  const char* constraint;
  int32_t kind;
  int32_t registerClass;
};

TEST(TaInlineAsmControlTest, EachLetterGivesItsClassAndRegisterClass) {
  const Letter letters[] = {
      {"a", 17, TaClass::kA},     {"=a", 17, TaClass::kA}, {"+x", 17, TaClass::kX}, {"=&y", 17, TaClass::kY},
      {"r", 17, -1},              {"m", 0x20, -1},         {"i", 0x22, -1},         {"n", 0x22, -1},
      {"q", 0, -1},               {"=", 0, -1},
  };
  TaInlineAsmControl control;
  for (const Letter& letter : letters) {
    SCOPED_TRACE(letter.constraint);
    EXPECT_EQ(control.OutputConstraintKind(letter.constraint), letter.kind);
    EXPECT_EQ(control.RegisterClassForConstraint(letter.constraint), letter.registerClass);
  }
  // Without a type "r" has no width to choose a class by.
  EXPECT_EQ(control.RegisterClassForOperand("r", nullptr), -1);
  EXPECT_EQ(control.RegisterClassForOperand("=x", nullptr), TaClass::kX);
}

TEST(TaInlineAsmControlTest, TheFrontEndAcceptsKnownLettersOfTheirWidth) {
  struct Case {
    const char* constraint;
    uint64_t bytes;
    bool accepted;
  } cases[] = {
      {"a", 1, true},  {"a", 2, false}, {"x", 2, true}, {"y", 1, false}, {"r", 4, true},  {"r", 8, false},
      {"m", 1, true},  {"m", 5, false}, {"i", 2, true}, {"n", 4, true},  {"q", 1, false}, {"a", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.constraint) + " " + std::to_string(c.bytes));
    EXPECT_EQ(TaInlineAsmControl::Accepts(c.constraint, c.bytes), c.accepted);
  }
}

TEST(TaInlineAsmControlTest, AClobberTakesTheOneRegisterItNames) {
  TaInlineAsmControl control;
  const std::pair<const char*, int32_t> named[] = {
      {"A", TaClass::kA}, {"X", TaClass::kX},   {"Y", TaClass::kY}, {"XL", TaClass::kXL}, {"?b0", TaClass::kB0},
      {"?b1", 23},        {"?b15", 36},         {"?w0", TaClass::kW0}, {"?w7", 42},     {"?l3", 46},
      // As the front end hands them on: the "?" read as a modifier and gone; any case.
      {"b1", 23},         {"a", TaClass::kA},   {"yh", 22},           {"W2", TaClass::kW2}};
  for (const auto& [name, cls] : named) {
    SCOPED_TRACE(name);
    EXPECT_EQ(control.ConstraintKind(name), 16);
    EXPECT_EQ(control.RegisterClassOf(name), cls);
  }
  for (const char* none : {"memory", "cc", "?b16", "b", "?", ""}) {
    SCOPED_TRACE(none);
    EXPECT_EQ(control.ConstraintKind(none), 0);
    EXPECT_EQ(control.RegisterClassOf(none), -1);
  }
}

TEST(TaInlineAsmControlTest, ARegisterReadsByItsNameAndAWordByItsBytes) {
  TaInlineAsmControl control;
  const DiSourceRange nowhere;
  const InlineAsmOperandDescriptor descriptor(0, false, 2, -1, "=r", "", nowhere);
  CgInlineAsmArgInfo info(descriptor);
  const auto text = [&](uint32_t reg, const std::string& modifiers) {
    std::unique_ptr<InlineAsmRegisterOperand> operand(control.OperandForRegister(TaReg(reg).RegalNumber(), info));
    return modifiers.empty() ? operand->Text() : operand->Text(modifiers);
  };
  EXPECT_EQ(text(TaReg::kA, ""), "A");
  EXPECT_EQ(text(TaReg::kX, ""), "X");
  EXPECT_EQ(text(TaReg::kX, "h"), "XH");
  EXPECT_EQ(text(TaReg::kY, "l"), "YL");
  EXPECT_EQ(text(TaReg::kW0, "h"), "?b0");
  EXPECT_EQ(text(TaReg::kW0, "l"), "?b1");
  // A byte has no halves; an unknown letter leaves the name.
  EXPECT_EQ(text(TaReg::kA, "h"), "A");
  EXPECT_EQ(text(TaReg::kX, "w"), "X");
  EXPECT_EQ(control.OperandForRegister(-1, info), nullptr);
}

}  // namespace
