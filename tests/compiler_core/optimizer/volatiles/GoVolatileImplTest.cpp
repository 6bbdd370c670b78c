// Temporaries forwarded into the one statement after them that reads them, over functions of
// the IR text form (v7's reads made volatile after reading) and over structure temporaries
// built with the maker, which the text form cannot name.
#include "compiler_core/optimizer/volatiles/GoVolatileImpl.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/parser/tqf/types/types.h"
#include "compiler_core/parser/tqf_specific/objects/PaAllTypesTQF.h"
#include "tests/compiler_core/optimizer/dataflow/DataFlowFixture.h"
#include "tests/support/FrontEndSetup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace go_volatiles_test {

// v1 to v6 int temporaries, v7 a volatile int temporary; g a routine.
class Volatiles : public DataFlowFixture {
protected:
  Volatiles() { Var(7); }
  ~Volatiles() override { Shared().AdoptDataFlow(nullptr); }
  std::string Run(const std::string& text, bool allTemporaries = true) {
    Compute(text);
    MakeVolatile(Var(7));
    Shared().AdoptDataFlow(flow.release());
    GoVolatileImpl::RunOnFunction(Shared(), allTemporaries);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
  // The text as the printer gives it.
  std::string Printed(const std::string& text) {
    Compute(text);
    return GoIrPrintBlocks(Shared().Blocks().First(), GoIrNamerOf(Universe()));
  }
};

using namespace ir_text;
std::string Op(const char* kind, const std::string& a, const std::string& b) {
  return std::string("(") + kind + " int " + a + " " + b + ")";
}
const std::string kCallValue = "(fcall int (funcaddr int* g) (argend void))";
const std::string kIncrement = "(postinc int var=v1 off=0 step=1 (varaddr int* v1))";
// The statements, the last of which returns the value.
std::string Body(const std::string& statements, const std::string& returned) {
  return kEnter + statements + Return(returned) + kLeave;
}

struct Case {
  const char* what;
  std::string in;
  std::string out;
};

TEST_F(Volatiles, AValueMovesIntoTheOneReadThatFollowsIt) {
  const Case cases[] = {
      {"t = a * b; return t + 1", Body(Store(6, Op("mul", Load(1), Load(2))), Op("add", Load(6), Const(1))),
       Body("", Op("add", Op("mul", Load(1), Load(2)), Const(1)))},
      {"t1 = a; t2 = b; return t1 + t2", Body(Store(5, Load(1)) + Store(6, Load(2)), Op("add", Load(5), Load(6))),
       Body("", Op("add", Load(1), Load(2)))},
      {"into a jump", kEnter + Store(6, Op("mul", Load(1), Load(2))) + "jumpt L1 " + Op("lt", Load(6), Const(4)) +
                          "\nlabel L1\n" + Return(Load(3)) + kLeave,
       kEnter + "jumpt L1 " + Op("lt", Op("mul", Load(1), Load(2)), Const(4)) + "\nlabel L1\n" + Return(Load(3)) + kLeave},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.in), Printed(c.out)) << c.what;
}

// Two reads, a read later in the block, a value with a call or an increment in it, a store
// that is not the statement right before: each keeps its temporary. Only temporaries holding
// a volatile read move at the higher levels.
TEST_F(Volatiles, WhatIsReadAgainOrHasEffectsStays) {
  Var(8, "int*");
  const std::string product = Store(6, Op("mul", Load(1), Load(2)));
  const std::string texts[] = {
      Body(product, Op("add", Load(6), Load(6))),
      Body(product + Store(3, Op("add", Load(6), Const(1))), Load(6)),
      Body(Store(6, kCallValue), Op("add", Load(6), Const(1))),
      Body(Store(6, kIncrement), Op("add", Load(6), Const(1))),
      Body(product + "expr (store int (load int* var=v8 off=0 (varaddr int** v8)) (const int 2))\n",
           Op("add", Load(6), Const(1))),
  };
  for (const std::string& text : texts) EXPECT_EQ(Run(text), Printed(text)) << text;
  const std::string once = Body(product, Op("add", Load(6), Const(1)));
  EXPECT_EQ(Run(once, false), Printed(once));
}

// The value read twice stays, and the walk goes on to the statement before it.
TEST_F(Volatiles, TheBlockWalkGoesOnBeforeAKeptTemporary) {
  const std::string in = Body(Store(5, Load(1)) + Store(6, Op("add", Load(5), Const(1))), Op("add", Load(6), Load(6)));
  const std::string out = Body(Store(6, Op("add", Load(1), Const(1))), Op("add", Load(6), Load(6)));
  EXPECT_EQ(Run(in), Printed(out));
}

// At the higher levels a volatile read goes on past the debug markers before its reader, and the
// markers it crossed merge into one; a reader with a volatile read or a call of its own keeps
// the temporary and the markers as they are.
TEST_F(Volatiles, AVolatileReadCrossesTheMarkersBeforeItsReaderAndMergesThem) {
  const std::string read = Store(6, Load(7));
  const std::string twoMarkers = "sync Expression\nsync Return\n";
  const Case cases[] = {
      {"two markers", Body(read + twoMarkers, Op("add", Load(6), Const(1))),
       Body("sync Compound\n", Op("add", Load(7), Const(1)))},
      {"one marker", Body(read + "sync Expression\n", Op("add", Load(6), Const(1))),
       Body("sync Expression\n", Op("add", Load(7), Const(1)))},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.in, false), Printed(c.out)) << c.what;
  const std::string kept[] = {
      Body(read + twoMarkers, Op("add", Load(6), Load(7))),
      Body(read + twoMarkers, Op("add", Load(6), kCallValue)),
  };
  for (const std::string& text : kept) EXPECT_EQ(Run(text, false), Printed(text)) << text;
}

// Structure temporaries, built with the maker: the text form names no structure types. s and
// t are 2-byte structures, r an int.
class StructureTemporaries : public Volatiles {
protected:
  struct Made {
    GoVar* s;
    GoVar* t;
  };
  static const Made& Structures() {
    static const Made made = [] {
      type_entry* record = alloc_type(tk_struct);
      record->size = 2;
      record->alignment = 1;
      PaType* type = pa_type_for(record);
      GoVarTab& table = Shared().VarTab();
      return Made{table.NewTemporary(type), table.NewTemporary(type)};
    }();
    return made;
  }
  GoVar& s = *Structures().s;
  GoVar& t = *Structures().t;
  GoVar& r = Var(1);

  static GoMakerBase& Maker() { return Universe().Maker(); }
  static GoExprCvm* Address(GoVar& variable) {
    return Maker().MakeVarAddr(&variable, variable.Type()->WithMemoryAttribute(near_memory)->PointerToAsIs());
  }
  static GoExprCvm* Read(GoVar& variable) { return Maker().MakeLoad(variable.Type(), Address(variable), nullptr); }
  static GoRootCvm* Assign(GoVar& variable, GoExprCvm* value) {
    return Maker().MakeRootExpr(Maker().MakeStore(variable.Type(), Address(variable), value, nullptr));
  }
  // A call of g of the kind with the variables' values as its arguments.
  static GoExprCvm* Call(int32_t kind, const std::vector<GoVar*>& arguments) {
    PaType* sint = Universe().TypeNamed("int");
    GoExprCvm* callee = Maker().MakeFuncAddr(Universe().FunctionNamed("g"), Universe().TypeNamed("int*"));
    GoExprCvm* list = Maker().MakeLeaf();
    for (GoVar* argument : arguments) list = Maker().MakeBinary48(list, Read(*argument));
    if (kind == go_thunk_call) return Maker().MakeThunkCall(sint, sint, callee, list, nullptr, 1, nullptr);
    return Maker().MakeFCall(sint, sint, callee, list, nullptr, nullptr, nullptr, nullptr, 1, nullptr, nullptr);
  }
  // Runs the lower levels' forwarding over the statements between an entry and a leave, and
  // answers whether anything changed.
  bool Forwards(const std::vector<GoRootCvm*>& statements) {
    Shared().AdoptControlFlow(nullptr);
    Shared().RootList().Clear();
    Shared().RootList().Splice(Maker().MakeEnter(nullptr));
    for (GoRootCvm* statement : statements) Shared().RootList().Splice(statement);
    Shared().RootList().Splice(Maker().MakeLeave(2));
    Analyse();
    Shared().AdoptDataFlow(flow.release());
    return GoVolatileImpl::RunOnFunction(Shared(), true);
  }
  // The variable the first argument of the call in the statement reads.
  static const GoVar* FirstArgument(const GoRootCvm& statement) {
    const GoExprCvm* call = statement.Op1()->Kind() == go_store ? statement.Op1()->Op2() : statement.Op1();
    return call->Op2()->Op2()->AsIndExpr(go_load)->Variable();
  }
};

// A structure goes to a thunk call as its own argument, so its temporary may move into that
// call alone; an int temporary moves into any call.
TEST_F(StructureTemporaries, OnlyAThunkCallTakesAStructureTemporaryReadOnce) {
  GoRootCvm* call = Maker().MakeRootExpr(Call(go_thunk_call, {&t}));
  EXPECT_TRUE(Forwards({Assign(t, Read(s)), call}));
  EXPECT_EQ(FirstArgument(*call), &s);
  EXPECT_EQ(call->Prev()->Kind(), go_enter);

  GoRootCvm* stored = Assign(r, Call(go_thunk_call, {&t}));
  EXPECT_TRUE(Forwards({Assign(t, Read(s)), stored}));
  EXPECT_EQ(FirstArgument(*stored), &s);

  GoRootCvm* plain = Maker().MakeRootExpr(Call(go_fcall, {&Var(2)}));
  EXPECT_TRUE(Forwards({Assign(Var(2), Read(Var(3))), plain}));
  EXPECT_EQ(FirstArgument(*plain), &Var(3));

  struct Kept {
    const char* what;
    int32_t kind;
    std::vector<GoVar*> arguments;
    bool readAgain;
  };
  const Kept kept[] = {
      {"into a plain call", go_fcall, {&t}, false},
      {"read twice by the call", go_thunk_call, {&t, &t}, false},
      {"read again after the call", go_thunk_call, {&t}, true},
  };
  for (const Kept& c : kept) {
    GoRootCvm* copy = Assign(t, Read(s));
    std::vector<GoRootCvm*> statements{copy, Maker().MakeRootExpr(Call(c.kind, c.arguments))};
    if (c.readAgain) statements.push_back(Maker().MakeRootExpr(Read(t)));
    EXPECT_FALSE(Forwards(statements)) << c.what;
    EXPECT_EQ(copy->Prev()->Kind(), go_enter) << c.what;
  }
}

}  // namespace go_volatiles_test
