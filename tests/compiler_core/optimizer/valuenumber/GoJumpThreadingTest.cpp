// Jump threading at the end of a mode-3 run, by IR text in and out: tests decided by the tests
// that dominate them, by constants and by the values a variable came into its block with, and
// jumps sent past a test to the side it takes on their path.
#include "tests/compiler_core/optimizer/valuenumber/ValueNumberFixture.h"

#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoFunction.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/parser/tqf_specific/debug/DiInlineMapper.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "compiler_core/optimizer/valuenumber/GoValueNumberTestCollector.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/ConsoleStop.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace jump_threading_tests {

using ir_text::Const;
using ir_text::kEnter;
using ir_text::kLeave;
using ir_text::Load;
using ir_text::Store;

std::string Compare(const char* kind, const std::string& a, const std::string& b) {
  return std::string("(") + kind + " int " + a + " " + b + ")";
}
// jumpt to `onTrue` on the test, else to `onFalse`.
std::string Branch(const std::string& test, const char* onTrue, const char* onFalse) {
  return std::string("jumpt ") + onTrue + " " + test + "\njump " + onFalse + "\n";
}
std::string Label(const char* name) { return std::string("label ") + name + "\n"; }
std::string Jump(const char* name) { return std::string("jump ") + name + "\n"; }
std::string Returns(int value) { return ir_text::Return(Const(value)); }

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

class JumpThreading : public ValueNumberFixture {
protected:
  JumpThreading() : saved_(Shared().Settings()) {
    GoOptimizeSettings settings;
    settings.Reset();
    settings.SetLevel(go_level_high);
    Shared().SetSettings(settings);
  }
  ~JumpThreading() override { Shared().SetSettings(saved_); }

  // The blocks a path still reaches after the run, in chain order, without their numbers (a
  // block made by the run has the next free one).
  static std::string Reached() {
    GoPassRegistry::Instance().Run(GoPassId::remove_unreachable, Shared(), {});
    std::string text = Result(), kept;
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      if (text.compare(at, 6, "block ") != 0) kept += text.substr(at, end - at + 1);
    }
    return kept;
  }
  void Check(const Case& c) {
    Build(c.out);
    const std::string expected = Reached();
    Number(c.in, 3);
    EXPECT_EQ(Reached(), expected) << c.what;
  }
  static void SetGoal(int32_t goal) {
    GoOptimizeSettings settings = Shared().Settings();
    settings.SetGoal(goal);
    Shared().SetSettings(settings);
  }
  static void SetFlag(int32_t n, bool on) {
    GoOptimizeSettings settings = Shared().Settings();
    on ? settings.Enable(n) : settings.Disable(n);
    Shared().SetSettings(settings);
  }

private:
  GoOptimizeSettings saved_;
};

const std::string x = Load(1);
const std::string y = Load(2);

TEST_F(JumpThreading, DominatingTestsDecideTheTestsTheyImply) {
  // if (a) { if (b) return 1; return 2; } return 3;
  auto nested = [](const std::string& outer, const std::string& inner) {
    return kEnter + Branch(outer, "L1", "L9") + Label("L1") + Branch(inner, "L2", "L3") + Label("L2") + Returns(1) +
           Label("L3") + Returns(2) + Label("L9") + Returns(3);
  };
  const std::string equal = Compare("eq", x, y);
  const std::string low = "(and int " + x + " (const int 15))", high = "(and int " + x + " (const int -16))";
  const Case cases[] = {
      {"x == y inside x == y holds", nested(equal, equal), nested(equal, "(const int 1)")},
      {"x == 3 inside x == 3 holds", nested(Compare("eq", x, Const(3)), Compare("eq", x, Const(3))),
       nested(Compare("eq", x, Const(3)), "(const int 1)")},
      {"x < 10 makes x >= 20 false", nested(Compare("lt", x, Const(10)), Compare("ge", x, Const(20))),
       nested(Compare("lt", x, Const(10)), "(const int 0)")},
      {"and x < 10 itself true", nested(Compare("lt", x, Const(10)), Compare("lt", x, Const(10))),
       nested(Compare("lt", x, Const(10)), "(const int 1)")},
      {"x >= 20 on the other side of x < 10 is undecided",
       nested(Compare("lt", x, Const(10)), Compare("ge", x, Const(5))),
       nested(Compare("lt", x, Const(10)), Compare("ge", x, Const(5)))},
      {"y < x makes x < y false, the operands swapped", nested(Compare("lt", y, x), Compare("lt", x, y)),
       nested(Compare("lt", y, x), "(const int 0)")},
      {"x >= y gives nothing about y >= x", nested(Compare("ge", x, y), Compare("ge", y, x)),
       nested(Compare("ge", x, y), Compare("ge", y, x))},
      {"the false side of x != y has x == y",
       kEnter + Branch(Compare("ne", x, y), "L9", "L1") + Label("L1") + Branch(equal, "L2", "L3") + Label("L2") +
           Returns(1) + Label("L3") + Returns(2) + Label("L9") + Returns(3),
       kEnter + Branch(Compare("ne", x, y), "L9", "L1") + Label("L1") + Branch("(const int 1)", "L2", "L3") +
           Label("L2") + Returns(1) + Label("L3") + Returns(2) + Label("L9") + Returns(3)},
      {"facts of two tests narrow one range: x >= 3, x < 4 make x == 3",
       kEnter + Branch(Compare("ge", x, Const(3)), "L1", "L9") + Label("L1") + Branch(Compare("lt", x, Const(4)), "L4", "L9") +
           Label("L4") + Branch(Compare("eq", x, Const(3)), "L2", "L3") + Label("L2") + Returns(1) + Label("L3") +
           Returns(2) + Label("L9") + Returns(3),
       kEnter + Branch(Compare("ge", x, Const(3)), "L1", "L9") + Label("L1") + Branch(Compare("lt", x, Const(4)), "L4", "L9") +
           Label("L4") + Branch("(const int 1)", "L2", "L3") + Label("L2") + Returns(1) + Label("L3") + Returns(2) +
           Label("L9") + Returns(3)},
      // The bits an and keeps bound the range any fact narrows: x & 15 lies in 0..15, and
      // x & -16 keeps the sign, so it may be negative but never above 32752.
      {"x & 15 != 3 makes x & 15 < 20 true",
       nested(Compare("ne", low, Const(3)), Compare("lt", low, Const(20))),
       nested(Compare("ne", low, Const(3)), "(const int 1)")},
      {"x & -16 != 5 makes x & -16 >= 32753 false",
       nested(Compare("ne", high, Const(5)), Compare("ge", high, Const(32753))),
       nested(Compare("ne", high, Const(5)), "(const int 0)")},
      {"but leaves x & -16 < 0 undecided", nested(Compare("ne", high, Const(5)), Compare("lt", high, Const(0))),
       nested(Compare("ne", high, Const(5)), Compare("lt", high, Const(0)))},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(JumpThreading, AFactHoldsOnlyWhereItsTestIsTheWayIn) {
  // The inner test's block is also reached around the outer test, and after a store to x.
  const std::string equal = Compare("eq", x, y);
  const std::string joined = kEnter + Branch(Compare("lt", Load(3), Load(4)), "L1", "L5") + Label("L1") +
                             Branch(equal, "L4", "L9") + Label("L5") + Jump("L4") + Label("L4") +
                             Branch(equal, "L2", "L3") + Label("L2") + Returns(1) + Label("L3") + Returns(2) +
                             Label("L9") + Returns(3);
  Check({"a join with a way in from outside the test", joined, joined});
  // The test's block is also entered from its false side; that way in is threaded past it.
  auto around = [&](const char* back) {
    return kEnter + Branch(equal, "L1", "L5") + Label("L5") + Store(5, Const(1)) + Jump(back) + Label("L1") +
           Branch(equal, "L2", "L3") + Label("L2") + Returns(1) + Label("L3") + Returns(2);
  };
  Check({"a block its test's other side also enters", around("L1"), around("L3")});
  const std::string stored = kEnter + Branch(equal, "L1", "L9") + Label("L1") + Store(1, Load(5)) +
                             Branch(equal, "L2", "L3") + Label("L2") + Returns(1) + Label("L3") + Returns(2) +
                             Label("L9") + Returns(3);
  Check({"x stored between the tests", stored, stored});
}

TEST_F(JumpThreading, AStateSetToConstantsDecidesTheJoinOnlyWhenEveryValueAgrees) {
  // if (c) s = a; else s = b; if (s < 5) return 1; return 2;
  auto join = [](int a, int b, const std::string& test, const char* left, const char* right) {
    return kEnter + Branch(Compare("lt", Load(3), Load(4)), "L1", "L2") + Label("L1") + Store(1, Const(a)) +
           Jump(left) + Label("L2") + Store(1, Const(b)) + Jump(right) + Label("L3") + Branch(test, "L4", "L5") +
           Label("L4") + Returns(1) + Label("L5") + Returns(2);
  };
  const std::string less = Compare("lt", x, Const(5));
  // Each arm's jump goes straight to the side its value takes; the join's test is decided only
  // when both take one side.
  Check({"1 and 2 agree", join(1, 2, less, "L3", "L3"), join(1, 2, "(const int 1)", "L4", "L4")});
  Check({"1 and 7 do not", join(1, 7, less, "L3", "L3"), join(1, 7, less, "L4", "L5")});
}

// Two ways into a block that stores v4 and then tests p (v1): p is 0 on the first.
std::string StoreThenTest(const std::string& stored) {
  return kEnter + Branch(Compare("lt", Load(3), Load(5)), "L1", "L2") + Label("L1") + Store(1, Const(0)) + Jump("L3") +
         Label("L2") + Store(1, Load(6)) + Jump("L3") + Label("L3") + stored +
         Branch(Compare("eq", x, Const(0)), "L4", "L5") + Label("L4") + Returns(1) + Label("L5") + Returns(2);
}

TEST_F(JumpThreading, AJumpPassesAHarmlessStoreThroughACopyOfIt) {
  Check({"the store is copied into a new block that jumps to the taken side", StoreThenTest(Store(4, Const(7))),
         kEnter + Branch(Compare("lt", Load(3), Load(5)), "L1", "L2") + Label("L1") + Store(1, Const(0)) + Jump("L6") +
             Label("L6") + Store(4, Const(7)) + Jump("L4") + Label("L2") + Store(1, Load(6)) + Jump("L3") +
             Label("L3") + Store(4, Const(7)) + Branch(Compare("eq", x, Const(0)), "L4", "L5") + Label("L4") +
             Returns(1) + Label("L5") + Returns(2)});
  const std::string writesTested = StoreThenTest(Store(1, Load(6)));
  Check({"not a store to what the test reads", writesTested, writesTested});
  const std::string callStored = StoreThenTest("expr (store int var=v4 off=0 (varaddr int* v4) (fcall int (funcaddr int* g) (argend void)))\n");
  Check({"not a stored call", callStored, callStored});
  SetFlag(36, false);
  const std::string off = StoreThenTest(Store(4, Const(7)));
  Check({"with flag 36 off nothing is passed over", off, off});
  SetFlag(36, true);
  SetFlag(37, false);
  const std::string two = StoreThenTest(Store(4, Const(7)) + Store(7, Const(8)));
  Check({"a second store needs flag 37", two, two});
}

TEST_F(JumpThreading, AJumpGoesStraightToTheCaseItsValueSelects) {
  auto machine = [](const char* first, const char* second) {
    return kEnter + Branch(Compare("lt", Load(3), Load(5)), "L1", "L2") + Label("L1") + Store(1, Const(1)) +
           Jump(first) + Label("L2") + Store(1, Const(2)) + Jump(second) + Label("L3") + "switch L6 " + x +
           " case 1 L4 case 2 L5\n" + Label("L4") + Returns(1) + Label("L5") + Returns(2) + Label("L6") + Returns(3);
  };
  Check({"each arm's constant picks its case", machine("L3", "L3"), machine("L4", "L5")});
}

TEST_F(JumpThreading, PointerEqualitiesAreDecidedTheirOrderIsNot) {
  const std::string p = ::Load("int*", 60), q = ::Load("int*", 61);
  const std::string null = "(const int* 0)";
  auto nested = [](const std::string& outer, const std::string& inner) {
    return kEnter + Branch(outer, "L1", "L9") + Label("L1") + Branch(inner, "L2", "L3") + Label("L2") + Returns(1) +
           Label("L3") + Returns(2) + Label("L9") + Returns(3);
  };
  auto pointers = [](const char* kind, const std::string& a, const std::string& b) {
    return std::string("(") + kind + " int* " + a + " " + b + ")";
  };
  Check({"p == q inside p == q holds", nested(pointers("eq", p, q), pointers("eq", p, q)),
         nested(pointers("eq", p, q), "(const int* 1)")});
  // p is 0 on the way in: the outer test's jump goes straight to the inner test's false side.
  Check({"p != 0 inside p == 0 is false", nested(pointers("eq", p, null), pointers("ne", p, null)),
         kEnter + Branch(pointers("eq", p, null), "L3", "L9") + Label("L3") + Returns(2) + Label("L9") + Returns(3)});
  const std::string ordered = nested(pointers("lt", p, q), pointers("lt", p, q));
  Check({"p < q is no fact and no question", ordered, ordered});

  // Two ways into a test of p == 0: p is stored 0 on the first and a parameter's value on the
  // second, so only the first goes straight to the taken side.
  auto ways = [&](const char* first, const std::string& tested) {
    return kEnter + Branch(Compare("lt", Load(3), Load(5)), "L1", "L2") + Label("L1") + ::Store("int*", 60, null) +
           Jump(first) + Label("L2") + ::Store("int*", 60, q) + Jump("L3") + Label("L3") +
           Branch(pointers("eq", p, tested), "L4", "L5") + Label("L4") + Returns(1) + Label("L5") + Returns(2);
  };
  Check({"p known 0 at the jump", ways("L3", null), ways("L4", null)});
  const std::string other = "(const int* 4)";
  Check({"p known not to be 4 at the jump", ways("L3", other), ways("L5", other)});
}

TEST_F(JumpThreading, MarkedBlocksAndCyclesAreLeftAlone) {
  const std::string equal = Compare("eq", x, y);
  const std::string marked = StoreThenTest("");
  for (int bit : {0, 1}) {
    const std::string expected = Built(marked);
    Build(marked);
    // The block of L3 (fourth in the chain) is marked.
    GoBasicBlock* target = Shared().Blocks().First()->NextBlock()->NextBlock()->NextBlock();
    target->SetMark(bit, true);
    GoValueNumbering::Run(Shared(), 3);
    target->SetMark(bit, false);
    EXPECT_EQ(Result(), expected) << "mark " << bit;
  }

  const std::string cycle = kEnter + Branch(equal, "L1", "L9") + Label("L1") + Jump("L2") + Label("L2") + Jump("L1") +
                            Label("L9") + Returns(3);
  Check({"a cycle of jumps stops at the first label seen again", cycle, cycle});
}

TEST_F(JumpThreading, ARedirectionMadeInAnEarlierRoundReportsNoChange) {
  const std::string text = StoreThenTest("");
  std::set<std::pair<uint64_t, uint64_t>> threaded;
  Build(text);
  EXPECT_TRUE(GoValueNumbering::Run(Shared(), 3, &threaded));
  ASSERT_EQ(threaded.size(), 1u);
  // The same function again, with the pair its redirection makes already recorded.
  Build(text);
  const GoBasicBlock* source = Shared().Blocks().First()->NextBlock();
  const GoRootCvm* jump = source->LastRoot();
  const GoRootCvm* target = jump->Block()->NextBlock()->NextBlock()->NextBlock()->Roots().First();
  threaded = {{source->Roots().First()->CreationNumber(), target->CreationNumber()}};
  EXPECT_FALSE(GoValueNumbering::Run(Shared(), 3, &threaded));
  EXPECT_EQ(jump->AsJump(go_any_kind)->Target(), target);
}

TEST_F(JumpThreading, NothingIsThreadedBelowModeThreeTheHighLevelOrWithoutFlag20) {
  const std::string text = StoreThenTest("");
  const std::string unchanged = Built(text);
  for (int32_t mode : {1, 2}) {
    Number(text, mode);
    EXPECT_EQ(Result(), unchanged) << "mode " << mode;
  }
  SetFlag(20, false);
  Number(text, 3);
  EXPECT_EQ(Result(), unchanged) << "flag 20 off";
}

// if (v3 < v4) x = a; else x = b; between; then the second branch on `test` storing y.
std::string Diamonds(const std::string& between, const std::string& test, int c, int d, const std::string& second) {
  const std::string c34 = Compare("lt", Load(3), Load(4));
  return kEnter + Branch(c34, "L1", "L2") + Label("L1") + Store(1, Const(1)) + Jump("L3") + Label("L2") +
         Store(1, Const(2)) + Jump("L3") + Label("L3") + between + second +
         (second.empty() ? Branch(test, "L4", "L5") + Label("L4") + Store(2, Const(c)) + Jump("L6") + Label("L5") +
                               Store(2, Const(d)) + Jump("L6") + Label("L6")
                         : "") +
         ir_text::Return("(add int " + x + " " + y + ")");
}

TEST_F(JumpThreading, ABranchRepeatingAnEarlierOnesStoresBecomesACopy) {
  // Without passing statements over, the jumps into the second branch are not threaded first.
  SetFlag(36, false);
  const std::string c34 = Compare("lt", Load(3), Load(4));
  const std::string between = Store(5, Const(9));
  const std::string copy = Store(2, x) + Jump("L6") + Label("L6");
  Check({"if (c) y = 1; else y = 2; after the same for x is y = x", Diamonds(between, c34, 1, 2, ""),
         Diamonds(between, c34, 1, 2, copy)});
  Check({"as is the inverse test with the values the other way round",
         Diamonds(between, Compare("ge", Load(3), Load(4)), 2, 1, ""), Diamonds(between, c34, 1, 2, copy)});
  const Case kept[] = {
      {"not when x changes between", Diamonds(Store(1, Load(6)), c34, 1, 2, ""), ""},
      {"not with other values", Diamonds(between, c34, 1, 3, ""), ""},
      {"not with the values swapped", Diamonds(between, c34, 2, 1, ""), ""},
      {"not under another test", Diamonds(between, Compare("lt", Load(3), Load(6)), 1, 2, ""), ""},
  };
  for (const Case& c : kept) Check({c.what, c.in, c.in});
}

// i = v6; while (i < 10) { body; i = i + 1; } return i;
std::string Counting(const std::string& body, const std::string& latch) {
  const std::string i = Load(1);
  const std::string done = Compare("ge", i, Const(10));
  return kEnter + Store(1, Load(6)) + Jump("L1") + Label("L1") + Branch(done, "L3", "L2") + Label("L2") + body +
         Store(1, "(add int " + i + " " + Const(1) + ")") + latch + Label("L3") + ir_text::Return(i);
}

TEST_F(JumpThreading, ForSpeedALoopWhoseOnlyExitIsItsTestGetsTheTestAtItsLatch) {
  SetGoal(go_goal_speed);
  const std::string done = Compare("ge", Load(1), Const(10));
  Check({"the latch tests and goes back into the body", Counting("", Jump("L1")),
         Counting("", Branch(done, "L3", "L2"))});
  const std::string leaves = Counting(Branch(Compare("eq", Load(2), Const(0)), "L3", "L4") + Label("L4"), Jump("L1"));
  Check({"a loop with a second exit keeps its header test", leaves, leaves});
  SetGoal(go_goal_balanced);
  const std::string balanced = Counting("", Jump("L1"));
  Check({"other goals leave it", balanced, balanced});
}

// A state machine on x (v1): while (v5 < 10) { body; switch (selected) { ... } }, each case
// setting x from `values` (a constant, or a load when it starts with '(') before it jumps
// back; the default leaves the loop, so no copy of the loop's test comes in.
std::string Machine(const std::string& body, const std::vector<std::string>& values,
                    const std::string& selected = x) {
  std::string text = kEnter + Store(1, Const(0)) + Store(5, Load(6)) + Jump("L1") + Label("L1") +
                     Branch(Compare("ge", Load(5), Const(10)), "L9", "L2") + Label("L2") + body + "switch L6 " + selected;
  static const char* const cases[] = {"L3", "L4", "L5", "L7", "L8"};
  for (size_t c = 0; c + 1 < values.size(); ++c) text += " case " + std::to_string(c) + " " + cases[c];
  text += "\n";
  for (size_t c = 0; c < values.size(); ++c) {
    const std::string value = values[c][0] == '(' ? values[c] : Const(std::stoi(values[c]));
    const bool last = c + 1 == values.size();
    text += Label(last ? "L6" : cases[c]) + Store(1, value) + Jump(last ? "L9" : "L1");
  }
  return text + Label("L9") + ir_text::Return(Load(3));
}

TEST_F(JumpThreading, ForSpeedAStateMachineDispatchesFirstWithAPathCopyPerCase) {
  SetGoal(go_goal_speed);
  const std::string count = Store(5, "(add int " + Load(5) + " " + Const(1) + ")");
  // The ways in go to the switch, which sends each case to its own copy of the header's test
  // and the switch block's statements, and the copy on to the case.
  auto moved = [&](const std::string& body) {
    std::string text = kEnter + Store(1, Const(0)) + Store(5, Load(6)) + Jump("L2") + Label("L2") + "switch L16 " + x +
                       " case 0 L10 case 1 L12 case 2 L14\n";
    const char* copies[][3] = {{"L10", "L11", "L3"}, {"L12", "L13", "L4"}, {"L14", "L15", "L5"}, {"L16", "L17", "L6"}};
    for (const auto& copy : copies)
      text += Label(copy[0]) + Branch(Compare("ge", Load(5), Const(10)), "L9", copy[1]) + Label(copy[1]) + body +
              Jump(copy[2]);
    text += Label("L3") + Store(1, Const(1)) + Jump("L2") + Label("L4") + Store(1, Const(2)) + Jump("L2") +
            Label("L5") + Store(1, Const(0)) + Jump("L2") + Label("L6") + Store(1, Const(0)) + Jump("L9");
    return text + Label("L9") + ir_text::Return(Load(3));
  };
  const std::vector<std::string> constants = {"1", "2", "0", "0"};
  Check({"every way back sets the state to a constant", Machine(count, constants), moved(count)});
  // t = x before the switch on x is copied with the rest: the switch reads x itself.
  Check({"a copy of x in the switch block", Machine(Store(2, x) + count, constants), moved(Store(2, x) + count)});
  // A switch on that copy reads x in its place: every copy of the path still sets t.
  Check({"t = x; switch (t)", Machine(Store(2, x) + count, constants, Load(2)), moved(Store(2, x) + count)});

  // A case whose state a test of the path leaves on goes straight out (both tests of the
  // path lead there); the rewrite waits for the next round.
  const std::vector<std::string> nine = {"1", "9", "0", "0"};
  auto leaving = [&](const std::string& test, const char* onTrue, const char* onFalse) {
    return Machine(Branch(test, onTrue, onFalse) + Label("L20") + count, nine);
  };
  auto threaded = [&](std::string text, const std::vector<int>& states) {
    for (int state : states) {
      const std::string back = Store(1, Const(state)) + Jump("L1");
      text.replace(text.find(back), back.size(), Store(1, Const(state)) + Jump("L9"));
    }
    return text;
  };
  auto unknownStart = [&](std::string text) {
    const std::string start = Store(1, Const(0)) + Store(5, Load(6));
    return text.replace(text.find(start), start.size(), Store(1, Load(4)) + Store(5, Load(6)));
  };
  const std::string equal = Compare("eq", x, Const(9)), unequal = Compare("ne", x, Const(9));
  // Past the test x is 9: the switch reads 9, and the case that stores 9 finds it there.
  std::string stays = threaded(unknownStart(leaving(unequal, "L9", "L20")), {1, 0});
  const std::string dispatch = "switch L6 " + x, storesNine = Label("L4") + Store(1, Const(9));
  stays.replace(stays.find(dispatch), dispatch.size(), "switch L6 " + Const(9));
  stays.replace(stays.find(storesNine), storesNine.size(), Label("L4"));
  const Case leaves[] = {
      {"x == 9 leaves", leaving(equal, "L9", "L20"), threaded(leaving(equal, "L9", "L20"), {9})},
      // The constant goes second on the way.
      {"9 == x leaves", leaving(Compare("eq", Const(9), x), "L9", "L20"), threaded(leaving(equal, "L9", "L20"), {9})},
      {"x != 9 stays, so 9 leaves", leaving(unequal, "L20", "L9"), threaded(leaving(unequal, "L20", "L9"), {9})},
      // Every state but 9 leaves: the ways back bringing 1 and 0 go out, the one bringing 9
      // stays. x comes in unknown, or the way in would leave too and take the loop with it.
      {"x != 9 leaves", unknownStart(leaving(unequal, "L9", "L20")), stays},
  };
  for (const Case& c : leaves) Check(c);

  std::string fifty;
  for (int i = 0; i < 50; ++i) fifty += count;
  const Case kept[] = {
      {"a fifth of the ways back set the state from a variable",
       Machine(count, {"1", "2", "3", "0", Load(4), "0"}), ""},
      // Dispatching first on x would read it before the path changes it, or miss the later t.
      {"t = x after x changes", Machine(Store(1, Load(4)) + Store(2, x) + count, constants, Load(2)), ""},
      {"t changed after t = x", Machine(Store(2, x) + Store(2, Load(4)) + count, constants, Load(2)), ""},
      {"x changed on the path", Machine(Store(1, Load(4)) + count, constants), ""},
      {"a path with a call", Machine(Store(4, "(fcall int (funcaddr int* g) (argend void))") + count, {"1", "2"}), ""},
      {"50 statements and two targets", Machine(fifty, {"1", "0"}), ""},
  };
  for (const Case& c : kept) Check({c.what, c.in, c.in});

  SetFlag(37, false);
  const std::string off = Machine(count, constants);
  Check({"flag 37 off", off, off});
  SetFlag(37, true);
  SetGoal(go_goal_balanced);
  Check({"other goals", off, off});
}

// An inlined call on the path is copied with each case's copy of the path: every copy is an
// instance of its own, whose syncs it owns.
TEST_F(JumpThreading, ForSpeedEachCopyOfAnInlinedCallOnThePathIsAnInstanceOfItsOwn) {
  SetGoal(go_goal_speed);
  const std::string count = Store(5, "(add int " + Load(5) + " " + Const(1) + ")");
  Build(Machine(count, {"1", "2", "0", "0"}));
  NamedSymbol caller("machine"), callee("step");
  DiSimpleStatement callStatement(di_expression, DiSourceRange());
  DiCallPointConcrete* point = DiCallPointConcrete::Create(DiSourceRange(), di_call_direct, &callee);
  point->SetStatement(&callStatement);
  const int32_t base = Shared().NewLabelNumber(2);
  std::unique_ptr<DiInlineMapper> mapper(DiInlineMapper::ForCall(point, uint32_t(base), &caller));
  DiSimpleStatement body(di_return, DiSourceRange());
  GoBasicBlock* switchBlock = Shared().Blocks().First();
  while (switchBlock->LastRoot()->Kind() != go_switch) switchBlock = switchBlock->NextBlock();
  GoSimpleMaker& maker = Shared().SimpleMaker();
  GoSyncInlineCallCvm* call = maker.MakeInlineCallSync(mapper->InlinedCallStatement(), nullptr);
  call->SetInstance(uint32_t(base), uint32_t(Shared().LabelCount()));
  GoRootCvm* member = maker.MakeOwnedSync(mapper->Map(&body, nullptr)->AsStatement(), call);
  GoRootCvm* end = maker.MakeOwnedSync(mapper->Continuation(), call);
  call->InsertAfter(switchBlock->Roots().First());
  member->InsertAfter(call);
  end->InsertAfter(member);
  ASSERT_TRUE(GoValueNumbering::Run(Shared(), 3));

  std::vector<std::pair<uint32_t, uint32_t>> instances;
  for (GoBasicBlock* block = Shared().Blocks().First(); block; block = block->NextBlock())
    for (GoRootCvm* root = block->Roots().First(); root; root = block->NextRoot(root)) {
      GoSyncInlineCallCvm* copy = root->AsSyncInlineCall();
      if (!copy) continue;
      instances.emplace_back(copy->Instance(), copy->InstanceEnd());
      const GoRootCvm* owned = block->NextRoot(root);
      ASSERT_TRUE(owned && owned->AsSync() && block->NextRoot(owned));
      EXPECT_EQ(owned->AsSync()->InlineOwner(), copy);
      EXPECT_EQ(copy->Continuation(), block->NextRoot(owned)) << "the continuation follows in the copy";
    }
  // The original and one copy for each of the four targets, no two sharing a number.
  ASSERT_EQ(instances.size(), 5u);
  for (size_t a = 0; a < instances.size(); ++a)
    for (size_t b = a + 1; b < instances.size(); ++b)
      EXPECT_TRUE(instances[a].second < instances[b].first || instances[b].second < instances[a].first)
          << instances[a].first << "-" << instances[a].second << " and " << instances[b].first << "-"
          << instances[b].second;

  // A call that opens on the path but ends beyond it keeps the switch where it is.
  Build(Machine(count, {"1", "2", "0", "0"}));
  switchBlock = Shared().Blocks().First();
  while (switchBlock->LastRoot()->Kind() != go_switch) switchBlock = switchBlock->NextBlock();
  GoSyncInlineCallCvm* open = maker.MakeInlineCallSync(mapper->InlinedCallStatement(), nullptr);
  open->InsertAfter(switchBlock->Roots().First());
  const std::string before = Result();
  GoValueNumbering::Run(Shared(), 3);
  EXPECT_EQ(Result(), before);
}

TEST(JumpThreadingCollector, InvertingAnotherKindStops) {
  EXPECT_EQ(GoValueNumberTestCollector::Inverse(go_lt), go_ge);
  EXPECT_EQ(GoValueNumberTestCollector::Inverse(go_ne), go_eq);
  EXPECT_EXIT(RunAsTheCompiler([] { GoValueNumberTestCollector::Inverse(go_gt); }), testing::ExitedWithCode(3),
              "\\[GoValueNumberTestCollector::Inverse\\]: bad CVM");
}

}  // namespace jump_threading_tests
