// The constant of a chain of address additions moved down to the variable address, over
// functions of the IR text form, with a target that may want the constant kept outermost.
#include "compiler_core/optimizer/cleanups/GoAddressConstantHoisting.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "tests/compiler_core/optimizer/cleanups/CleanupFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace go_hoisting_test {

class OutermostControl final : public GoTargetControlAdvanced {
public:
  explicit OutermostControl(GoTargetControl& control) : GoTargetControlAdvanced(control, nullptr, 1, 3, false) {}
  bool KeepsConstantOutermost(GoCvmAdapter) override { return keeps; }
  bool keeps = false;
};

class Hoisting : public CleanupFixture {
protected:
  Hoisting() : target(base) {}
  std::string Run(const std::string& text, bool* changed) {
    return After(text, [this](GoBlockList& blocks) { return GoAddressConstantHoisting::Run(blocks, target); }, changed);
  }

  GoTargetControl base;
  OutermostControl target;
};

// The address of v3 itself, as the front end gives a named object's, not a temporary's.
const std::string kV = "(varaddr int* v3 flag=0)";
const std::string kP = "(load int* var=v1 off=0 (varaddr int** v1))";
const std::string kI = ir_text::Load(3);
const std::string kJ = "(mul int " + ir_text::Load(3) + " (const int 2))";
// An offset that stores to what i reads: i may not move behind it.
const std::string kStoring = "(store int var=v3 off=0 (varaddr int* v3) (const int 1))";
std::string Plus(const std::string& address, const std::string& offset) {
  return "(addradd int* " + address + " " + offset + ")";
}
std::string ReadOf(const std::string& address, const std::string& fields = "") {
  return ir_text::kEnter + ir_text::Return("(load int " + fields + address + ")") + ir_text::kLeave;
}
// With the constant next to it, the access is known to lie in v3.
std::string ReadOfV3(const std::string& address) { return ReadOf(address, "var=v3 "); }

TEST_F(Hoisting, TheTopConstantGoesToTheVariableAddress) {
  struct {
    const char* what;
    std::string in, out;
  } const cases[] = {
      {"(&v + i) + 4", ReadOf(Plus(Plus(kV, kI), "(const int 4)")), ReadOfV3(Plus(Plus(kV, "(const int 4)"), kI))},
      {"((&v + i) + j) + 6", ReadOf(Plus(Plus(Plus(kV, kI), kJ), "(const int 6)")),
       ReadOfV3(Plus(Plus(Plus(kV, "(const int 6)"), kJ), kI))},
  };
  for (const auto& c : cases) {
    bool changed = false;
    EXPECT_EQ(Run(c.in, &changed), Printed(c.out)) << c.what;
    EXPECT_TRUE(changed) << c.what;
  }
}

// A single addition, a pointer or a temporary's address at the bottom, a constant inside the chain, and an offset
// whose evaluation the exchange would put after a store.
TEST_F(Hoisting, ChainsTheExchangeCannotImproveOrWouldReorderStay) {
  const std::string texts[] = {
      ReadOf(Plus(kV, "(const int 4)")),
      ReadOf(Plus(Plus(kP, kI), "(const int 4)")),
      ReadOf(Plus(Plus("(varaddr int* v3)", kI), "(const int 4)")),
      ReadOf(Plus(Plus(Plus(kV, kI), "(const int 4)"), kJ)),
      ReadOf(Plus(Plus(Plus(kV, kI), kStoring), "(const int 6)")),
  };
  for (const std::string& text : texts) {
    bool changed = true;
    EXPECT_EQ(Run(text, &changed), Printed(text)) << text;
    EXPECT_FALSE(changed) << text;
  }
}

TEST_F(Hoisting, ATargetKeepingTheConstantOutermostKeepsTheChain) {
  target.keeps = true;
  const std::string text = ReadOf(Plus(Plus(kV, kI), "(const int 4)"));
  bool changed = true;
  EXPECT_EQ(Run(text, &changed), Printed(text));
  EXPECT_FALSE(changed);
}

}  // namespace go_hoisting_test
