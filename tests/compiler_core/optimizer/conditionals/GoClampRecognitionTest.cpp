// Clamp recognition over functions of the IR text form, with the generic target control (no
// clamp intrinsic) and with one that names intrinsic 7 and notes the bounds it was offered.
#include "compiler_core/optimizer/conditionals/GoClampRecognition.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace go_clamp_test {

std::vector<std::pair<int64_t, int64_t>> offered;

class ClampingControl final : public GoTargetControlAdvanced {
public:
  explicit ClampingControl(GoTargetControl& control) : GoTargetControlAdvanced(control, nullptr, 1, 3, false) {}
  bool ClampIntrinsic(int32_t* number, GoCvmAdapter, GoCvmAdapter, int64_t lower, int64_t upper) override {
    offered.emplace_back(lower, upper);
    *number = 7;
    return true;
  }
};

class ClampingTarget final : public GoTargetControl {
public:
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol*, int32_t, int32_t, bool) override {
    return new ClampingControl(*this);
  }
};

const std::string kX = ir_text::Load(1);
std::string Bound(const char* kind, const std::string& value, int bound) {
  return std::string("(") + kind + " int " + value + " " + ir_text::Const(bound) + ")";
}
// if (first) x = a; else if (second) x = b; then return x.
std::string Limit(const std::string& first, const std::string& a, const std::string& second, const std::string& b,
                  const std::string& join = "") {
  return ir_text::kEnter + "jumpt L1 " + first + "\njump L2\nlabel L1\n" + a + "jump L3\nlabel L2\njumpt L4 " + second +
         "\njump L3\nlabel L4\n" + b + "jump L3\nlabel L3\n" + join + ir_text::Return(kX) + ir_text::kLeave;
}

// if (first) { if (second) x = b; } else x = a; then return x: the first store where the first
// test fails.
std::string Fallen(const std::string& first, const std::string& a, const std::string& second, const std::string& b) {
  return ir_text::kEnter + "jumpt L1 " + first + "\njump L2\nlabel L2\n" + a + "jump L3\nlabel L1\njumpt L4 " + second +
         "\njump L3\nlabel L4\n" + b + "jump L3\nlabel L3\n" + ir_text::Return(kX) + ir_text::kLeave;
}

// The limit with `hops` blocks that only jump between the second arm and the join.
std::string Behind(int hops) {
  std::string text = ir_text::kEnter + "jumpt L1 " + Bound("lt", kX, 10) + "\njump L2\nlabel L1\n" +
                     ir_text::Store(1, ir_text::Const(10)) + "jump L3\nlabel L2\njumpt L4 " + Bound("ge", kX, 101) +
                     "\njump L3\nlabel L4\n" + ir_text::Store(1, ir_text::Const(100)) + "jump L10\n";
  for (int i = 10; i < 10 + hops - 1; ++i)
    text += "label L" + std::to_string(i) + "\njump L" + std::to_string(i + 1) + "\n";
  return text + "label L" + std::to_string(9 + hops) + "\njump L3\nlabel L3\n" + ir_text::Return(kX) + ir_text::kLeave;
}

// v6, an unsigned 64-bit variable, whose bounds above 2^63 - 1 read negative as int64_t.
std::string Wide(const char* kind, int64_t bound) {
  return std::string("(") + kind + " int (load ullong var=v6 off=0 (varaddr ullong* v6)) (const ullong " +
         std::to_string(bound) + "))";
}
std::string WideStore(int64_t value) {
  return "expr (store ullong var=v6 off=0 (varaddr ullong* v6) (const ullong " + std::to_string(value) + "))\n";
}

// if (x < 10) a; else if (x >= 101) b; else rest; then return y: another variable than x stored.
std::string Into(const std::string& a, const std::string& b, const std::string& rest) {
  return ir_text::kEnter + "jumpt L1 " + Bound("lt", kX, 10) + "\njump L2\nlabel L1\n" + a +
         "jump L3\nlabel L2\njumpt L4 " + Bound("ge", kX, 101) + "\njump L5\nlabel L4\n" + b +
         "jump L3\nlabel L5\n" + rest + "jump L3\nlabel L3\n" + ir_text::Return(ir_text::Load(2)) + ir_text::kLeave;
}
std::string ByteStore(const std::string& value) {
  return "expr (store uchar var=v7 off=0 (varaddr uchar* v7) " + value + ")\n";
}
std::string Byte(int value) { return "(const uchar " + std::to_string(value) + ")"; }

// v1 x, v2 y: ints (v3-v5 too, which conditional formation uses); v6 the unsigned 64-bit one,
// v7 an unsigned char.
class Clamps : public DataFlowFixture {
protected:
  Clamps() {
    Var(6, "ullong");
    Var(7, "uchar");
    offered.clear();
  }
  std::string Run(const std::string& text, bool clamping, bool flag, bool* changed) {
    GoMain::Instance().TargetSettings().SetTargetControl(clamping ? new ClampingTarget : new GoTargetControl);
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    if (flag)
      settings.Enable(29);
    else
      settings.Disable(29);
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    Compute(text);
    *changed = GoClampRecognition::RunOnFunction(Shared());
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }

  // Run swaps in the target each case wants; the plain one answers after the test, for the
  // universe's function too.
  const ScopedTargetControl target_{new GoTargetControl, &Shared()};
};

TEST_F(Clamps, ATwoSidedLimitByConstantsBecomesTheIntrinsic) {
  struct Case {
    const char* what;
    int upperStored;
  };
  for (const Case& c : {Case{"x = 100 above 100", 100}, Case{"x = 101 from 101", 101}}) {
    offered.clear();
    const std::string text = Limit(Bound("lt", kX, 10), ir_text::Store(1, ir_text::Const(10)), Bound("ge", kX, 101),
                                   ir_text::Store(1, ir_text::Const(c.upperStored)));
    bool changed = false;
    const std::string after = Run(text, true, true, &changed);
    EXPECT_TRUE(changed) << c.what;
    const std::string call = "(icall int n=7 name=??? (arg int (arg int (arg int (argend void) " +
                             ir_text::Const(c.upperStored) + ") " + ir_text::Const(10) + ") " + kX + "))";
    EXPECT_EQ(after.substr(0, after.find("block 2")),
              "block 1\nenter\n" + ir_text::Store(1, call) + "jumpt L1 " + Bound("lt", kX, 10) + "\njump L1\n")
        << c.what;
    EXPECT_EQ(offered, (std::vector<std::pair<int64_t, int64_t>>{{10, c.upperStored}})) << c.what;
  }
}

// The bounds of an unsigned 64-bit variable are ordered as unsigned values, and x >= 0 holds for
// every x, so storing 0 - 1 there is no upper bound.
TEST_F(Clamps, UnsignedBoundsAreOrderedAndDoNotWrap) {
  const int64_t twoTo63 = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::pair<int64_t, int64_t>> offered;
  };
  const Case cases[] = {
      {"upper bound 2^63", Limit(Wide("lt", 10), WideStore(10), Wide("ge", twoTo63 + 1), WideStore(twoTo63)),
       {{10, twoTo63}}},
      {"x >= 0 stores the largest value", Limit(Wide("lt", 10), WideStore(10), Wide("ge", 0), WideStore(-1)), {}},
  };
  for (const Case& c : cases) {
    offered.clear();
    bool changed = false;
    Run(c.text, true, true, &changed);
    EXPECT_EQ(changed, !c.offered.empty()) << c.what;
    EXPECT_EQ(offered, c.offered) << c.what;
  }
}

// The first store on the side where the first test fails: that side's bound comes from the
// opposite compare, so x >= 10 failing stores the lower bound and x < 101 failing the upper.
TEST_F(Clamps, TheFirstStoreMayLieWhereTheFirstTestFails) {
  const std::string ten = ir_text::Store(1, ir_text::Const(10));
  const std::string hundred = ir_text::Store(1, ir_text::Const(100));
  const std::pair<std::string, std::string> cases[] = {
      {Bound("ge", kX, 10), Fallen(Bound("ge", kX, 10), ten, Bound("ge", kX, 101), hundred)},
      {Bound("lt", kX, 101), Fallen(Bound("lt", kX, 101), hundred, Bound("lt", kX, 10), ten)},
  };
  const std::string call = "(icall int n=7 name=??? (arg int (arg int (arg int (argend void) " + ir_text::Const(100) +
                           ") " + ir_text::Const(10) + ") " + kX + "))";
  for (const auto& [first, text] : cases) {
    offered.clear();
    bool changed = false;
    const std::string after = Run(text, true, true, &changed);
    EXPECT_TRUE(changed) << text;
    EXPECT_EQ(offered, (std::vector<std::pair<int64_t, int64_t>>{{10, 100}})) << text;
    EXPECT_EQ(after.substr(0, after.find("block 2")),
              "block 1\nenter\n" + ir_text::Store(1, call) + "jumpt L1 " + first + "\njump L1\n");
  }
  // x >= 10 failing stores, then x < 101 stores too: no limit on either side.
  bool changed = true;
  Run(Fallen(Bound("ge", kX, 10), ten, Bound("lt", kX, 101), hundred), true, true, &changed);
  EXPECT_FALSE(changed);
}

// Another variable takes the clamped value when the side where both tests fail stores x into
// it, also converted to its own type; the clamp is then computed in x's type.
TEST_F(Clamps, AnotherVariableTakesTheClampWhenItTakesXBetweenTheBounds) {
  const std::string call = "(icall int n=7 name=??? (arg int (arg int (arg int (argend void) " + ir_text::Const(100) +
                           ") " + ir_text::Const(10) + ") " + kX + "))";
  bool changed = false;
  std::string after = Run(Into(ir_text::Store(2, ir_text::Const(10)), ir_text::Store(2, ir_text::Const(100)),
                               ir_text::Store(2, kX)),
                          true, true, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(after.substr(0, after.find("block 2")),
            "block 1\nenter\n" + ir_text::Store(2, call) + "jumpt L1 " + Bound("lt", kX, 10) + "\njump L1\n");
  EXPECT_EQ(offered, (std::vector<std::pair<int64_t, int64_t>>{{10, 100}}));

  changed = false;
  after = Run(Into(ByteStore(Byte(10)), ByteStore(Byte(100)), ByteStore("(conv uchar " + kX + ")")), true, true,
              &changed);
  EXPECT_TRUE(changed);
  const std::string first = after.substr(0, after.find("block 2"));
  EXPECT_NE(first.find(call), std::string::npos) << first;
  EXPECT_NE(first.find("expr (store uchar var=v7 off=0 (varaddr uchar* v7) (conv uchar"), std::string::npos) << first;
}

// Five blocks that only jump still lead to the join.
TEST_F(Clamps, TheJoinIsFoundBehindBlocksThatOnlyJump) {
  bool changed = false;
  Run(Behind(5), true, true, &changed);
  EXPECT_TRUE(changed);
}

TEST_F(Clamps, WhatIsNoClampStays) {
  const std::string ten = ir_text::Store(1, ir_text::Const(10));
  const std::string hundred = ir_text::Store(1, ir_text::Const(100));
  struct Case {
    const char* what;
    std::string text;
    bool clamping;
    bool flag;
  };
  const std::string clamp = Limit(Bound("lt", kX, 10), ten, Bound("ge", kX, 101), hundred);
  const std::string far = Behind(6);
  const Case cases[] = {
      {"flag 29 off", clamp, true, false},
      {"no intrinsic", clamp, false, true},
      {"two tests of one kind", Limit(Bound("lt", kX, 10), ten, Bound("lt", kX, 101), hundred), true, true},
      {"a bound not constant", Limit(Bound("lt", kX, 10), ten, "(ge int " + kX + " " + ir_text::Load(2) + ")", hundred),
       true, true},
      {"an extra assignment", Limit(Bound("lt", kX, 10), ten + ir_text::Store(2, kX), Bound("ge", kX, 101), hundred),
       true, true},
      {"a stored value off the bound",
       Limit(Bound("lt", kX, 10), ir_text::Store(1, ir_text::Const(12)), Bound("ge", kX, 101), hundred), true, true},
      {"a join far behind", far, true, true},
      {"y keeps its value between the bounds",
       Limit(Bound("lt", kX, 10), ir_text::Store(2, ir_text::Const(10)), Bound("ge", kX, 101),
             ir_text::Store(2, ir_text::Const(100))),
       true, true},
      {"y takes another value between the bounds",
       Into(ir_text::Store(2, ir_text::Const(10)), ir_text::Store(2, ir_text::Const(100)),
            ir_text::Store(2, "(add int " + kX + " " + ir_text::Const(1) + ")")),
       true, true},
      {"the arms store different variables",
       Into(ir_text::Store(2, ir_text::Const(10)), ten, ir_text::Store(2, kX)), true, true},
      {"x goes into another variable between the bounds",
       Into(ir_text::Store(2, ir_text::Const(10)), ir_text::Store(2, ir_text::Const(100)), ir_text::Store(3, kX)),
       true, true},
  };
  for (const Case& c : cases) {
    bool changed = true;
    const std::string after = Run(c.text, c.clamping, c.flag, &changed);
    EXPECT_FALSE(changed) << c.what;
    EXPECT_EQ(after.find("icall"), std::string::npos) << c.what;
  }
}

}  // namespace go_clamp_test
