// Dead code elimination over whole functions of the IR text form: what a run removes, what it
// keeps, the branches and switches it decides, and the statement it cannot account for.
#include "compiler_core/optimizer/deadcode/GoDeadCode.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include "compiler_core/optimizer/ir/GoRootNodes.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using ir_text::Const;
using ir_text::kEnter;
using ir_text::kLeave;
using ir_text::Load;
using ir_text::Return;
using ir_text::Store;
std::string Call(const std::string& argument) {
  return "(fcall int (funcaddr int* g) (arg int (argend void) " + argument + "))";
}
std::string AddressOf(int v) { return "(varaddr int* v" + std::to_string(v) + ")"; }

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

// v1 to v8 are ints, v9 a pointer to int.
class DeadCode : public DataFlowFixture {
protected:
  DeadCode() {
    GoVarTab& table = Shared().VarTab();
    for (size_t serial = table.ByCreation().size() + 1; serial <= 9; ++serial)
      table.NewTemporary(Universe().TypeNamed(serial == 9 ? "int*" : "int"));
  }
  void Build(const std::string& text) {
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
  }
  ~DeadCode() override { Shared().AdoptDataFlow(nullptr); }
  static std::string Result() { return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe())); }
  std::string Built(const std::string& text) {
    Build(text);
    return Result();
  }
  // `prepare` runs on the built function before the pass.
  void Check(const Case& c, const std::function<void()>& prepare = {}) {
    const std::string expected = Built(c.out);
    Build(c.in);
    if (prepare) prepare();
    GoDeadCode::Run(Shared());
    EXPECT_EQ(Result(), expected) << c.what;
  }
};

// Variables v1 to v9 only: the function stays small enough for the detailed definitions.
TEST_F(DeadCode, StatementsGoUnlessSomethingLiveNeedsThem) {
  // v5's address goes to g, so g (and what the caller sees) may read it.
  const std::string exposeV5 = "expr " + Call(AddressOf(5)) + "\n";
  const Case cases[] = {
      {"a store nobody reads goes", kEnter + Store(1, Const(1)) + Return(Load(2)) + kLeave,
       kEnter + Return(Load(2)) + kLeave},
      {"a store the return reads stays, the one it overwrites goes",
       kEnter + Store(1, Const(1)) + Store(1, Const(2)) + Return(Load(1)) + kLeave,
       kEnter + Store(1, Const(2)) + Return(Load(1)) + kLeave},
      {"a store a call may read stays", kEnter + exposeV5 + Store(5, Const(3)) + "expr " + Call(Const(0)) + "\n" + kLeave,
       kEnter + exposeV5 + Store(5, Const(3)) + "expr " + Call(Const(0)) + "\n" + kLeave},
      {"a store to an exposed local no call follows goes", kEnter + exposeV5 + Store(5, Const(3)) + kLeave,
       kEnter + exposeV5 + kLeave},
      {"a call stored into a dead variable stays as a statement",
       kEnter + Store(1, Call(Load(2))) + Return(Load(2)) + kLeave,
       kEnter + "expr " + Call(Load(2)) + "\n" + Return(Load(2)) + kLeave},
      {"a call deeper in a dead store keeps the store",
       kEnter + Store(1, "(add int " + Call(Load(2)) + " " + Const(1) + ")") + Return(Load(2)) + kLeave,
       kEnter + Store(1, "(add int " + Call(Load(2)) + " " + Const(1) + ")") + Return(Load(2)) + kLeave},
      {"a chain of copies into nothing goes whole",
       kEnter + Store(1, Load(2)) + Store(3, Load(1)) + Store(4, "(add int " + Load(3) + " " + Load(1) + ")") +
           Return(Load(2)) + kLeave,
       kEnter + Return(Load(2)) + kLeave},
      {"a store through a pointer stays",
       kEnter + "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) (const int 5))\n" + kLeave,
       kEnter + "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) (const int 5))\n" + kLeave},
  };
  for (const Case& c : cases) Check(c);
}

// A global outlives the function even when it falls off its end without a value to return.
TEST_F(DeadCode, AGlobalsLastStoreBeforeAPlainReturnStays) {
  NamedVariableSymbol symbol("counter", false, Universe().TypeNamed("int"));
  const int global = static_cast<int>(Shared().VarTab().CreateVariable(&symbol)->Serial());
  const Case cases[] = {
      {"a global's last store before a plain return stays, the one it overwrites goes",
       kEnter + Store(global, Const(1)) + Store(global, Const(2)) + kLeave, kEnter + Store(global, Const(2)) + kLeave},
      {"a local's store before a plain return goes", kEnter + Store(1, Const(1)) + kLeave, kEnter + kLeave},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(DeadCode, BranchesNobodyNeedsBecomeConstantDecisions) {
  const std::string test = "(lt int " + Load(3) + " " + Const(10) + ")";
  auto diamond = [&](const std::string& branch, const std::string& left, const std::string& right) {
    return kEnter + "jumpt L1 " + branch + "\njump L2\nlabel L1\n" + left + "jump L3\nlabel L2\n" + right +
           "jump L3\nlabel L3\n" + Return(Load(1)) + kLeave;
  };
  // The loop counts v3 up to 10; its exit test is what ends it, whatever follows.
  const std::string loop = kEnter + Store(3, Const(0)) + "jump L1\nlabel L1\n" + Store(3, "(add int " + Load(3) + " " +
                           Const(1) + ")") + Store(4, Load(3)) + "jumpt L1 " + test + "\njump L2\nlabel L2\n" +
                           Return(Load(1)) + kLeave;
  const std::string loopKept = kEnter + Store(3, Const(0)) + "jump L1\nlabel L1\n" +
                               Store(3, "(add int " + Load(3) + " " + Const(1) + ")") + "jumpt L1 " + test +
                               "\njump L2\nlabel L2\n" + Return(Load(1)) + kLeave;
  const Case cases[] = {
      {"a branch around dead stores jumps to the join", diamond(test, Store(2, Const(1)), Store(2, Const(2))),
       diamond(Const(1), "", "")},
      {"a branch between stores the return reads stays", diamond(test, Store(1, Const(1)), Store(1, Const(2))),
       diamond(test, Store(1, Const(1)), Store(1, Const(2)))},
      {"a branch that leaves a loop stays, the dead copy in it goes", loop, loopKept},
      {"a switch leading only to dead code takes its first case",
       kEnter + "switch L3 " + Load(3) + " case 4 L1 case 7 L2\nlabel L1\n" + Store(2, Const(1)) +
           "jump L3\nlabel L2\n" + Store(2, Const(2)) + "jump L3\nlabel L3\n" + Return(Load(1)) + kLeave,
       kEnter + "switch L3 " + Const(4) + " case 4 L1 case 7 L2\nlabel L1\njump L3\nlabel L2\njump L3\nlabel L3\n" +
           Return(Load(1)) + kLeave},
      {"a switch whose cases all come back to it is a loop: it stays",
       kEnter + "jump L1\nlabel L1\n" + Store(2, Const(1)) + "switch L2 " + Load(3) +
           " case 0 L1 case 1 L1 case 3 L1\nlabel L2\n" + Return(Load(1)) + kLeave,
       kEnter + "jump L1\nlabel L1\nswitch L2 " + Load(3) + " case 0 L1 case 1 L1 case 3 L1\nlabel L2\n" +
           Return(Load(1)) + kLeave},
  };
  for (const Case& c : cases) Check(c);
  // A block marked changed skips the loop question: the switch then takes its default, by
  // the first value from 0 up that no case has.
  Check({"a changed switch block whose cases all come back takes the default",
         kEnter + "jump L1\nlabel L1\n" + Store(2, Const(1)) + "switch L2 " + Load(3) +
             " case -1 L1 case 0 L1 case 1 L1 case 3 L1\nlabel L2\n" + Return(Load(1)) + kLeave,
         kEnter + "jump L1\nlabel L1\nswitch L2 " + Const(2) + " case -1 L1 case 0 L1 case 1 L1 case 3 L1\nlabel L2\n" +
             Return(Load(1)) + kLeave},
        [] { Shared().Blocks().First()->NextBlock()->SetMark(2, true); });
}

TEST_F(DeadCode, ARootNothingMarkedStops) {
  testing::FLAGS_gtest_death_test_style = "threadsafe";
  Build(kEnter + Store(1, Const(1)) + kLeave);
  // A merge definition has no place among a block's statements: no rule accounts for it.
  GoBasicBlock* block = Shared().Blocks().First();
  GoMakerBase& maker = Universe().Maker();
  GoExprCvm* access = maker.MakeLoad(Universe().TypeNamed("int"),
                                     maker.MakeVarAddr(Shared().VarTab().BySerial(1), Universe().TypeNamed("int*")), nullptr);
  auto* stray = new GoPhiCvm(access, block);
  stray->InsertAfter(block->Roots().First());
  EXPECT_EXIT(RunAsTheCompiler([] { GoDeadCode::Run(Shared()); }), testing::ExitedWithCode(3),
              "\\[GoDeadCode::RemoveInBlock\\]: Illegal CVM");
  stray->Unlink();
  delete stray;
}

// Kept last: its 51 variables leave every later function of the shared table too large for
// the detailed definitions.
TEST_F(DeadCode, ALargeFunctionKeepsStoresThroughPointers) {
  std::string many;
  for (int v = 10; v <= 60; ++v) many += Store(v, Const(v));
  Var(60);
  GoVarTab& table = Shared().VarTab();
  GoVar::Common* memory = table.NewIndirectVariable(&Var(9), Universe().TypeNamed("int"), false);
  table.AdmitPending();
  const std::string serial = std::to_string(memory->Serial());
  const std::string throughPointer =
      "expr (store int var=v" + serial + " off=0 (load int* var=v9 off=0 (varaddr int** v9)) (const int 5))\n";
  Check({"a store to indirect memory stays, the dead stores around it go",
         kEnter + many + throughPointer + Return(Load(60)) + kLeave,
         kEnter + Store(60, Const(60)) + throughPointer + Return(Load(60)) + kLeave});
}

}  // namespace
