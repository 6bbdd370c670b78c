// Debug steps: ranges, combined statements and their blocks, the dump, copies for duplicated
// and inlined code, and the misuse that stops the compiler.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"
#include "compiler_core/parser/tqf_specific/debug/DiInlineMapper.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

std::string Dumped(const DiStep& step, bool brief) {
  std::ostringstream out;
  step.Dump(out, brief);
  return out.str();
}

#define EXPECT_FATAL(statement, text)                                   \
  do {                                                                  \
    std::string report_ = StopReport([&] { (void)(statement); });       \
    EXPECT_NE(report_.find(text), std::string::npos) << report_;        \
  } while (false)

TEST(DiSteps, DumpNamesKindsAndCreatedSymbols) {
  NamedSymbol result("result"), callee("f");
  DiCallPointConcrete* call = DiCallPointConcrete::Create(DiSourceRange(), di_call_direct, &callee, &result);
  EXPECT_EQ(Dumped(*call, false), "Direct call to f ([])");
  DiCallPoint* back = call->MakeReturnPoint();
  EXPECT_EQ(Dumped(*back, false), "Return call ([]) (Creates: result)");
  EXPECT_EQ(Dumped(*back, true), "Return call ([])");
  DiSimpleStatement statement(di_return, DiSourceRange());
  statement.SetCreatedSymbol(&result);
  EXPECT_EQ(Dumped(statement, false), "Return stmt ([]) (Created: result)");
  EXPECT_EQ(Dumped(statement, true), "Return stmt ([])");
  EXPECT_EQ(Dumped(DiSourceOverlayGate(3, 7), false), "Source overlay gate 3 o7");
  EXPECT_EQ(Dumped(*MakeContinuation(&statement, true), true), "Continuation of Return stmt ([]) (suppress)");
}

TEST(DiSteps, MisuseIsFatal) {
  DiSimpleStatement simple(di_if, DiSourceRange());
  EXPECT_FATAL(simple.Range(1), "DiSingleRangeStatement: range index out of range");
  DiCallPointConcrete* call = DiCallPointConcrete::Create(DiSourceRange(), di_call_indirect, static_cast<PaType*>(nullptr));
  EXPECT_FATAL(call->Range(1), "DiCallPoint: range index out of range");
  DiCompoundStatement* both = DiCompoundStatement::MakeCompound(&simple, &simple);
  DiInnerBlock block(nullptr, 0, nullptr);
  EXPECT_FATAL(both->SetBlock(&block), "Illegal SetBlock()");
  EXPECT_FATAL(const_cast<DiStatement*>(CloneStatement(&simple))->SetBlock(&block), "Illegal SetBlock()");
  EXPECT_FATAL(InlinedCallInstanceNumber(&simple), "InlinedCallInstanceNumber called on other statement");
  EXPECT_FATAL(const_cast<DiCallPoint*>(CloneCallPoint(call))->SetStatement(&simple),
               "Cannot set statement on call point clones. ");
}

TEST(DiSteps, NullRangesGiveTheNoPositionRange) {
  DiSimpleStatement a(di_expression, DiSourceRange());
  DiSimpleStatement b(di_expression, DiSourceRange());
  DiCompoundStatement* both = DiCompoundStatement::MakeCompound(&a, &b);
  EXPECT_EQ(both->RangeCount(), 2u);
  const DiSourceRange range = both->SourceRange();
  EXPECT_TRUE(range.Start().IsNone());
  EXPECT_TRUE(range.End().IsNone());
}

TEST(DiSteps, CompoundBlockIsTheDeepestCommonBlock) {
  NamedSymbol f("f");
  DiFunctionBlock function(nullptr, 0, &f, nullptr, 0);
  DiInnerBlock outer(nullptr, 1, &function), left(nullptr, 2, &outer), right(nullptr, 3, &outer);
  DiSimpleStatement a(di_expression, DiSourceRange()), b(di_expression, DiSourceRange()), c(di_goto, DiSourceRange());
  a.SetBlock(&left);
  b.SetBlock(&right);
  EXPECT_EQ(DiCompoundStatement::MakeCompound(&a, &b)->Block(), &outer);
  EXPECT_EQ(DiCompoundStatement::MakeCompound(&a, &a)->Block(), &left);
  EXPECT_EQ(DiCompoundStatement::MakeCompound(&a, &c)->Block(), nullptr);
}

TEST(DiSteps, ClonesCopyTheFirstPrototype) {
  DiSimpleStatement original(di_while, DiSourceRange());
  const DiStatement* clone = CloneStatement(&original);
  const DiStatement* cloneOfClone = CloneStatement(clone);
  EXPECT_EQ(cloneOfClone->Prototype(), &original);
  EXPECT_EQ(cloneOfClone->Kind(), di_while);
  EXPECT_EQ(cloneOfClone->InlineInstance(), 0u);
  EXPECT_NE(dynamic_cast<const DiStatementClone*>(cloneOfClone), nullptr);
  EXPECT_EQ(dynamic_cast<const DiStatementInlineClone*>(cloneOfClone), nullptr);
  const DiStatement* inlined = new DiStatementInlineClone(&original, false, 5);
  const DiStatement* inlinedClone = CloneStatement(inlined);
  EXPECT_EQ(inlinedClone->InlineInstance(), 5u);
  EXPECT_NE(dynamic_cast<const DiStatementInlineClone*>(inlinedClone), nullptr);
  const DiStatement* continuation = MakeContinuation(MakeContinuation(&original));
  EXPECT_EQ(ResolveStatementContinuation(continuation), &original);
  EXPECT_TRUE(continuation->IsContinuation());
}

TEST(DiSteps, InlineMapper) {
  NamedSymbol caller("main"), inlinedFunction("g");
  DiSimpleStatement callStatement(di_expression, DiSourceRange());
  DiCallPointConcrete* call = DiCallPointConcrete::Create(DiSourceRange(), di_call_direct, &inlinedFunction);
  call->SetStatement(&callStatement);
  std::unique_ptr<DiInlineMapper> mapper(DiInlineMapper::ForCall(call, 4, &caller));
  DiSimpleStatement body(di_return, DiSourceRange());
  const DiSourceStep* copy = mapper->Map(&body, nullptr);
  EXPECT_EQ(copy, mapper->Map(&body, nullptr));
  EXPECT_EQ(copy->AsStatement()->InlineInstance(), 4u);
  EXPECT_EQ(copy->AsStatement()->Prototype(), &body);
  // A recursive call in the body reports the outer call.
  DiSimpleStatement innerStatement(di_expression, DiSourceRange());
  DiCallPointConcrete* recursive = DiCallPointConcrete::Create(DiSourceRange(), di_call_direct, &inlinedFunction);
  recursive->SetStatement(&innerStatement);
  const DiCallPoint* mapped = mapper->Map(recursive, nullptr)->AsCallPoint();
  EXPECT_NE(dynamic_cast<const DiInnerCallPointInlineClone*>(mapped), nullptr);
  EXPECT_EQ(mapped->Statement(), &callStatement);
  EXPECT_EQ(mapped->Prototype(), call);

  // Copying an inlined call again: the inlined-call step outside inlined code maps to a new
  // inlined-call statement itself.
  DiInlinedCallStatement inlinedCall(call, 2, false);
  std::unique_ptr<DiInlineMapper> again(DiInlineMapper::ForInlinedCall(&inlinedCall, 10));
  const DiStatement* remapped = again->Map(&inlinedCall, nullptr)->AsStatement();
  EXPECT_NE(dynamic_cast<const DiInlinedCallStatement*>(remapped), nullptr);
  EXPECT_EQ(InlinedCallInstanceNumber(remapped), 12u);
}

}  // namespace
