// Operand references in inline assembler text and the replacement map of rewritten text.
#include "compiler_core/codegen/inlineasm/CgAsmSubstitution.h"

#include "compiler_core/codegen/base/BeMessages.h"
#include "compiler_core/diag/DiSourcePosition.h"
#include "tests/compiler_core/codegen/CodegenConsoleFixture.h"

#include <gtest/gtest.h>

namespace {

// Two value operands, the first named "x"; registers R0 and R1; with modifiers "m:R0".
class TwoOperands final : public CgAsmOperandTexts {
 public:
  uint32_t ValueOperandCount() const override { return 2; }
  // The -1 marks an unknown name, which is how the reference to y in the cases below becomes a
  // report.
  int32_t OperandByName(const std::string& name) const override { return name == "x" ? 0 : -1; }
  bool HasRegister(uint32_t operand) const override { return operand != missing; }
  // Modifier letters are put in front of the register, so %w0 gives w:R0 and a test can see that
  // they arrived with the right operand.
  std::string Text(uint32_t operand, const std::string& modifiers) const override {
    const std::string plain = "R" + std::to_string(operand);
    return modifiers.empty() ? plain : modifiers + ":" + plain;
  }
  // The default matches neither operand, so both have registers until a test names one of them
  // here.
  uint32_t missing = 99;
};

class CgAsmSubstitutionTest : public CodegenConsoleFixture {
 protected:
  CgAsmSubstitutionTest() { RegisterBeMessages(); }
  RewrittenText Substitute(const std::string& text) {
    // Emptied first, so that what is printed afterwards belongs to this substitution alone.
    printed.str("");
    return CgSubstituteOperands(RewrittenText{text, {}}, operands, DiSourceRange());
  }
  TwoOperands operands;
};

TEST_F(CgAsmSubstitutionTest, ReferencesBecomeRegisterTextsAndBadOnesAreReported) {
  struct Case {
    const char* source;
    const char* text;
    const char* report;  // a part of the report, or "" for none
  };
  // A bad reference is reported and replaced by nothing, while the text after it is kept: "ld
  // a,%[y] ; c" becomes "ld a, ; c". An unclosed bracket takes the rest of the text with it.
  const Case cases[] = {
      {"ld a,%1", "ld a,R1", ""},
      {"ld a,%[x]", "ld a,R0", ""},
      {"ldw x,%w0", "ldw x,w:R0", ""},
      {"ld a,%2", "ld a,", "Be029"},
      {"ld a,%[x", "ld a,", "Be029"},
      {"ld a,%[y] ; c", "ld a, ; c", "unsupported inline assembler argument reference: %[y]"},
      {"ld a,%q", "ld a,", "Be030"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(Substitute(c.source).text, c.text);
    if (*c.report)
      EXPECT_NE(printed.str().find(c.report), std::string::npos) << printed.str();
    else
      EXPECT_EQ(printed.str(), "");
  }
}

TEST_F(CgAsmSubstitutionTest, EveryReplacementIsRecordedWithTheSourceCharactersItTook) {
  const RewrittenText made = Substitute("a%%b%1");
  EXPECT_EQ(made.text, "a%bR1");
  // Each entry holds the offset in the source, the characters taken and the characters given. The
  // reference %1 starts at source offset 4, although its R1 lands at offset 3 of the new text,
  // because %% had shrunk to one character.
  EXPECT_EQ(made.replacements, (std::vector<RewrittenText::Replacement>{{1, 2, 1}, {4, 2, 2}}));
}

TEST_F(CgAsmSubstitutionTest, AnOperandWithoutRegisterStopsTheCompiler) {
  operands.missing = 1;
  EXPECT_NE(Stopped([&] { Substitute("ld a,%1"); }).find("Inline assembler argument is not in a register!"),
            std::string::npos);
}

TEST(CgRewrittenTextTest, CopiesStopAtTheEndAndEarlierReplacementsFollowTheNewOnes) {
  RewrittenText source{"abcdef", {{0, 1, 3}}};
  TextRewriter rewriter(source);
  rewriter.Copy(2);
  // Takes the "c" at source offset 2 and gives two characters, recorded as {2, 1, 2}.
  rewriter.Replace(1, "XY");
  // Only "def" is left, so the copy ends after three characters instead of ten.
  rewriter.Copy(10);
  // The position counts source characters, 2 + 1 + 3 = 6, not the seven characters produced.
  EXPECT_EQ(rewriter.Position(), 6u);
  const RewrittenText made = rewriter.Result();
  EXPECT_EQ(made.text, "abXYdef");
  EXPECT_EQ(made.replacements, (std::vector<RewrittenText::Replacement>{{2, 1, 2}, {0, 1, 3}}));

  // Keeps three characters from offset 2; the two skipped blanks are recorded as a replacement
  // that gives nothing, {0, 2, 0}.
  RewrittenText part = RewriteText(RewrittenText{"  nop", {}}, 2, 3);
  EXPECT_EQ(part.text, "nop");
  // Takes no source characters and gives one, and its entry goes ahead of the existing one.
  part.Prepend("\t");
  EXPECT_EQ(part.text, "\tnop");
  EXPECT_EQ(part.replacements, (std::vector<RewrittenText::Replacement>{{0, 0, 1}, {0, 2, 0}}));
}

}  // namespace
