// The variables accesses and calls report as possibly read or written.
#include "compiler_core/optimizer/ir/GoAccessContext.h"
#include "tests/compiler_core/optimizer/ir/AsmOperands.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/TestSymbols.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Points-to answers of its own: every unknown access may touch variable 99, the memory behind
// some pointer (96) may be any recorded variable, every call reads 98 and writes 97; it counts
// the questions.
class FixedAnswers : public GoAccessContext {
public:
  void ExpressionAccess(GoVariableSet& set, const GoIndExprCvm*, const GoIndExprCvm*) override {
    ++questions;
    set.Add(99);
  }
  void IndirectAliases(GoVariableSet& set, const GoVar&) override { set.Add(96); }
  void CallEffects(const GoCallCvm*, GoVariableSet& read, GoVariableSet& write) override {
    read.Add(98);
    write.Add(97);
  }
  int questions = 0;
};

using AccessSets = IrFixture;
using Numbers = std::set<uint32_t>;

Numbers Members(const GoVariableSet& set) {
  Numbers members;
  for (uint32_t number : set.Numbers()) members.insert(number);
  return members;
}

TEST_F(AccessSets, AccessesReportTheirVariableOrAskThePointsToAnswer) {
  GoVar::Common* v = function.VarTab().NewTemporary(sint);
  function.VarTab().NewSubVariable(v, sint, "part", 0);
  function.VarTab().AdmitPending();
  FixedAnswers context;
  struct Case {
    const char* what;
    GoExprCvm* access;
    Numbers read, write;
  };
  GoVar* pointer = temporary();
  GoVar::Common* target = function.VarTab().NewTemporary(intPointer);
  GoVar* behind = function.VarTab().NewIndirectVariable(target, sint, false);
  GoVar::Common* array = function.VarTab().NewTemporary(sint);
  GoVar::Common* tied = function.VarTab().NewIndirectVariable(function.VarTab().NewTemporary(intPointer), sint, false);
  function.VarTab().AdmitPending();
  tied->SetRelatedVariable(array);
  const auto number = [](const GoVar* variable) { return static_cast<uint32_t>(variable->Number()); };
  const Case cases[] = {
      {"load of v", maker.MakeLoad(sint, address_of(v), nullptr), {0, 1, 96}, {}},
      {"store to v", maker.MakeStore(sint, address_of(v), constant(1, sint), nullptr), {}, {0, 1, 96}},
      {"increment of v", maker.MakeIncDec(go_post_inc, sint, address_of(v), 1, nullptr), {0, 1, 96}, {0, 1, 96}},
      {"load through a pointer", maker.MakeLoad(sint, maker.MakeLoad(intPointer, address_of(pointer), nullptr), nullptr),
       {99}, {}},
      // Once the pointer changes, its memory is other memory.
      {"store to a pointer with memory behind it",
       maker.MakeStore(intPointer, address_of(target), constant(0, intPointer), nullptr), {},
       {static_cast<uint32_t>(target->Number()), static_cast<uint32_t>(behind->Number()), 96}},
      {"load of the memory behind it", maker.MakeLoad(sint, address_of(behind), nullptr), {99}, {}},
      // Memory tied to the one variable its pointer reaches is that variable too, whatever the
      // points-to answer leaves out.
      {"store to memory tied to a variable", maker.MakeStore(sint, address_of(tied), constant(1, sint), nullptr), {},
       {number(array), number(tied), 96, 99}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<GoExprCvm> owned(c.access);
    GoVariableSet read, write;
    c.access->AsIndExpr(go_any_kind)->CollectAccesses(context, read, write);
    EXPECT_EQ(Members(read), c.read) << c.what;
    EXPECT_EQ(Members(write), c.write) << c.what;
  }
  EXPECT_EQ(context.questions, 3);
}

TEST_F(AccessSets, CallsAddTheirEffectsAndTheirArguments) {
  GoVar* v = temporary();
  FixedAnswers context;
  std::unique_ptr<GoFCallCvm> call(maker.MakeFCallPlain(
      nullptr, sint, constant(0, sint), maker.MakeBinary48(maker.MakeLeaf(), address_of(v)), nullptr));
  GoVariableSet read, write;
  call->CollectAccesses(context, read, write);
  EXPECT_EQ(Members(read), (Numbers{0, 98}));
  EXPECT_EQ(Members(write), (Numbers{0, 97}));

  GoAsmRecord record{"ld a,(x)", 0, 0, {}};
  GoExprCvm* chain = maker.MakeAsmArg(intPointer, maker.MakeAsmArg(intPointer, maker.MakeAsmListEnd(), address_of(v),
                                                                   AsmOperand(false, true, true)),
                                      address_of(v), AsmOperand(true, false, false));
  std::unique_ptr<GoAsmCvm> assembler(maker.MakeAsm(&record, chain));
  GoVariableSet asmRead, asmWrite;
  assembler->CollectAccesses(context, asmRead, asmWrite);
  EXPECT_TRUE(asmRead.IsEmpty());  // the input is not in memory
  EXPECT_EQ(Members(asmWrite), Numbers{0});
}

// A routine's name says nothing of what it does: a unit may define its own "strcmp" that
// writes through its arguments.
TEST_F(AccessSets, ADirectCallWritesThroughItsArgumentsWhateverItsName) {
  GoVar* v = temporary();
  FixedAnswers context;
  for (const char* name : {"strcmp", "compare"}) {
    TestSymbolFacts facts;
    facts.name = name;
    TestFunction routine(facts);
    std::unique_ptr<GoFCallCvm> call(maker.MakeFCallPlain(nullptr, sint, maker.MakeFuncAddr(&routine, intPointer),
                                                          maker.MakeBinary48(maker.MakeLeaf(), address_of(v)), nullptr));
    GoVariableSet read, write;
    call->CollectAccesses(context, read, write);
    EXPECT_EQ(Members(read), (Numbers{0, 98})) << name;
    EXPECT_EQ(Members(write), (Numbers{0, 97})) << name;
  }
}

}  // namespace
