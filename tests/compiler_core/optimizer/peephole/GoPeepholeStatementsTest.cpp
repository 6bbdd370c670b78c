// The peephole pass on whole statements: compares under conditional jumps and switches, the
// restart and sweep budgets, a walk that stops at its first change, and at the high level
// class the variables' facts by the definitions that reach each load.
#include "tests/compiler_core/optimizer/peephole/PeepholeFixture.h"

#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/ir/GoExprNodes.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "compiler_core/optimizer/peephole/GoPeepholeScan.h"
#include "compiler_core/optimizer/settings/GoOptimizeSettings.h"
#include "tests/compiler_core/optimizer/entry/AnsweringTarget.h"
#include "tests/compiler_core/optimizer/entry/TargetSettingsGuards.h"
#include "tests/support/ConsoleStop.h"

#include <sstream>

namespace {

const std::string kEnter = "enter\n";
const std::string kLeave = "leave 2\n";

class PeepholeStatements : public PeepholeFixture {
protected:
  // A function that jumps on the test; both ways leave.
  static std::string Jumping(const std::string& test) {
    return kEnter + "jumpt L1 " + Expand(test) + "\njump L2\nlabel L1\n" + kLeave + "label L2\n" + kLeave;
  }
  // With `staleFlow` the statements count as changed since their data flow was computed.
  std::string Simplified(const std::string& text, bool staleFlow = false) {
    Build(text);
    if (staleFlow) Shared().MarkChanged();
    GoPeephole(Shared()).Optimize();
    return Result();
  }
  // The same at a level class; the function's own settings come back afterwards.
  std::string SimplifiedAt(int32_t levelClass, const std::string& text, bool staleFlow = false) {
    ResetTypes();
    return SimplifiedWithTypesAt(levelClass, text, staleFlow);
  }
  // The same with the variables' types as they are.
  std::string SimplifiedWithTypesAt(int32_t levelClass, const std::string& text, bool staleFlow = false) {
    const GoOptimizeSettings saved = Shared().Settings();
    GoOptimizeSettings settings;
    settings.Init(levelClass, saved.Goal(), saved.Flags());
    Shared().SetSettings(settings);
    std::string result = Simplified(text, staleFlow);
    Shared().SetSettings(saved);
    return result;
  }
  static std::string TypeOf(int v) { return Universe().NameOf(Shared().VarTab().BySerial(v)->Type()); }
  // The text read as it says: the ints and unsigned ints a high-class run narrowed are again
  // what they were.
  std::string Built(const std::string& text) {
    ResetTypes();
    return PeepholeFixture::Built(text);
  }
  static void ResetTypes() {
    for (uint32_t v = 1; v < 20; ++v) Shared().VarTab().BySerial(v)->AsReal()->SetType(Universe().TypeNamed("int"));
    for (uint32_t v = 30; v < 40; ++v) Shared().VarTab().BySerial(v)->AsReal()->SetType(Universe().TypeNamed("uint"));
  }
  ~PeepholeStatements() override { ResetTypes(); }
};

TEST_F(PeepholeStatements, ComparesUnderJumpsFoldLoseShiftsAndNarrow) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"(eq uint (shr uint xu (const uchar 4)) (const uint 3))",
       "(eq uint (and uint xu (const uint 65520)) (const uint 48))"},
      {"(eq uint (shl uint xu (const uchar 4)) (const uint 48))",
       "(eq uint (and uint xu (const uint 4095)) (const uint 3))"},
      {"(eq uint (shl uint xu (const uchar 4)) (const uint 49))", "(const uint 0)"},
      {"(eq int (conv int xc) (const int 97))", "(eq uchar xc (const uchar 97))"},
      {"(lt int (conv int xc) (conv int yc))", "(lt uchar xc yc)"},
      {"(lt int (conv int xc) (const int -1))", "(lt int (conv int xc) (const int -1))"},
      {"(ne int (and int xi (const int 240)) (const int 3))", "(const int 1)"},
      {"(eq int (const int 3) (const int 4))", "(const int 0)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Simplified(Jumping(c.in)), Built(Jumping(c.out))) << c.in;
}

TEST_F(PeepholeStatements, SwitchLosesImpossibleCasesAndNarrows) {
  const std::string tail = "label L1\n" + kLeave + "label L2\n" + kLeave + "label L3\n" + kLeave;
  const std::string narrowed =
      "switch L1 " + Expand("(and uchar (conv uchar flag=1 xi) (const uchar 15))") + " case 15 L2\n";
  EXPECT_NE(Simplified(kEnter + "switch L3 " + Expand("(and int xi (const int 15))") + " case 15 L1 case 16 L2\n" + tail)
                .find(narrowed),
            std::string::npos)
      << Result();
  // A selector that may need every bit keeps its type and its cases.
  const std::string wide = kEnter + "switch L3 " + Expand("xi") + " case 15 L1 case 16 L2\n" + tail;
  EXPECT_EQ(Simplified(wide), Built(wide));
}

// A floating compare of an integer made floating with a constant: decided, or done on the
// integer, it gives what the floating compare gives for every value of the integer.
TEST_F(PeepholeStatements, ConvertedIntegerComparesKeepTheirOutcomes) {
  const struct {
    const char* name;
    int32_t kind;
  } kinds[] = {{"gt", go_gt}, {"lt", go_lt}, {"ge", go_ge}, {"le", go_le}, {"eq", go_eq}, {"ne", go_ne}};
  const char* const constants[] = {"0.5",     "-0.5",     "2.5",     "-2.5",    "2.0",    "-2.0",   "0.0",
                                   "-0.0",    "127.5",    "-128.5",  "255.0",   "32766.5", "32767.0", "-32768.0",
                                   "-32767.5", "40000.0", "65534.5", "-1.0",    "1.0E10", "-3.0E9"};
  const struct {
    const char* load;
    const char* type;
    uint64_t values;
  } integers[] = {{"xc", "uchar", 256}, {"xi", "int", 65536}, {"xu", "uint", 65536}};
  PaType* floating = Universe().TypeNamed("float");
  int integerCompares = 0;
  for (const auto& integer : integers)
    for (const auto& kind : kinds)
      for (const char* constant : constants) {
        const std::string what = std::string(kind.name) + " (float)" + integer.type + " " + constant;
        // The text form has no floating constants: the compare takes the place of a stand-in.
        const std::string load = Expand(integer.load);
        Build(Jumping("(eq " + std::string(integer.type) + " " + load + " " + load + ")"));
        GoExprCvm* standIn = const_cast<GoRootCvm&>(Statement(1, 1)).Op1();
        GoMakerBase& maker = Universe().Maker();
        GoExprCvm* converted = maker.MakeUnary(standIn->Op1()->Detach(), floating, 1);
        GoExprCvm* c = maker.CreateConst(SsValue::FromText(*floating->SsType(), constant), floating);
        delete standIn->ReplaceWith(maker.MakeBinaryTyped(kind.kind, floating, converted, c));
        GoPeephole(Shared()).Optimize();
        const GoExprCvm* compare = Statement(1, 1).Op1();
        // A constant at or beyond the largest magnitude the integer holds may leave the compare as it was.
        if (!compare->AsConst() && compare->Op1()->Type() == floating) continue;
        ASSERT_TRUE(compare->AsConst() || compare->Op1()->Type() == Universe().TypeNamed(integer.type)) << what;
        integerCompares += !compare->AsConst();
        const float cf = std::strtof(constant, nullptr);
        const bool isSigned = Universe().TypeNamed(integer.type)->IsSigned();
        for (uint64_t bits = 0; bits < integer.values; ++bits) {
          const float x = isSigned ? static_cast<float>(static_cast<int16_t>(bits)) : static_cast<float>(bits);
          const bool holds = kind.kind == go_gt ? x > cf : kind.kind == go_lt ? x < cf : kind.kind == go_ge ? x >= cf
                           : kind.kind == go_le ? x <= cf : kind.kind == go_eq ? x == cf : x != cf;
          ASSERT_EQ(ValueWith(compare, [&](const GoVar*) { return bits; }) & 1, holds ? 1u : 0u)
              << what << " at " << bits << ": " << Printed(compare);
        }
      }
  // A constant strictly inside the integer's range makes the compare an integer one unless the
  // outcome is fixed (a fraction under equality): 30 for the byte, 64 for int, 56 for unsigned.
  EXPECT_EQ(integerCompares, 150);
}

// The target's answers to the two questions the rules ask of it.
struct Refusals {
  bool narrowing = true;
  bool shiftCompares = true;
};
class RefusingControl final : public GoTargetControlAdvanced {
public:
  RefusingControl(GoTargetControl& control, Refusals& refusals)
      : GoTargetControlAdvanced(control, nullptr, 1, 3, false), refusals_(refusals) {}
  bool AllowsNarrowing(GoCvmAdapter, PaType*) override { return refusals_.narrowing; }
  bool AllowsShiftCompareRewrites() override { return refusals_.shiftCompares; }

private:
  Refusals& refusals_;
};

// A narrower type the target does not accept, and a shift it does not want moved out of a
// compare, stay as they are; accepted, both rules fire.
TEST_F(PeepholeStatements, WhatTheTargetRefusesStays) {
  Refusals refusals;
  const ScopedTargetControl target(new GoAnsweringTarget<RefusingControl, Refusals>(refusals), &Shared());
  Shared().SetEntryInfo(nullptr, {}, Shared().Settings(), nullptr, {}, 0, {});
  const std::string remainder = StoreOf("uint", "(rem uint (conv uint xc) (conv uint yc))");
  const std::string shifted = Jumping("(eq uint (shr uint xu (const uchar 4)) (const uint 3))");
  EXPECT_EQ(Simplified(remainder), Built(StoreOf("uint", "(conv uint flag=1 (rem uchar xc yc))")));
  EXPECT_EQ(Simplified(shifted), Built(Jumping("(eq uint (and uint xu (const uint 65520)) (const uint 48))")));
  refusals.narrowing = false;
  EXPECT_EQ(Simplified(remainder), Built(remainder));
  refusals = {true, false};
  EXPECT_EQ(Simplified(shifted), Built(shifted));
}

// Two rules that undo each other: the statement is left valid once its budget is spent.
TEST_F(PeepholeStatements, RulesThatUndoEachOtherEndWithinTheBudget) {
  Build(StoreOf("int", "(add int xi (const int 3))"));
  GoPeephole peephole(Shared());
  int tries = 0;
  peephole.Impl().AddRule([&](GoPeepholeImpl& impl, GoExprCvm* node, const GoPeepholeDemand&) -> GoRewrite {
    // x + c back to x - (-c), which the built-in rules turn into x + c again.
    if (node->Kind() != go_add || !node->Op2()->AsConst()) return {node};
    ++tries;
    GoExprCvm* operand = node->Op1()->Detach();
    GoExprCvm* negated = impl.MakeConstant(0 - static_cast<uint64_t>(node->Op2()->AsConst()->Value64()), node->Type());
    return {impl.Replace(node, impl.Maker().MakeBinaryTyped(go_sub, node->Type(), operand, negated)), true};
  });
  peephole.Optimize();
  EXPECT_EQ(peephole.Impl().CappedStatements(), 1);
  EXPECT_EQ(tries, GoPeepholeImpl::kRestartBudget / 2);
  EXPECT_EQ(ValueWith(StoredValue(), [](const GoVar*) { return 4; }), 7u);
}

TEST_F(PeepholeStatements, ValueWalkStopsAtTheFirstChange) {
  Build(StoreOf("int", "(add int (add int (const int 1) (const int 2)) (add int (const int 3) (const int 4)))"));
  GoPeephole peephole(Shared());
  EXPECT_TRUE(peephole.SimplifiesWithValue(StoredValue(), 0xFFFF));
  EXPECT_EQ(Printed(StoredValue()), "(add int (const int 3) (add int (const int 3) (const int 4)))");
  while (peephole.SimplifiesWithValue(StoredValue(), 0xFFFF)) {
  }
  EXPECT_EQ(Printed(StoredValue()), "(const int 10)");
  EXPECT_FALSE(peephole.SimplifiesWithValue(StoredValue(), 0xFFFF));
}

}  // namespace

namespace {

// At the high level class the loads of a variable take the bits of all its stores, and a
// variable whose values all fit a byte becomes one.
TEST_F(PeepholeStatements, HighLevelFollowsVariablesAndNarrowsThem) {
  const std::string y = Store("int", 2, "(and int " + Load("int", 1) + " (const int 240))");
  const std::string five = kEnter + Store("int", 1, "(const int 5)") + y + kLeave;
  EXPECT_NE(SimplifiedAt(go_level_high, five).find(Store("uchar", 2, "(const uchar 0)")), std::string::npos) << Result();
  EXPECT_EQ(TypeOf(2), "uchar");
  // Below the high class nothing is followed: the load stays and so do the types.
  EXPECT_EQ(SimplifiedAt(go_level_medium, five), Built(five));
  EXPECT_EQ(TypeOf(1), "int");

  const std::string branch = "jumpt L1 " + Load("int", 5) + "\njump L2\nlabel L2\n";
  auto twoStores = [&](const char* second) {
    return kEnter + Store("int", 4, "(const int 0)") + branch + Store("int", 4, second) + "jump L1\nlabel L1\n" +
           "return " + Load("int", 4) + "\n" + kLeave;
  };
  const std::string to200 = SimplifiedAt(go_level_high, twoStores("(const int 200)"));
  EXPECT_EQ(TypeOf(4), "uchar");
  EXPECT_NE(to200.find("return (conv int flag=1 (load uchar var=v4 off=0 (varaddr uchar* v4)))"), std::string::npos)
      << to200;
  EXPECT_NE(to200.find("(store uchar var=v4 off=0 (varaddr uchar* v4) (const uchar 200))"), std::string::npos) << to200;
  EXPECT_EQ(SimplifiedAt(go_level_high, twoStores("(const int -1)")), Built(twoStores("(const int -1)")));
  EXPECT_EQ(TypeOf(4), "int");

  // A store whose value is used goes on giving the wide value.
  const std::string nested = kEnter + Store("int", 4, "(const int 0)") +
                             Store("int", 2, "(store int var=v4 off=0 (varaddr int* v4) (const int 200))") +
                             "return " + Load("int", 2) + "\n" + kLeave;
  const std::string nestedOut = SimplifiedAt(go_level_high, nested);
  EXPECT_EQ(TypeOf(4), "uchar");
  EXPECT_NE(nestedOut.find("(conv int flag=1 (store uchar var=v4 off=0 (varaddr uchar* v4) (const uchar 200)))"),
            std::string::npos)
      << nestedOut;
  // The widened value keeps the store's own type object, not the variable's (another object of
  // int here): the rules compare operand types by identity.
  ResetTypes();
  Shared().VarTab().BySerial(4)->AsReal()->SetType(Universe().TypeNamed("int")->AddConst());
  EXPECT_EQ(SimplifiedWithTypesAt(go_level_high, nested), nestedOut);
  const GoExprCvm* widened = Statement(1, 2).Op1()->Op2();
  EXPECT_EQ(widened->Kind(), go_convert);
  EXPECT_EQ(widened->Type(), Universe().TypeNamed("int"));
}

// Below the high level class one sweep visits each statement once: no facts of variables are
// followed, so nothing is simplified again.
TEST_F(PeepholeStatements, LowerLevelClassesVisitEachStatementOnce) {
  const std::string text = kEnter + Store("int", 1, "(const int 5)") +
                           Store("int", 2, "(add int " + Load("int", 1) + " (const int 3))") + "return (add int " +
                           Load("int", 2) + " (const int 4))\n" + kLeave;
  const GoOptimizeSettings saved = Shared().Settings();
  for (const int32_t level : {go_level_none, go_level_low, go_level_medium}) {
    GoOptimizeSettings settings;
    settings.Init(level, saved.Goal(), saved.Flags());
    Shared().SetSettings(settings);
    Build(text);
    GoPeephole peephole(Shared());
    std::vector<uint64_t> visited;
    peephole.Impl().AddRule([&](GoPeepholeImpl&, GoExprCvm* node, const GoPeepholeDemand&) -> GoRewrite {
      if (node->Kind() == go_add) visited.push_back(node->CreationNumber());
      return {node};
    });
    peephole.Optimize();
    ASSERT_EQ(visited.size(), 2u) << level;
    EXPECT_NE(visited[0], visited[1]) << level;
    EXPECT_EQ(Result(), Built(text)) << level;
  }
  Shared().SetSettings(saved);
}

// A variable whose address is taken, and a parameter, are not followed.
TEST_F(PeepholeStatements, VariablesReachedOtherwiseAreNotFollowed) {
  const std::string escapes = kEnter + Store("int", 1, "(const int 5)") + Store("int*", 60, "(varaddr int* v1)") +
                              Store("int", 2, Load("int", 1)) + kLeave;
  EXPECT_EQ(SimplifiedAt(go_level_high, escapes), Built(escapes));
  EXPECT_EQ(TypeOf(1), "int");
}

// A load takes what the definition reaching it gives: a store's value, or the join over a
// merge's paths, around a loop too; the join of all the stores alone would leave each of
// these loads unknown in the bits the masks keep.
TEST_F(PeepholeStatements, LoadsTakeTheFactsOfTheDefinitionThatReachesThem) {
  const std::string x = Load("int", 1);
  const std::string cond = Load("int", 5);
  const struct {
    const char* what;
    std::string body;
    std::string third;
  } cases[] = {
      {"straight", Store("int", 1, "(const int 5)") + Store("int", 2, "(and int " + x + " (const int 240))") +
                       Store("int", 1, "(const int 300)") + Store("int", 3, "(and int " + x + " (const int 15))"),
       Store("uchar", 3, "(const uchar 12)")},
      {"merge", Store("int", 1, "(const int 3)") + "jumpt L1 " + cond + "\njump L2\nlabel L2\n" +
                    Store("int", 1, "(const int 7)") + "jump L1\nlabel L1\n" +
                    Store("int", 2, "(and int " + x + " (const int 248))") + Store("int", 1, "(const int 240)") +
                    Store("int", 3, "(and int " + x + " (const int 15))"),
       Store("uchar", 3, "(const uchar 0)")},
      {"loop", Store("int", 1, "(const int 5)") + "jump L1\nlabel L1\n" +
                   Store("int", 2, "(and int " + x + " (const int 240))") +
                   Store("int", 1, "(and int " + x + " (const int 7))") + "jumpt L1 " + cond +
                   "\njump L2\nlabel L2\n" + Store("int", 1, "(const int 511)") +
                   Store("int", 3, "(and int " + x + " (const int 256))"),
       Store("int", 3, "(const int 256)")},
  };
  for (const auto& c : cases) {
    const std::string text = kEnter + c.body + "return (add int " + Load("int", 2) + " " + Load("int", 3) + ")\n" + kLeave;
    const std::string out = SimplifiedAt(go_level_high, text);
    EXPECT_NE(out.find(Store("uchar", 2, "(const uchar 0)")), std::string::npos) << c.what << "\n" << out;
    EXPECT_NE(out.find(c.third), std::string::npos) << c.what << "\n" << out;
    // A data flow older than the statements is not asked: the loads keep the join alone.
    const std::string stale = SimplifiedAt(go_level_high, text, true);
    EXPECT_EQ(stale.find(Store("uchar", 2, "(const uchar 0)")), std::string::npos) << c.what << "\n" << stale;
  }
}

// A store inside the statement may come before its load: that load takes only the join.
TEST_F(PeepholeStatements, ALoadAfterAStoreInItsOwnStatementTakesOnlyTheJoin) {
  const std::string x = Load("int", 1);
  const std::string inner = "(store int var=v1 off=0 (varaddr int* v1) (const int 200))";
  const std::string text = kEnter + Store("int", 1, "(const int 5)") +
                           Store("int", 2, "(add int " + inner + " (and int " + x + " (const int 240)))") +
                           "return " + Load("int", 2) + "\n" + kLeave;
  const std::string out = SimplifiedAt(go_level_high, text);
  const size_t line = out.find("var=v2 off=0");
  ASSERT_NE(line, std::string::npos) << out;
  const std::string stored = out.substr(line, out.find('\n', line) - line);
  EXPECT_NE(stored.find("(load uchar var=v1"), std::string::npos) << out;
}

// A ring of copies that halves its value once around, started at 1: from "anything" its facts
// lose one bit a round, and a round of ten variables takes ten sweeps, far more than the sweep
// budget allows. The facts the last sweep gave stand (sound, since each sweep's are), the trace
// says so, and nothing is narrowed on them. A ring of one variable settles on the low bit alone
// well within the budget and narrows.
TEST_F(PeepholeStatements, FactsStillChangingWhenTheSweepsRunOutStandAsTheyAre) {
  auto ring = [](int length) {
    const int last = 29 + length;
    std::string body = Store("uint", last, "(const uint 1)") + "jump L1\nlabel L1\n";
    for (int v = 30; v < last; ++v) body += Store("uint", v, Load("uint", v + 1));
    body += Store("uint", last, "(shr uint " + Load("uint", 30) + " (const uchar 1))");
    return kEnter + body + "jumpt L1 " + Load("int", 5) + "\njump L2\nlabel L2\nreturn " + Load("uint", 30) + "\n" +
           kLeave;
  };
  const GoOptimizeSettings saved = Shared().Settings();
  GoOptimizeSettings high;
  high.Init(go_level_high, saved.Goal(), saved.Flags());
  auto traced = [&](const std::string& text) {
    ResetTypes();
    Build(text);
    Shared().SetSettings(high);
    std::ostringstream trace;
    GoPassTrace::SetStream(&trace);
    GoPassRegistry::Instance().Run(GoPassId::peephole, Shared(), {});
    GoPassTrace::SetStream(nullptr);
    Shared().SetSettings(saved);
    return trace.str();
  };
  const std::string capped = ": peephole: capped the variables' facts after 64 sweeps\n";
  const std::string longRing = ring(10);
  EXPECT_NE(traced(longRing).find(capped), std::string::npos);
  for (int v = 30; v < 40; ++v) EXPECT_EQ(TypeOf(v), "uint") << v;
  const std::string left = Result();
  EXPECT_EQ(left, Built(longRing));

  EXPECT_EQ(traced(ring(1)).find(capped), std::string::npos);
  EXPECT_EQ(TypeOf(30), "uchar");
}

// Only statements that can define a variable may stand as a definition; anything else means
// the scan and the statements disagree.
TEST_F(PeepholeStatements, ADefinitionOfAnUnexpectedFormStops) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  Build(kEnter + Store("int", 1, "(const int 5)") + "jump L1\nlabel L1\n" + kLeave);
  GoPeepholeScan::CheckDefinition(Statement(1, 1));
  EXPECT_EXIT(RunAsTheCompiler([&] { GoPeepholeScan::CheckDefinition(Statement(1, 2)); }),
              testing::ExitedWithCode(3), "GoPeephole::Impl::Optimize - strange def\\?\\?\\?");
}

}  // namespace
