// Conditional-expression formation over functions of the IR text form, with the generic target
// control (which declines) and with one that wants every conditional and notes what the
// question object told it.
#include "compiler_core/optimizer/adapter/GoCvmAdapterQMarkQuery.h"
#include "compiler_core/optimizer/conditionals/GoConditionalFormation.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace go_conditionals_test {

// What the target heard of each conditional it was offered.
std::vector<std::string> offered;

class WantingControl final : public GoTargetControlAdvanced {
public:
  explicit WantingControl(GoTargetControl& control) : GoTargetControlAdvanced(control, nullptr, 1, 3, false) {}
  bool WantsConditional(GoCvmAdapter c, GoCvmAdapter a, GoCvmAdapter b, int32_t*,
                        const GoCvmAdapterQMarkQuery& query) override {
    int32_t which = 0;
    std::string heard = query.IsMinimum(c, a, b) ? "minimum" : query.IsMaximum(c, a, b) ? "maximum" : "";
    if (query.IsAbsolute(c, a, b, &which)) heard = "absolute " + std::to_string(which);
    offered.push_back(heard);
    return true;
  }
};

class WantingTarget final : public GoTargetControl {
public:
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol*, int32_t, int32_t, bool) override {
    return new WantingControl(*this);
  }
};

const std::string kX = ir_text::Load(1);
const std::string kY = ir_text::Load(2);
std::string Less(const std::string& a, const std::string& b) { return "(lt int " + a + " " + b + ")"; }
// if (test) goto L1 with L1's and L2's statements, both going on to L3, which returns x.
std::string IfElse(const std::string& test, const std::string& onTrue, const std::string& onFalse) {
  return ir_text::kEnter + "jumpt L1 " + test + "\njump L2\nlabel L1\n" + onTrue + "jump L3\nlabel L2\n" + onFalse +
         "jump L3\nlabel L3\n" + ir_text::Return(kX) + ir_text::kLeave;
}
// if (test) { ... } with the statements on the taken side only.
std::string IfThen(const std::string& test, const std::string& onTrue) {
  return ir_text::kEnter + "jumpt L1 " + test + "\njump L2\nlabel L1\n" + onTrue + "jump L2\nlabel L2\n" +
         ir_text::Return(kX) + ir_text::kLeave;
}

// v1 x, v2 y, v3 z: ints.
class Conditionals : public DataFlowFixture {
protected:
  Conditionals() {
    for (uint32_t serial = 1; serial <= 3; ++serial) Var(serial);
    offered.clear();
  }
  // The branch block's statements after one pass, as text.
  std::string Run(const std::string& text, bool wanting, bool* changed, int32_t iterations = 8) {
    GoMain::Instance().TargetSettings().SetTargetControl(wanting ? new WantingTarget : new GoTargetControl);
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    Compute(text);
    bool capped = true;
    *changed = GoConditionalFormation::RunToFixpoint(Shared(), iterations, &capped);
    EXPECT_EQ(capped, iterations == 1 && *changed);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  // The first block of the function as text.
  static std::string FirstBlock(const std::string& blocks) { return blocks.substr(0, blocks.find("block 2")); }

  // Run swaps in the target each case wants; the plain one answers after the test, for the
  // universe's function too.
  const ScopedTargetControl target_{new GoTargetControl, &Shared()};
};

TEST_F(Conditionals, AssignmentsOnBothArmsBecomeOneOfAConditional) {
  const std::string text = IfElse(Less(kX, kY), ir_text::Store(3, kY), ir_text::Store(3, ir_text::Const(7)));
  bool changed = false;
  const std::string after = Run(text, true, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(FirstBlock(after),
            "block 1\nenter\n" +
                ir_text::Store(3, "(qmark int " + Less(kX, kY) + " (alt int " + kY + " " + ir_text::Const(7) + "))") +
                "jump L1\n");
  // Declined, nothing changes and the compare keeps its sense.
  EXPECT_EQ(Run(text, false, &changed), Run(text, false, &changed));
  EXPECT_FALSE(changed);
  EXPECT_NE(FirstBlock(Run(text, false, &changed)).find("jumpt L1 " + Less(kX, kY)), std::string::npos);
}

TEST_F(Conditionals, OneSidedAssignmentsAreOfferedAsMinimaMaximaAndAbsoluteValues) {
  struct Case {
    const char* what;
    std::string text;
    std::string heard;
    std::string value;
  };
  const std::string negated = "(neg int " + kX + ")";
  const Case cases[] = {
      {"if (x < 0) x = -x", IfThen(Less(kX, ir_text::Const(0)), ir_text::Store(1, negated)), "absolute 2",
       "(qmark int " + Less(kX, ir_text::Const(0)) + " (alt int " + negated + " " + kX + "))"},
      {"if (x < y) x = y", IfThen(Less(kX, kY), ir_text::Store(1, kY)), "maximum",
       "(qmark int " + Less(kX, kY) + " (alt int " + kY + " " + kX + "))"},
  };
  for (const Case& c : cases) {
    offered.clear();
    bool changed = false;
    EXPECT_EQ(FirstBlock(Run(c.text, true, &changed)), "block 1\nenter\n" + ir_text::Store(1, c.value) + "jump L1\n")
        << c.what;
    EXPECT_EQ(offered, std::vector<std::string>{c.heard}) << c.what;
  }
}

TEST_F(Conditionals, ReturnsOnBothArmsBecomeOneReturn) {
  const std::string text = ir_text::kEnter + "jumpt L1 " + Less(kX, kY) + "\njump L2\nlabel L1\n" +
                           ir_text::Return(kX) + ir_text::kLeave + "label L2\n" + ir_text::Return(kY) + ir_text::kLeave;
  bool changed = false;
  EXPECT_EQ(FirstBlock(Run(text, true, &changed)),
            "block 1\nenter\nreturn (qmark int " + Less(kX, kY) + " (alt int " + kX + " " + kY + "))\njump L1\n");
}

// A second statement or a call on an arm, or a value that is not simple, blocks the rewrite.
TEST_F(Conditionals, WhatWouldRunWhereItDidNotStays) {
  const std::string call = "(fcall int (funcaddr int* g) (argend void))";
  // A store through an address that calls.
  const std::string at = "(addradd int* (varaddr int* v3) " + call + ")";
  const std::string texts[] = {
      IfElse(Less(kX, kY), ir_text::Store(3, kY) + ir_text::Store(2, kX), ir_text::Store(3, kX)),
      IfElse(Less(kX, kY), "expr " + call + "\n" + ir_text::Store(3, kY), ir_text::Store(3, kX)),
      IfElse(Less(kX, kY), ir_text::Store(3, call), ir_text::Store(3, kX)),
      IfElse(Less(kX, kY), ir_text::Store(3, "(mul int " + kX + " " + kY + ")"), ir_text::Store(3, kX)),
      IfElse(Less(kX, kY), ir_text::Store(3, "(conv int flag=1 " + call + ")"), ir_text::Store(3, kX)),
      IfElse(Less(kX, kY), ir_text::Store(3, kY), ir_text::Store(2, kX)),
      IfElse(Less(kX, kY), "expr (store int " + at + " " + kY + ")\n", "expr (store int " + at + " " + kX + ")\n"),
  };
  for (const std::string& text : texts) {
    bool changed = true;
    const std::string after = Run(text, true, &changed);
    EXPECT_FALSE(changed) << text;
    EXPECT_EQ(after.find("qmark"), std::string::npos) << after;
  }
}

// Another branch also reaches the then arm: its store is copied, the arm stays for it.
TEST_F(Conditionals, ASharedArmIsClonedNotEmptied) {
  const std::string text = ir_text::kEnter + "jumpt L1 " + Less(kY, ir_text::Const(0)) + "\njump L4\nlabel L4\n" +
                           "expr (fcall int (funcaddr int* g) (argend void))\n" + "jumpt L1 " + Less(kX, kY) +
                           "\njump L2\nlabel L1\n" + ir_text::Store(3, kY) + "jump L3\nlabel L2\n" +
                           ir_text::Store(3, kX) + "jump L3\nlabel L3\n" + ir_text::Return(kX) + ir_text::kLeave;
  bool changed = false;
  const std::string after = Run(text, true, &changed);
  EXPECT_TRUE(changed);
  EXPECT_NE(after.find("(qmark int " + Less(kX, kY) + " (alt int " + kY + " " + kX + "))"), std::string::npos) << after;
  // The copy and the arm's own store.
  size_t stores = 0;
  for (size_t at = after.find(ir_text::Store(3, kY)); at != std::string::npos;
       at = after.find(ir_text::Store(3, kY), at + 1))
    ++stores;
  EXPECT_EQ(stores, 1u) << after;
}

// Loads numbered by their variable, constants by their value, as value numbering leaves them.
void NumberLeaves() {
  for (GoBasicBlock* block = DataFlowFixture::Shared().Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      std::vector<GoExprCvm*> work{root->Op1()};
      while (!work.empty()) {
        GoExprCvm* node = work.back();
        work.pop_back();
        if (!node) continue;
        if (const GoIndExprCvm* load = node->AsIndExpr(go_load))
          node->SetAttributes(100 + static_cast<uint32_t>(load->VariableNumber()));
        else if (const GoConstCvm* constant = node->AsConst())
          node->SetAttributes(200 + static_cast<uint32_t>(constant->Value64()));
        work.push_back(node->Op1());
        work.push_back(node->Op2());
      }
    }
}

// x < y ? x : 7 and x >= y ? 7 : x are one value; under x < 3 it is another, and so is
// x < y ? 7 : 9 in int against the same in unsigned long long, whose values number alike.
TEST_F(Conditionals, EqualConditionalsShareOneNumber) {
  auto stores = [](const std::string& test, const std::string& a, const std::string& b, int label) {
    const std::string t = "L" + std::to_string(label), e = "L" + std::to_string(label + 1),
                      j = "L" + std::to_string(label + 2);
    return "jumpt " + t + " " + test + "\njump " + e + "\nlabel " + t + "\n" + a + "jump " + j + "\nlabel " + e +
           "\n" + b + "jump " + j + "\nlabel " + j + "\n";
  };
  auto diamond = [&](const std::string& test, int v, const std::string& a, const std::string& b, int label) {
    return stores(test, ir_text::Store(v, a), ir_text::Store(v, b), label);
  };
  auto wide = [](const std::string& value) {
    return "expr (store ullong var=v6 off=0 (varaddr ullong* v6) " + value + ")\n";
  };
  const std::string seven = ir_text::Const(7);
  const std::string text = ir_text::kEnter + diamond(Less(kX, kY), 3, kX, seven, 1) +
                           diamond("(ge int " + kX + " " + kY + ")", 4, seven, kX, 4) +
                           diamond(Less(kX, ir_text::Const(3)), 5, kX, seven, 7) +
                           diamond(Less(kX, kY), 3, seven, ir_text::Const(9), 10) +
                           stores(Less(kX, kY), wide("(const ullong 7)"), wide("(const ullong 9)"), 13) +
                           ir_text::Return(kX) + ir_text::kLeave;
  Var(6, "ullong");
  GoMain::Instance().TargetSettings().SetTargetControl(new WantingTarget);
  GoOptimizeSettings settings;
  settings.Init(go_level_high, go_goal_balanced, settings.Flags());
  Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
  Compute(text);
  NumberLeaves();
  ASSERT_TRUE(GoConditionalFormation(Shared(), *Shared().TargetControl()).Run());
  std::vector<uint32_t> numbers;
  for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root))
      if (root->Op1() && root->Op1()->Op2() && root->Op1()->Op2()->AsQMark())
        numbers.push_back(root->Op1()->Op2()->Attributes());
  ASSERT_EQ(numbers.size(), 5u);
  EXPECT_NE(numbers[0], 0u);
  EXPECT_EQ(numbers[0], numbers[1]);
  EXPECT_NE(numbers[0], numbers[2]);
  EXPECT_NE(numbers[3], 0u);
  EXPECT_NE(numbers[3], numbers[4]);
}

}  // namespace go_conditionals_test
