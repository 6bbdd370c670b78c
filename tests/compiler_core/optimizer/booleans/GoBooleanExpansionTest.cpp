// Boolean expansion over functions of the IR text form, with the generic target control (a
// split where the expression shifts) and with one that agrees to every split.
#include "compiler_core/optimizer/booleans/GoBooleanExpansion.h"
#include "compiler_core/optimizer/entry/GoMain.h"
#include "compiler_core/optimizer/entry/GoTargetControlAdvanced.h"
#include "compiler_core/optimizer/entry/GoTargetSettingsImpl.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"

#include <gtest/gtest.h>

#include <string>

namespace go_booleans_test {

class AgreeingControl final : public GoTargetControlAdvanced {
public:
  explicit AgreeingControl(GoTargetControl& control) : GoTargetControlAdvanced(control, nullptr, 1, 3, false) {}
  bool SplitsBooleanTest(GoCvmAdapter, const GoCvmAdapterBoolQuery&) override { return true; }
  bool SplitsBooleanStore(GoCvmAdapter, const GoCvmAdapterBoolQuery&) override { return true; }
};

class AgreeingTarget final : public GoTargetControl {
public:
  GoTargetControlAdvanced* CreateAdvanced(PaSymbol*, int32_t, int32_t, bool) override {
    return new AgreeingControl(*this);
  }
};

const std::string kP = "(load bool var=v1 off=0 (varaddr bool* v1))";
const std::string kQ = "(load bool var=v4 off=0 (varaddr bool* v4))";
const std::string kX = "(load int var=v2 off=0 (varaddr int* v2))";
const std::string kFlags = "(load uchar var=v3 off=0 (varaddr uchar* v3))";
std::string StoreTo(const std::string& type, int v, const std::string& value) {
  const std::string name = "v" + std::to_string(v);
  return "expr (store " + type + " var=" + name + " off=0 (varaddr " + type + "* " + name + ") " + value + ")\n";
}
std::string Body(const std::string& statements) { return ir_text::kEnter + statements + ir_text::kLeave; }
// A branch on the test to a block returning 1, else one returning 2.
std::string Branch(const std::string& test) {
  return ir_text::kEnter + "jumpt L1 " + test + "\njump L2\nlabel L1\n" + ir_text::Return(ir_text::Const(1)) +
         ir_text::kLeave + "label L2\n" + ir_text::Return(ir_text::Const(2)) + ir_text::kLeave;
}

// v1 and v4 bools, v2 an int, v3 an unsigned char.
class BooleanExpansion : public DataFlowFixture {
protected:
  BooleanExpansion() {
    GoVarTab& table = Shared().VarTab();
    const char* const types[] = {"bool", "int", "uchar", "bool"};
    for (const char* type : types)
      if (table.ByCreation().size() < 4) table.NewTemporary(Universe().TypeNamed(type));
  }
  ~BooleanExpansion() override {
    Shared().AdoptDataFlow(nullptr);
  }
  // The blocks after the pass, with the target agreeing to every split or not.
  std::string Run(const std::string& text, bool agreeing, bool* changed) {
    GoMain::Instance().TargetSettings().SetTargetControl(agreeing ? new AgreeingTarget : new GoTargetControl);
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    Compute(text);
    *changed = GoBooleanExpansion::RunOnFunction(Shared());
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  std::string Printed(const std::string& text) {
    Compute(text);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }

  // Run swaps in the target each case wants; the plain one answers after the test, for the
  // universe's function too.
  const ScopedTargetControl target_{new GoTargetControl, &Shared()};
};

struct Unchanged {
  const char* what;
  std::string text;
  bool agreeing;
};

// A store with nothing a branch saves, or a conversion of a plain boolean load, stays.
TEST_F(BooleanExpansion, WhatABranchWouldNotSaveStays) {
  const std::string greater = "(gt int " + kX + " " + ir_text::Const(3) + ")";
  const Unchanged cases[] = {
      {"b = (x > 3)", Body(StoreTo("bool", 1, greater)), false},
      {"b = p & q", Body(StoreTo("bool", 1, "(and bool " + kP + " " + kQ + ")")), false},
      {"x = (int) p + 1, agreeing", Body(ir_text::Store(2, "(add int (conv int flag=1 " + kP + ") (const int 1))")),
       true},
      {"if ((p & q) != 0)", Branch("(ne bool (and bool " + kP + " " + kQ + ") (const bool 0))"), false},
  };
  for (const Unchanged& c : cases) {
    bool changed = true;
    EXPECT_EQ(Run(c.text, c.agreeing, &changed), Printed(c.text)) << c.what;
    EXPECT_FALSE(changed) << c.what;
  }
}

const std::string kPQ = "(and bool " + kP + " " + kQ + ")";
const std::string kBlocksAfter = "block 2\nlabel L4\nleave 0\n";

// b = ((x >> 3) & 1) != 0 asks for its branches even of the generic target.
TEST_F(BooleanExpansion, AShiftedTruthValueBecomesBranchesStoringOneAndZero) {
  const std::string shifted = "(ne int (and int (shr int " + kX + " (const uchar 3)) (const int 1)) (const int 0))";
  bool changed = false;
  EXPECT_EQ(Run(Body(StoreTo("bool", 1, shifted)), false, &changed), "block 1\nenter\njumpt L1 (ne int " + shifted +
                                                                         " (const int 0))\njump L2\n"
                                                                         "block 3\nlabel L1\n" +
                                                                         StoreTo("bool", 1, "(const bool 1)") +
                                                                         "jump L3\n"
                                                                         "block 4\nlabel L2\n" +
                                                                         StoreTo("bool", 1, "(const bool 0)") +
                                                                         "jump L3\n"
                                                                         "block 5\nlabel L3\nleave 2 exit 2 L4\n" +
                                                                         kBlocksAfter);
  EXPECT_TRUE(changed);
}

// flags = (flags & ~8) | ((p & q) << 3): a bit set and a bit clear on the arms, after the
// peephole rules; a boolean converted for anything else goes through a temporary first.
TEST_F(BooleanExpansion, ABooleanInsertedAsABitBecomesASetAndAClear) {
  const std::string insert = "(or uchar (and uchar " + kFlags + " (const uchar 247)) (shl uchar (conv uchar flag=1 " +
                             kPQ + ") (const uchar 3)))";
  const std::string branch = "block 1\nenter\njumpt L1 (ne bool " + kPQ + " (const bool 0))\njump L2\n";
  bool changed = false;
  EXPECT_EQ(Run(Body(StoreTo("uchar", 3, insert)), true, &changed),
            branch + "block 3\nlabel L1\n" + StoreTo("uchar", 3, "(or uchar " + kFlags + " (const uchar 8))") +
                "jump L3\nblock 4\nlabel L2\n" + StoreTo("uchar", 3, "(and uchar " + kFlags + " (const uchar 247))") +
                "jump L3\nblock 5\nlabel L3\nleave 2 exit 2 L4\n" + kBlocksAfter);
  EXPECT_TRUE(changed);
  const std::string added = "(add int (conv int flag=1 " + kPQ + ") (const int 1))";
  const std::string temporary = "(load bool var=v5 off=0 (varaddr bool* v5))";
  EXPECT_EQ(Run(Body(ir_text::Store(2, added)), true, &changed),
            branch + "block 3\nlabel L1\n" + StoreTo("bool", 5, "(const bool 1)") + "jump L3\nblock 4\nlabel L2\n" +
                StoreTo("bool", 5, "(const bool 0)") + "jump L3\nblock 5\nlabel L3\n" +
                ir_text::Store(2, "(add int (conv int flag=1 " + temporary + ") (const int 1))") +
                "leave 2 exit 2 L4\n" + kBlocksAfter);
}

// The first operand is tested where the statement was, the second in a block of its own that
// the first reaches when it does not decide; negations go inwards first.
TEST_F(BooleanExpansion, TestsOfAndsAndOrsBecomeChainsOfBranches) {
  struct Case {
    const char* what;
    std::string test;
    std::string first;
    std::string second;
  };
  auto on = [](const char* kind, const std::string& load) {
    return std::string("(") + kind + " bool " + load + " (const bool 0))";
  };
  // The first test's two targets, then the second's: L3 returns 1, L2 returns 2, L1 the
  // second test.
  const Case cases[] = {
      {"p && q", on("ne", kPQ), "jumpt L1 " + on("ne", kP) + "\njump L2\n", "jumpt L3 " + on("ne", kQ) + "\njump L2\n"},
      {"!(p || q)", on("eq", "(or bool " + kP + " " + kQ + ")"), "jumpt L1 " + on("eq", kP) + "\njump L2\n",
       "jumpt L3 " + on("eq", kQ) + "\njump L2\n"},
  };
  for (const Case& c : cases) {
    bool changed = false;
    EXPECT_EQ(Run(Branch(c.test), true, &changed),
              "block 1\nenter\n" + c.first + "block 5\nlabel L1\n" + c.second + "block 2\nlabel L3\n" +
                  ir_text::Return(ir_text::Const(1)) + "leave 2 exit 2 L4\nblock 3\nlabel L2\n" +
                  ir_text::Return(ir_text::Const(2)) + "leave 2 exit 2 L4\nblock 4\nlabel L4\nleave 0\n")
        << c.what;
  }
  // !(p && q) is !p || !q: either test failing returns 1 (L1), both holding 2 (L3).
  bool changed = false;
  EXPECT_EQ(Run(Branch(on("ne", "(not bool " + kPQ + ")")), true, &changed),
            "block 1\nenter\njumpt L1 " + on("eq", kP) + "\njump L2\nblock 5\nlabel L2\njumpt L1 " + on("eq", kQ) +
                "\njump L3\nblock 2\nlabel L1\n" + ir_text::Return(ir_text::Const(1)) +
                "leave 2 exit 2 L4\nblock 3\nlabel L3\n" + ir_text::Return(ir_text::Const(2)) +
                "leave 2 exit 2 L4\nblock 4\nlabel L4\nleave 0\n");
}

// Without a split the tests are still rewritten: a negation goes inwards or flips the compare,
// and (bool)((x & 8) >> 3) tests bit 3 of x, where only that bit is left by the mask.
TEST_F(BooleanExpansion, NegationsAndShiftedBitsAreTestedDirectly) {
  struct Case {
    const char* what;
    std::string test;
    std::string after;
  };
  const std::string shiftedBit = "(shr int (and int " + kX + " (const int 8)) (const uchar 3))";
  const Case cases[] = {
      {"!(p && q)", "(ne bool (not bool " + kPQ + ") (const bool 0))",
       "(ne bool (or bool (not bool " + kP + ") (not bool " + kQ + ")) (const bool 0))"},
      {"!p", "(ne bool (not bool " + kP + ") (const bool 0))", "(eq bool " + kP + " (const bool 0))"},
      {"(bool)((x & 8) >> 3)", "(ne bool (conv bool flag=1 " + shiftedBit + ") (const bool 0))",
       "(ne int (and int " + kX + " (const int 8)) (const int 0))"},
  };
  for (const Case& c : cases) {
    bool changed = false;
    EXPECT_EQ(Run(Branch(c.test), false, &changed), Printed(Branch(c.after))) << c.what;
    EXPECT_TRUE(changed) << c.what;
  }
  // (x & 16) >> 3 keeps bit 4 of x: its truth is not that of x & 8.
  const std::string other = Branch("(ne bool (conv bool flag=1 (shr int (and int " + kX +
                                   " (const int 16)) (const uchar 3))) (const bool 0))");
  bool changed = true;
  EXPECT_EQ(Run(other, true, &changed), Printed(other));
  EXPECT_FALSE(changed);
}

}  // namespace go_booleans_test
