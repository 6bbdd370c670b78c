// Compound-assignment formation over functions of the IR text form, with a target control that
// wants the formation and accepts the update accesses and one-bit stores each case names.
#include "compiler_core/optimizer/compound/GoCompoundAssignment.h"
#include "compiler_core/optimizer/adapter/GoCvmOperators.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "compiler_core/optimizer/ir/GoCvm.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace go_compound_test {

struct Answers {
  bool wanted = true;
  // The operator numbers of the update accesses the target performs.
  std::set<int32_t> accesses;
  bool bitWrites = false;
};

class AnsweringControl final : public GoTargetControlAdvanced {
public:
  AnsweringControl(GoTargetControl& control, const Answers& answers)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), answers_(answers) {}
  bool WantsReadModifyWrite() override { return answers_.wanted; }
  bool AllowsUpdateAccess(int32_t op, GoCvmAdapter) override {
    if (op == GoKindToCvmOperator(go_bit_store)) return answers_.bitWrites;
    return answers_.accesses.count(op) != 0;
  }

private:
  const Answers& answers_;
};

using AnsweringTarget = GoAnsweringTarget<AnsweringControl, const Answers>;

// v1 an unsigned char, v2 a float, v3 to v5 ints.
class Compound : public DataFlowFixture {
protected:
  Compound() {
    GoVarTab& table = Shared().VarTab();
    const char* const types[] = {"uchar", "float", "int", "int", "int"};
    for (const char* type : types)
      if (table.ByCreation().size() < 5) table.NewTemporary(Universe().TypeNamed(type));
  }
  ~Compound() override { Shared().AdoptDataFlow(nullptr); }
  std::string Run(const std::string& text) {
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
    GoFunction::SetCurrent(&Shared());
    GoCompoundAssignment::RunOnFunction(Shared());
    GoFunction::SetCurrent(nullptr);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  // The text as the printer gives it, through a target that wants nothing.
  std::string Unchanged(const std::string& text) {
    const Answers kept = answers;
    answers = Answers{};
    answers.wanted = false;
    const std::string out = Run(text);
    answers = kept;
    return out;
  }

  Answers answers;
  // Asks the answers for the whole test; the universe's function then has the plain target.
  const ScopedTargetControl target_{new AnsweringTarget(answers), &Shared()};
};

const std::string kV1 = "(load uchar var=v1 off=0 (varaddr uchar* v1))";
std::string StoreV1(const std::string& value) { return "expr (store uchar var=v1 off=0 (varaddr uchar* v1) " + value + ")\n"; }
std::string Body(const std::string& statements) { return ir_text::kEnter + statements + ir_text::Return(ir_text::Load(3)) + ir_text::kLeave; }
std::string Access(const char* kind, int v, const std::string& operand) {
  const std::string name = "v" + std::to_string(v);
  return std::string("expr (") + kind + " int var=" + name + " off=0 (varaddr int* " + name + ") " + operand + ")\n";
}
std::string Add(const std::string& a, const std::string& b) { return "(add int " + a + " " + b + ")"; }

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

TEST_F(Compound, AStoreOfAnOperationOnItsOwnLocationBecomesTheUpdateAccess) {
  using namespace ir_text;
  answers.accesses = {GoKindToCvmOperator(go_add_assign), GoKindToCvmOperator(go_sub_assign),
                      GoKindToCvmOperator(go_or_assign)};
  const Case cases[] = {
      {"x = x + 5", Body(Store(3, Add(Load(3), Const(5)))), Body(Access("addas", 3, Const(5)))},
      {"x = 5 + x", Body(Store(3, Add(Const(5), Load(3)))), Body(Access("addas", 3, Const(5)))},
      {"x = x - y", Body(Store(3, "(sub int " + Load(3) + " " + Load(4) + ")")), Body(Access("subas", 3, Load(4)))},
      {"x = (y + x) + z", Body(Store(3, Add(Add(Load(4), Load(3)), Load(5)))), Body(Access("addas", 3, Add(Load(4), Load(5))))},
      {"x = y + (z + x)", Body(Store(3, Add(Load(4), Add(Load(5), Load(3))))), Body(Access("addas", 3, Add(Load(4), Load(5))))},
      {"flags = flags | 0x18", Body(StoreV1("(or uchar " + kV1 + " (const uchar 24))")),
       Body("expr (oras uchar var=v1 off=0 (varaddr uchar* v1) (const uchar 24))\n")},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.in), Unchanged(c.out)) << c.what;
}

// Neither a subtraction from a constant, a float multiplication (never rotated), another
// location's load, nor an access the target refuses.
TEST_F(Compound, WhatIsNoReadModifyWriteOfTheLocationOrTheTargetRefusesStays) {
  using namespace ir_text;
  answers.accesses = {GoKindToCvmOperator(go_add_assign), GoKindToCvmOperator(go_sub_assign),
                      GoKindToCvmOperator(go_mul_assign)};
  const std::string floatLoad = "(load float var=v2 off=0 (varaddr float* v2))";
  const std::string texts[] = {
      Body(Store(3, "(sub int " + Const(5) + " " + Load(3) + ")")),
      Body("expr (store float var=v2 off=0 (varaddr float* v2) (mul float (conv float " + Load(3) + ") " + floatLoad + "))\n"),
      Body(Store(3, Add(Load(4), Const(5)))),
      Body(Store(3, "(xor int " + Load(3) + " " + Const(5) + ")")),
  };
  for (const std::string& text : texts) EXPECT_EQ(Run(text), Unchanged(text)) << text;
  answers.wanted = false;
  const std::string wanted = Body(Store(3, Add(Load(3), Const(5))));
  EXPECT_EQ(Run(wanted), Unchanged(wanted));
}

// A target writing single bits: an or of one bit sets it, an and clearing one bit clears it;
// two bits stay an or-assignment where the target performs it, a plain store where not.
TEST_F(Compound, OneBitOrsAndAndsBecomeOneBitStores) {
  answers.bitWrites = true;
  const Case cases[] = {
      {"flags | 0x10", Body(StoreV1("(or uchar " + kV1 + " (const uchar 16))")),
       Body("expr (bitstore uchar var=v1 off=0 bit=4 width=1 (varaddr uchar* v1) (const uchar 1))\n")},
      {"flags & ~0x10", Body(StoreV1("(and uchar " + kV1 + " (const uchar 239))")),
       Body("expr (bitstore uchar var=v1 off=0 bit=4 width=1 (varaddr uchar* v1) (const uchar 0))\n")},
      {"flags | 0x18", Body(StoreV1("(or uchar " + kV1 + " (const uchar 24))")),
       Body(StoreV1("(or uchar " + kV1 + " (const uchar 24))"))},
      {"flags & 0x0f", Body(StoreV1("(and uchar " + kV1 + " (const uchar 15))")),
       Body(StoreV1("(and uchar " + kV1 + " (const uchar 15))"))},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.in), Unchanged(c.out)) << c.what;
  answers.accesses = {GoKindToCvmOperator(go_or_assign)};
  EXPECT_EQ(Run(Body(StoreV1("(or uchar " + kV1 + " (const uchar 24))"))),
            Unchanged(Body("expr (oras uchar var=v1 off=0 (varaddr uchar* v1) (const uchar 24))\n")));
}

TEST_F(Compound, AnOperationWithoutAnAccessKindStops) {
  EXPECT_EQ(GoCompoundAssignment::AccessKindFor(go_addr_add), go_addr_add_assign);
  EXPECT_THAT(StopReport([] { GoCompoundAssignment::AccessKindFor(go_gt); }),
              testing::HasSubstr("[whichOp]: unknown operator"));
}

}  // namespace go_compound_test
