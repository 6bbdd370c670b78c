// Forward substitution over functions of the IR text form: what moves into its reader, what
// must stay because something between would see or change its value, and the definitions
// without a value.
#include "compiler_core/optimizer/forwardsubst/GoForwardSubstitution.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"

#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"

#include <gtest/gtest.h>

namespace {

using ir_text::Const;
using ir_text::kEnter;
using ir_text::kLeave;
using ir_text::Load;
using ir_text::Return;
using ir_text::Store;
// The builders return text in which the result type comes first and the operands follow, so calls
// nest the way the expression does: Add(Load(1), Const(2)) is v1 + 2.
std::string Add(const std::string& a, const std::string& b) { return "(add int " + a + " " + b + ")"; }
std::string Mul(const std::string& a, const std::string& b) { return "(mul int " + a + " " + b + ")"; }
// A call of g without arguments; the cases use it as a value and as a statement that may change
// memory.
std::string Call() { return "(fcall int (funcaddr int* g) (argend void))"; }
// *v9 and *v8, the ints they point to.
std::string Pointed() { return "(load int (load int* var=v9 off=0 (varaddr int** v9)))"; }
// The same access through v8, for the case in which v8 is a copy of v9.
std::string Pointed8() { return "(load int (load int* var=v8 off=0 (varaddr int** v8)))"; }

// An extra reader of v3 that stores into no named variable, so it can be put between a store and
// its reader without redefining either.
const std::string kV3ThroughV9 = "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) " + ir_text::Load(3) + ")\n";

// `in` is the function the pass runs on and `out` the function it must leave. Where the two are
// equal, the case demands that nothing moves.
struct Case {
  const char* what;
  std::string in;
  std::string out;
};

// v1 to v7 are ints, v8 and v9 pointers to int.
class ForwardSubstitution : public DataFlowFixture {
protected:
  // The text refers to variables by number, so the shared function needs numbers 1 to 9 to exist
  // with the right types before any case is parsed.
  ForwardSubstitution() {
    GoOptimizeSettings settings;
    settings.Init(go_level_high, go_goal_balanced, settings.Flags());
    Shared().SetEntryInfo(nullptr, {}, settings, nullptr, {}, 0, {});
    GoVarTab& table = Shared().VarTab();
    // Continues after the variables already in the table. With seven present, it adds only 8 and
    // 9, both int*; with nine or more it adds none.
    for (size_t serial = table.ByCreation().size() + 1; serial <= 9; ++serial)
      table.NewTemporary(Universe().TypeNamed(serial >= 8 ? "int*" : "int"));
  }
  // Detaches the data flow that Build handed over, so that the shared function does not keep one
  // computed for this test.
  ~ForwardSubstitution() override { Shared().AdoptDataFlow(nullptr); }
  // Compute leaves its result in `flow`; release() gives up ownership because the shared function
  // adopts it. The pass then works on that data flow.
  void Build(const std::string& text) {
    Compute(text);
    Shared().AdoptDataFlow(flow.release());
  }
  static std::string Result() { return BlocksWithoutMemoryVariables(); }
  // The expected text is parsed and printed in the same way as the result, so differences of
  // notation cannot fail a case. The pass is not run on `out`, which must therefore already be in
  // its final form.
  void Check(const Case& c) {
    Build(c.out);
    // Kept as a string because the next Build replaces the function it was printed from.
    const std::string expected = Result();
    Build(c.in);
    GoForwardSubstitution::RunRepetition(Shared());
    EXPECT_EQ(Result(), expected) << c.what;
  }
};

// x = x + x keeps x live below every case's last statement, so that only the temporaries go.
TEST_F(ForwardSubstitution, StoredValuesMoveIntoTheirOneReader) {
  // v4 holds a computed value and is read twice, and such a value is not duplicated, so v4's own
  // store remains for the comparison.
  const std::string keepV4 = Return(Add(Load(4), Load(4))) + kLeave;
  // In the chain case v3 = v1 + v2, v5 = v3 * 2 and v4 = v5 + 1 become v4 = (v1 + v2) * 2 + 1. The
  // third and fourth cases set the limit on repeated reads: a plain load may be copied into both
  // reads, while a sum would be computed twice and stays. In the sixth, v6 = v7 also moves, past
  // v4's store and into the return.
  const Case cases[] = {
      {"t = a + b; x = t * 2", kEnter + Store(3, Add(Load(1), Load(2))) + Store(4, Mul(Load(3), Const(2))) + keepV4,
       kEnter + Store(4, Mul(Add(Load(1), Load(2)), Const(2))) + keepV4},
      {"a chain of temporaries folds into the last", kEnter + Store(3, Add(Load(1), Load(2))) +
           Store(5, Mul(Load(3), Const(2))) + Store(4, Add(Load(5), Const(1))) + keepV4,
       kEnter + Store(4, Add(Mul(Add(Load(1), Load(2)), Const(2)), Const(1))) + keepV4},
      {"a copy of a variable is read twice", kEnter + Store(3, Load(1)) + Store(4, Add(Load(3), Load(3))) + keepV4,
       kEnter + Store(4, Add(Load(1), Load(1))) + keepV4},
      {"a value computed once is not computed twice",
       kEnter + Store(3, Add(Load(1), Load(2))) + Store(4, Add(Load(3), Load(3))) + keepV4,
       kEnter + Store(3, Add(Load(1), Load(2))) + Store(4, Add(Load(3), Load(3))) + keepV4},
      {"a store into the variable it reads takes the earlier value",
       kEnter + Store(4, Load(1)) + Store(4, Add(Load(4), Const(1))) + keepV4,
       kEnter + Store(4, Add(Load(1), Const(1))) + keepV4},
      {"statements between that touch neither side are passed",
       kEnter + Store(3, Add(Load(1), Load(2))) + Store(6, Load(7)) + Store(4, Mul(Load(3), Const(2))) +
           Return(Add(Add(Load(4), Load(4)), Load(6))) + kLeave,
       kEnter + Store(4, Mul(Add(Load(1), Load(2)), Const(2))) + Return(Add(Add(Load(4), Load(4)), Load(7))) +
           kLeave},
      {"a jump's test receives", kEnter + Store(3, Add(Load(1), Load(2))) + "jumpt L1 " + Load(3) +
           "\njump L1\nlabel L1\n" + Return(Load(1)) + kLeave,
       kEnter + "jumpt L1 " + Add(Load(1), Load(2)) + "\njump L1\nlabel L1\n" + Return(Load(1)) + kLeave},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(ForwardSubstitution, StoresStayWhenTheirValueWouldChangeOnTheWay) {
  const std::string keepV4 = Return(Add(Load(4), Load(4))) + kLeave;
  // v5's address goes to g: g and stores through pointers may read and write it.
  const std::string exposeV5 = "expr (fcall int (funcaddr int* g) (arg int (argend void) (varaddr int* v5)))\n";
  // v9 may point to v5 once v5's address has gone to g, so this store may change v5 although it
  // does not name it.
  const std::string kThroughV9 = "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) (const int 1))\n";
  // v1's store stays (two reads of a constant), v4 = v3 is the reader.
  const std::string changedBetween = kEnter + Store(3, Add(Load(1), Load(2))) + Store(1, Const(1)) + Store(4, Load(3)) +
                                     "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) " + Load(4) + ")\n" +
                                     Return(Add(Load(4), Add(Load(1), Load(1)))) + kLeave;
  // With v1 = 5 and v2 = 2, the first case stores 7 into v4; computing the sum after v1 = 1 would
  // store 3. The cases with v5 have the same danger through memory, because g or the pointer may
  // write v5 between the load and its reader. In the last case the jump is the only way to L1
  // shown, and the store still stays in its block.
  const Case cases[] = {
      {"t = a + b; a = 1; x = t", changedBetween, changedBetween},
      {"a call's result stays in its temporary", kEnter + Store(3, Call()) + Store(4, Mul(Load(3), Const(2))) + keepV4,
       kEnter + Store(3, Call()) + Store(4, Mul(Load(3), Const(2))) + keepV4},
      {"a call between may change what the value read",
       kEnter + exposeV5 + Store(3, Load(5)) + "expr " + Call() + "\n" + Store(4, Mul(Load(3), Const(2))) + keepV4,
       kEnter + exposeV5 + Store(3, Load(5)) + "expr " + Call() + "\n" + Store(4, Mul(Load(3), Const(2))) + keepV4},
      {"a store through a pointer between may too",
       kEnter + exposeV5 + Store(3, Load(5)) + kThroughV9 +
           Store(4, Mul(Load(3), Const(2))) + keepV4,
       kEnter + exposeV5 + Store(3, Load(5)) + kThroughV9 +
           Store(4, Mul(Load(3), Const(2))) + keepV4},
      {"a variable read again later keeps its store", kEnter + Store(3, Add(Load(1), Load(2))) +
           Store(4, Mul(Load(3), Const(2))) + Return(Add(Add(Load(4), Load(4)), Load(3))) + kLeave,
       kEnter + Store(3, Add(Load(1), Load(2))) + Store(4, Mul(Load(3), Const(2))) +
           Return(Add(Add(Load(4), Load(4)), Load(3))) + kLeave},
      {"a value read between by another statement",
       kEnter + Store(3, Add(Load(1), Load(2))) + kV3ThroughV9 + Store(4, Mul(Load(3), Const(2))) + keepV4,
       kEnter + Store(3, Add(Load(1), Load(2))) + kV3ThroughV9 + Store(4, Mul(Load(3), Const(2))) + keepV4},
      {"no store crosses a label", kEnter + Store(3, Add(Load(1), Load(2))) + "jump L1\nlabel L1\n" +
           Store(4, Mul(Load(3), Const(2))) + keepV4,
       kEnter + Store(3, Add(Load(1), Load(2))) + "jump L1\nlabel L1\n" + Store(4, Mul(Load(3), Const(2))) + keepV4},
  };
  for (const Case& c : cases) Check(c);
}

TEST_F(ForwardSubstitution, StoresMoveAcrossBlockBoundaries) {
  // v4 read twice, once where nothing can move: v4's own store stays where it is put.
  const std::string keepV4 = "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) " + Load(4) + ")\n" +
                             Return(Add(Load(4), Load(4))) + kLeave;
  // When v5 is nonzero control goes to L1 and runs `left`, otherwise to L2 and runs `right`; both
  // arms meet at L3, where `join` runs before v4 is read.
  auto diamond = [&](const std::string& head, const std::string& left, const std::string& right,
                     const std::string& join) {
    return kEnter + head + "jumpt L1 " + Load(5) + "\njump L2\nlabel L1\n" + left + "jump L3\nlabel L2\n" + right +
           "jump L3\nlabel L3\n" + join + keepV4;
  };
  // x = (x & ~4) | ((v << 2) & 4) for x = v4.
  auto insert = [](const std::string& v) {
    // -5 is ~4, so the first half keeps every bit of v4 except bit 2, and the second half puts the
    // lowest bit of v there. With v4 = 7 and v = 0 the result is 3; with v4 = 0 and v = 1 it is 4.
    return Store(4, "(or int (and int " + Load(4) + " " + Const(-5) + ") (and int (shl int " + v + " " + Const(2) +
                        ") " + Const(4) + "))");
  };
  // A statement at the join moves up only if both arms supply its value; otherwise v3 on the other
  // path would be whatever it held before the branch. The bit insertion needs constants in both
  // arms, so Load(6) in one of them holds it back. A store above the branch can move down into the
  // single arm that reads it. In the loop case, moving v1 + 1 past L1 would compute it again on
  // each pass.
  const Case cases[] = {
      {"if (c) t = 1; else t = 2; x = t", diamond("", Store(3, Const(1)), Store(3, Const(2)), Store(4, Load(3))),
       diamond("", Store(4, Const(1)), Store(4, Const(2)), "")},
      {"a copy stays when one arm does not store", diamond("", Store(3, Const(1)), Store(6, Const(2)), Store(4, Load(3))),
       diamond("", Store(3, Const(1)), Store(6, Const(2)), Store(4, Load(3)))},
      {"a bit of v inserted into x after constant stores into v", diamond("", Store(3, Const(1)), Store(3, Const(0)),
                                                                        insert(Load(3))),
       diamond("", insert(Const(1)), insert(Const(0)), "")},
      {"a bit insertion stays when one arm stores no constant",
       diamond("", Store(3, Const(1)), Store(3, Load(6)), insert(Load(3))),
       diamond("", Store(3, Const(1)), Store(3, Load(6)), insert(Load(3)))},
      {"a store before the branch moves into the one arm that reads it",
       diamond(Store(3, Add(Load(1), Const(1))), Store(4, Mul(Load(3), Const(2))), Store(4, Load(6)), ""),
       diamond("", Store(4, Mul(Add(Load(1), Const(1)), Const(2))), Store(4, Load(6)), "")},
      {"a store before a loop stays out of it",
       kEnter + Store(3, Add(Load(1), Const(1))) + "jump L1\nlabel L1\n" + Store(4, Mul(Load(3), Const(2))) +
           "jumpt L1 " + Load(4) + "\njump L3\nlabel L3\n" + keepV4,
       kEnter + Store(3, Add(Load(1), Const(1))) + "jump L1\nlabel L1\n" + Store(4, Mul(Load(3), Const(2))) +
           "jumpt L1 " + Load(4) + "\njump L3\nlabel L3\n" + keepV4},
  };
  for (const Case& c : cases) Check(c);
}

// if (c) v = 1; else v = 2; x = v: each arm stores its constant into x, unless x is not a
// local and the target keeps such stores where the source puts them.
TEST_F(ForwardSubstitution, ACopyIntoAGlobalMovesIntoThePredecessorsOnlyWithoutFlag26) {
  NamedVariableSymbol symbol("counter", false, Universe().TypeNamed("int"));
  // The text form has no names, so the global is addressed by the serial number the table gave it.
  const int global = static_cast<int>(Shared().VarTab().CreateVariable(&symbol)->Serial());
  // Like the diamond of the previous test but for any variable x, which is then read through v9's
  // store and twice in the return to keep its stores alive.
  auto diamond = [](int x, const std::string& left, const std::string& right, const std::string& join) {
    return kEnter + "jumpt L1 " + Load(5) + "\njump L2\nlabel L1\n" + left + "jump L3\nlabel L2\n" + right +
           "jump L3\nlabel L3\n" + join + "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) " + Load(x) +
           ")\n" + Return(Add(Load(x), Load(x))) + kLeave;
  };
  // The two shapes a row can end in: `copied` leaves v4 = v3 or its global counterpart at the
  // join, `pushed` has each arm store its constant straight into x.
  auto copied = [&](int x) { return diamond(x, Store(3, Const(1)), Store(3, Const(2)), Store(x, Load(3))); };
  auto pushed = [&](int x) { return diamond(x, Store(x, Const(1)), Store(x, Const(2)), ""); };
  // Each row starts from this copy, so flag 26 is the only setting that differs between them.
  const GoOptimizeSettings saved = Shared().Settings();
  struct Row {
    const char* what;
    int x;
    bool flag26;
    bool moves;
  };
  // The third row shows that the flag holds back only the global: with it on, the local still
  // receives the constants in both arms.
  const Row rows[] = {{"a global, flag 26 off", global, false, true},
                      {"a global, flag 26 on", global, true, false},
                      {"a local, flag 26 on", 4, true, true}};
  for (const Row& row : rows) {
    GoOptimizeSettings settings = saved;
    if (row.flag26)
      settings.Enable(26);
    else
      settings.Disable(26);
    // Has to come before Check, which runs the pass under the settings the function holds at that
    // moment.
    Shared().SetSettings(settings);
    Check({row.what, copied(row.x), row.moves ? pushed(row.x) : copied(row.x)});
  }
  Shared().SetSettings(saved);
}

// t = e; x = t; if (t < 10) with x read later: the test reads x, x takes e and t goes.
TEST_F(ForwardSubstitution, TheReaderOfATemporaryTakesItsCopy) {
  // Both outcomes of the jump lead to L1, so the comparison serves purely as a reader of v and
  // does not alter the path.
  auto test = [](int v) { return "jumpt L1 (lt int " + Load(v) + " " + Const(10) + ")\njump L1\nlabel L1\n"; };
  // x read where no value can move into it.
  const std::string readX =
      "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) " + Load(4) + ")\n" + Return(Load(4)) + kLeave;
  // After g has been given v4's address, any later call of g may write v4.
  const std::string exposeX = "expr (fcall int (funcaddr int* g) (arg int (argend void) (varaddr int* v4)))\n";
  const std::string call = "expr (fcall int (funcaddr int* g) (argend void))\n";
  const std::string sum = Store(3, Add(Load(1), Load(2)));
  // In the first case the test switches from v3 to v4, which leaves the copy as v3's only reader;
  // v4 then takes the sum directly and v3's store disappears. That fails in the second case
  // because the store through v9 still needs v3. In the third, the call may change v4, so testing
  // v4 < 10 could give another result than testing v3.
  const Case cases[] = {
      {"t = e; x = t; f(t)", kEnter + sum + Store(4, Load(3)) + test(3) + readX,
       kEnter + Store(4, Add(Load(1), Load(2))) + test(4) + readX},
      {"t read between the copy and its reader", kEnter + sum + Store(4, Load(3)) + kV3ThroughV9 + test(3) + readX,
       kEnter + sum + Store(4, Load(3)) + kV3ThroughV9 + test(3) + readX},
      {"x may change between the copy and the reader", kEnter + exposeX + sum + Store(4, Load(3)) + call + test(3) + readX,
       kEnter + exposeX + sum + Store(4, Load(3)) + call + test(3) + readX},
  };
  for (const Case& c : cases) Check(c);
}

// t = x; x = t + 1; f(t) becomes f(x); x = x + 1: the step after its reader.
TEST_F(ForwardSubstitution, AStepOfTheCopiedVariableMovesAfterTheReader) {
  // The reader f of the description: it stores the value through v9 and names no other variable as
  // its target.
  auto through = [](int v) { return "expr (store int (load int* var=v9 off=0 (varaddr int** v9)) " + Load(v) + ")\n"; };
  const std::string readX = Return(Add(Load(4), Load(4))) + kLeave;
  // With x = 5, the first case passes 5 to the reader and leaves x at 6, before and after the
  // move. In the second the reader adds v3 and v4, giving 5 + 6 = 11; placed before the step it
  // would give 10, so the step stays first. Its sum, read only once, still moves into the return,
  // where the additions come out regrouped.
  const Case cases[] = {
      {"t = x; x = t + 1; f(t)", kEnter + Store(3, Load(4)) + Store(4, Add(Load(3), Const(1))) + through(3) + readX,
       kEnter + through(4) + Store(4, Add(Load(4), Const(1))) + readX},
      {"a reader that reads x itself keeps the order",
       kEnter + Store(3, Load(4)) + Store(4, Add(Load(3), Const(1))) + Store(6, Add(Load(3), Load(4))) +
           Return(Add(Add(Load(4), Load(4)), Load(6))) + kLeave,
       kEnter + Store(3, Load(4)) + Store(4, Add(Load(3), Const(1))) +
           Return(Add(Add(Add(Load(4), Load(3)), Load(4)), Load(4))) + kLeave},
  };
  for (const Case& c : cases) Check(c);
}

// The code generator makes an access through p and the step of p after it one instruction.
TEST_F(ForwardSubstitution, APointerStepAfterAnAccessThroughItStays) {
  const std::string step = "expr (store int* var=v9 off=0 (varaddr int** v9) (addradd int* " +
                           std::string("(load int* var=v9 off=0 (varaddr int** v9)) (const int 2)))\n");
  // y = p, taken after the step, so v8 holds the stepped address.
  const std::string copy = "expr (store int* var=v8 off=0 (varaddr int** v8) (load int* var=v9 off=0 (varaddr int** v9)))\n";
  // The copy into v8 disappears and *v8 is read as *v9 instead. The stepped v9 then has a single
  // reader, but the addition is not folded into it: the step has to remain directly behind the
  // access it follows.
  Check({"x = *p; p = p + 2; y = p", kEnter + Store(4, Pointed()) + step + copy + Return(Add(Load(4), Pointed8())) + kLeave,
         kEnter + Store(4, Pointed()) + step + Return(Add(Load(4), Pointed())) + kLeave});
}

// The changed statement is simplified again: 0 + 1 folds.
TEST_F(ForwardSubstitution, ADefinitionWithoutValueReadsAsZero) {
  // In the text form this statement defines v3 without giving it a value.
  const std::string undefined = "expr (volatile int var=v3 off=0 (varaddr int* v3))\n";
  // v3 is replaced by 0, so v4 = v3 + 1 becomes v4 = 1. The definition itself remains in the
  // expected output.
  Check({"an integer read after the definition", kEnter + undefined + Store(4, Add(Load(3), Const(1))) +
             Return(Add(Load(4), Load(4))) + kLeave,
         kEnter + undefined + Store(4, Const(1)) + Return(Add(Load(4), Load(4))) + kLeave});
}

}  // namespace
