// The makers that copy code: what the simple maker refuses, the exchange of one variable for
// another, the loop makers' records and shifted induction variable, fresh labels with their
// own pragmas, and the unrolling maker's renamed temporaries and target block.
#include "compiler_core/optimizer/ir/GoBlock.h"
#include "compiler_core/optimizer/ir/GoPragma.h"
#include "compiler_core/optimizer/makers/GoLabelMapper.h"
#include "compiler_core/optimizer/makers/GoLoopMakers.h"
#include "compiler_core/optimizer/makers/GoSimpleMaker.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/compiler_core/optimizer/ir/IrFixture.h"
#include "tests/support/TestSymbols.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

TestSymbolFacts Named(const char* name) {
  TestSymbolFacts facts;
  facts.name = name;
  return facts;
}

class Makers : public IrFixture {
protected:
  Makers() : routine(&routineSymbol) {}

  // "load int (varaddr v)".
  GoIndExprConcreteCvm* LoadOf(GoVar* variable) { return maker.MakeLoad(sint, address_of(variable), nullptr); }
  static const GoVar* LoadedVariable(const GoExprCvm* load) { return load->Op1()->AsVarAddr()->Variable(); }

  TestFunction routineSymbol{Named("f")};
  GoFunctionImpl routine;
};

TEST_F(Makers, TheSimpleMakerCopiesStatementsOnlyWhenAllowed) {
  std::unique_ptr<GoSimpleMaker> simple = GoSimpleMaker::New(&function);
  std::unique_ptr<GoRootCvm> statement(maker.MakeRootExpr(constant(1, sint)));
  const std::string refused = StopReport([&] { statement->Clone(*simple); });
  EXPECT_NE(refused.find("[GoSimpleMaker::CloneRootExprConcrete(GoRootExprConcreteCvm *)]: Can't clone"),
            std::string::npos)
      << refused;
  EXPECT_FALSE(simple->AllowRootCloning(true));
  std::unique_ptr<GoRootCvm> copy(statement->Clone(*simple));
  EXPECT_EQ(copy->Kind(), go_root_expr);
  EXPECT_TRUE(simple->AllowRootCloning(false));

  std::unique_ptr<GoLabelCvm> label(maker.MakeLabel(0));
  const std::string label_refused = StopReport([&] { label->Clone(*simple); });
  EXPECT_NE(label_refused.find("[GoSimpleMaker::CloneLabel(GoLabel *)]: Can't clone"), std::string::npos);
}

TEST_F(Makers, TheExchangeMakerMovesSecondOperandsIntoTheCopy) {
  GoVar* a = temporary();
  GoVar* b = temporary();
  GoConstCvm* c = constant(2, sint);
  std::unique_ptr<GoExprCvm> sum(maker.MakeBinary(go_add, LoadOf(a), c));
  std::unique_ptr<GoExchangeMaker> exchange = GoExchangeMaker::New(&function, a, b);
  std::unique_ptr<GoExprCvm> copy(sum->Clone(*exchange));
  EXPECT_EQ(LoadedVariable(copy->Op1()), b);
  EXPECT_EQ(copy->Op1()->AsIndExpr(go_any_kind)->Variable(), b);
  EXPECT_EQ(copy->Op2(), c);
  EXPECT_EQ(sum->Op2(), nullptr);
  EXPECT_EQ(LoadedVariable(sum->Op1()), a);
}

// Which loads had their records carried over, as (source, copy).
class RecordingLoop : public GoLoopBookkeeping {
public:
  void CopyLoadRecords(const GoExprCvm* source, const GoExprCvm* copy) override { copies.emplace_back(source, copy); }
  std::vector<std::pair<const GoExprCvm*, const GoExprCvm*>> copies;
};

TEST_F(Makers, TheLoopMakerCarriesTheRecordsOfEveryCopiedLoad) {
  RecordingLoop loop;
  std::unique_ptr<GoLoopMaker> loopMaker = GoLoopMaker::New(&function, &loop);
  GoIndExprConcreteCvm* load = LoadOf(temporary());
  std::unique_ptr<GoExprCvm> store(maker.MakeStore(sint, address_of(temporary()), maker.MakeBinary(go_add, load,
                                                                                                  constant(1, sint)),
                                                   nullptr));
  std::unique_ptr<GoExprCvm> copy(store->Clone(*loopMaker));
  ASSERT_EQ(loop.copies.size(), 1u);
  EXPECT_EQ(loop.copies[0].first, load);
  EXPECT_EQ(loop.copies[0].second, copy->Op2()->Op1());
  std::unique_ptr<GoExprCvm> dependent(maker.MakeDependentLoad(go_dependent_load, address_of(temporary()),
                                                              constant(1, sint)));
  std::unique_ptr<GoExprCvm> dependentCopy(dependent->Clone(*loopMaker));
  ASSERT_EQ(loop.copies.size(), 2u);
  EXPECT_EQ(loop.copies[1].second, dependentCopy.get());
}

TEST_F(Makers, UnrollAndJamReadsTheInductionVariableShiftedAndRenamesTemporaries) {
  RecordingLoop loop;
  GoVar* i = temporary();
  GoVar* t = temporary();
  // The preset map keeps the induction variable itself.
  std::unique_ptr<GoUnrollAndJamMaker> jam = GoUnrollAndJamMaker::New(&routine, &loop, i, 4, {{i, i}});
  std::unique_ptr<GoExprCvm> read(maker.MakeBinary(go_mul, LoadOf(i), LoadOf(t)));
  std::unique_ptr<GoExprCvm> copy(read->Clone(*jam));
  const GoExprCvm* shifted = copy->Op1();
  ASSERT_EQ(shifted->Kind(), go_add);
  EXPECT_EQ(LoadedVariable(shifted->Op1()), i);
  EXPECT_NE(shifted->Op2()->AsConstValue(4), nullptr);
  EXPECT_EQ(loop.copies.size(), 2u);
  const GoVar* renamed = LoadedVariable(copy->Op2());
  EXPECT_NE(renamed, t);
  EXPECT_EQ(copy->Op2()->AsIndExpr(go_any_kind)->Variable(), renamed);
  // Statements are copied from the start.
  std::unique_ptr<GoRootCvm> statement(maker.MakeRootExpr(constant(1, sint)));
  std::unique_ptr<GoRootCvm> statementCopy(statement->Clone(*jam));
  EXPECT_EQ(statementCopy->Kind(), go_root_expr);
  // A read of a part of the induction variable cannot be shifted.
  std::unique_ptr<GoExprCvm> part(maker.MakeLoad(uchar, address_of(i), nullptr));
  EXPECT_THAT(StopReport([&] { part->Clone(*jam); }),
              testing::HasSubstr("GoUnrollAndJamMaker::CloneIndExprConcrete - strange load"));
}

TEST_F(Makers, CopiedLabelsAreFreshOncePerLabelWithTheirOwnPragma) {
  GoLabelCvm* head = maker.MakeLabel(1);
  head->SetPragma(std::make_unique<GoPragmaUnroll>(4, DiSourceRange()));
  GoLabelCvm* exit = maker.MakeLabel(0);
  GoLabelCvm* preset = maker.MakeLabel(0);
  GoLabelCvm* presetCopy = maker.MakeLabel(0);
  std::unique_ptr<GoPeelMaker> peel = GoPeelMaker::New(&function, {}, {{preset, presetCopy}});
  GoRootCvm* headCopy = peel->RemapLabel(head);
  ASSERT_NE(headCopy, head);
  EXPECT_EQ(peel->RemapLabel(head), headCopy);
  EXPECT_NE(peel->RemapLabel(exit), headCopy);
  EXPECT_EQ(peel->RemapLabel(preset), presetCopy);
  EXPECT_EQ(headCopy->AsLabel()->LabelFlag(), 1);
  auto* pragma = dynamic_cast<GoPragmaUnroll*>(headCopy->AsLabel()->Pragma());
  ASSERT_NE(pragma, nullptr);
  EXPECT_NE(pragma, head->Pragma());
  EXPECT_EQ(pragma->Count(), 4u);
  EXPECT_EQ(peel->RemapLabel(exit)->AsLabel()->Pragma(), nullptr);

  std::unique_ptr<GoRootCvm> jump(maker.MakeJump(head));
  std::unique_ptr<GoRootCvm> copied(jump->Clone(*peel));
  EXPECT_EQ(copied->AsJump(go_jump)->Target(), headCopy);
  copied.reset();
  jump.reset();
  for (GoRootCvm* label : {static_cast<GoRootCvm*>(head), static_cast<GoRootCvm*>(exit),
                           static_cast<GoRootCvm*>(preset), static_cast<GoRootCvm*>(presetCopy), headCopy,
                           peel->RemapLabel(exit)})
    delete label;
}

TEST_F(Makers, UnrollingRenamesTemporariesAndFillsTheTargetBlock) {
  GoMakerBase own(&routine);
  GoVar* temporary = routine.VarTab().NewTemporary(sint);
  NamedVariableSymbol named("x", true, sint);
  GoVar* variable = routine.VarTab().CreateVariable(&named);
  GoBasicBlock target(7);
  std::unique_ptr<GoUnrollMaker> unroll = GoUnrollMaker::New(&routine, &target, {});

  std::unique_ptr<GoRootCvm> statement(own.MakeRootExpr(own.MakeBinary(
      go_add, own.MakeLoad(sint, own.MakeVarAddr(temporary, intPointer), nullptr),
      own.MakeLoad(sint, own.MakeVarAddr(variable, intPointer), nullptr))));
  std::unique_ptr<GoRootCvm> first(statement->Clone(*unroll));
  std::unique_ptr<GoRootCvm> second(statement->Clone(*unroll));
  EXPECT_EQ(first->Block(), &target);
  const GoExprCvm* sum = first->AsRootExpr(go_any_kind)->Expr();
  const GoVar* renamed = LoadedVariable(sum->Op1());
  EXPECT_NE(renamed, temporary);
  EXPECT_TRUE(renamed->IsTemporary());
  EXPECT_EQ(LoadedVariable(second->AsRootExpr(go_any_kind)->Expr()->Op1()), renamed);
  EXPECT_EQ(LoadedVariable(sum->Op2()), variable);
  EXPECT_EQ(sum->Op2()->AsIndExpr(go_any_kind)->Variable(), variable);
}

TEST_F(Makers, AnAutomaticVariablesCopyBelongsToTheInstanceTheTableMapsItTo) {
  NamedVariableSymbol named("x", true, sint);
  GoVarTab& variables = routine.VarTab();
  GoVar* first = variables.CreateVariable(&named, 1);
  GoVar* beyond = variables.CreateVariable(&named, 7);
  ASSERT_NE(first, variables.CreateVariable(&named));
  ASSERT_EQ(first, variables.CreateVariable(&named, 1));
  std::unique_ptr<GoUnrollMaker> unroll = GoUnrollMaker::New(&routine, nullptr, {0, 5});
  struct Case {
    GoVar* variable;
    uint8_t automaticFlag;
    uint32_t copiedSubKey;
  };
  // Instance 1 becomes instance 5; a static variable's address (unflagged) keeps its
  // variable; an instance beyond the table stays.
  for (const Case& c : {Case{first, 1, 5}, Case{first, 0, 1}, Case{beyond, 1, 7}}) {
    GoVarAddrCvm source(intPointer, c.variable, nullptr, &named, 0, c.automaticFlag);
    std::unique_ptr<GoExprCvm> copy(source.Clone(*unroll));
    const GoVarAddrCvm* address = copy->AsVarAddr();
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->Variable(), variables.Find(&named, c.copiedSubKey)) << c.copiedSubKey;
    EXPECT_EQ(address->Variable()->Symbol(), &named);
    EXPECT_EQ(address->Flag(), c.automaticFlag);
  }
}

}  // namespace
