// Debug blocks, call records and the debug-information container: the one-line dumps, scope
// records of what a block declares, the lookup from a statement to its function, and the
// container's records in the order the writers enumerate them.
#include "compiler_core/parser/tqf_specific/debug/DiBlock.h"

#include "compiler_core/parser/tqf_specific/debug/DiCall.h"
#include "compiler_core/parser/tqf_specific/debug/DiDebugStuff.h"
#include "compiler_core/parser/tqf_specific/debug/DiStep.h"
#include "compiler_core/parser/tqf_specific/debug/DiStepClones.h"
#include "compiler_core/parser/tqf_specific/objects/PaBlockScopes.h"
#include "tests/compiler_core/parser/tqf_specific/debug/NamedSymbol.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Builds blocks, statements and call records by hand and compares their printed form and lookups
// with fixed expectations. Blocks register the symbols they declare in a shared scope registry,
// statements lead to a block directly or through a map, and call points lead there through their
// statement. The container tests fill a debug-information object and read it back, either through
// its accessors or through an enumerator that notes each callback.
std::string Dumped(const DiBlock& block) {
  std::ostringstream out;
  block.Dump(out);
  return out.str();
}

std::string CallList(const DiCall* list) {
  std::ostringstream out;
  DiCall::PrintList(out, list);
  return out.str();
}

// Starts each test with no scopes recorded: the registry is the compilation's.
class DiBlocks : public testing::Test {
protected:
  // The registry is keyed by symbol address, and the symbols here live on the stack. An entry left
  // by an earlier test could match a new symbol at the same address and stop the program as a
  // second scope setting.
  DiBlocks() { PaBlockScopes::Reset(); }
  ~DiBlocks() override { PaBlockScopes::Reset(); }
};

// Block numbers run on through the whole program, so the expected text takes the number from the
// block instead of fixing it.
std::string Numbered(const char* text, const DiBlock& block) {
  return "B" + std::to_string(block.Number()) + text;
}

TEST_F(DiBlocks, DumpShowsOnlyWhatTheBlockHas) {
  NamedSymbol f("f"), a("a"), b("b"), local("x"), other("y");
  DiFunctionBlock bare(new DiBlockStatement(DiSourceRange()), 0, &f, nullptr, 0);
  EXPECT_EQ(Dumped(bare), Numbered(" f() ", bare) + "[]");
  DiFunctionBlock function(new DiBlockStatement(DiSourceRange()), 0, &f, nullptr, 0);
  function.AddParameter(&a);
  function.AddParameter(&b);
  EXPECT_EQ(Dumped(function), Numbered(" f(a, b) ", function) + "[]");
  DiInnerBlock inner(new DiBlockStatement(DiSourceRange()), 7, &function);
  inner.AddSymbol(&local);
  inner.AddSymbol(&other);
  // With 4 and 5 as the two numbers this reads "B5 7 parent: B4; s: x, y []". The 7 is the
  // constructor's second argument.
  EXPECT_EQ(Dumped(inner), "B" + std::to_string(inner.Number()) + " 7 parent: B" +
                               std::to_string(function.Number()) + "; s: x, y []");
  // Numbers are handed out at construction, and no other block is made between these two.
  EXPECT_EQ(inner.Number(), function.Number() + 1);
  EXPECT_EQ(inner.Owner(), function.Owner());
  EXPECT_EQ(PaBlockScopes::ScopeOf(&local), &inner);
}

TEST_F(DiBlocks, ASymbolBelongsToOneBlockOnly) {
  NamedSymbol f("f"), x("x");
  DiFunctionBlock function(nullptr, 0, &f, nullptr, 0);
  DiInnerBlock inner(nullptr, 1, &function);
  function.AddSymbol(&x);
  // The second call stops with a report instead of moving the symbol, so the scope set first still
  // holds afterwards.
  EXPECT_NE(StopReport([&] { inner.AddSymbol(&x); }).find("PaBlockScopes - Setting scope more than once"),
            std::string::npos);
  EXPECT_EQ(PaBlockScopes::ScopeOf(&x), &function);
}

TEST_F(DiBlocks, AddedStatementsBelongToTheBlockUnlessPlacedBefore) {
  NamedSymbol f("f");
  DiFunctionBlock function(nullptr, 0, &f, nullptr, 0);
  DiInnerBlock inner(nullptr, 1, &function);
  auto* fresh = new DiSimpleStatement(di_expression, DiSourceRange());
  auto* placed = new DiSimpleStatement(di_expression, DiSourceRange());
  // The block is set before the statement is added. AddStatement fills in a block only where none
  // is set, so `placed` keeps the function block although it is listed in the inner one.
  placed->SetBlock(&function);
  inner.AddStatement(fresh);
  inner.AddStatement(placed);
  EXPECT_EQ(fresh->Block(), &inner);
  EXPECT_EQ(placed->Block(), &function);
  EXPECT_EQ(inner.Statements().size(), 2u);
}

TEST_F(DiBlocks, StatementsFindTheirFunctionBlock) {
  NamedSymbol f("f"), g("g");
  DiBlockMaps maps;
  DiFunctionBlock function(nullptr, 0, &f, &maps, 0);
  DiInnerBlock inner(nullptr, 1, &function);
  DiFuncBeginStatement begin{DiSourceRange()};
  maps.statementBlocks[&begin] = &function;
  // A copy of the begin statement finds the block stored for what it copies.
  EXPECT_EQ(FindBlock(maps, CloneStatement(&begin)), &function);
  // An inlined call's statement stands for the statement of the call.
  DiSimpleStatement callStatement(di_expression, DiSourceRange());
  // Only the call's own statement is entered in the map. The inlined statement made below is found
  // by going from it to the call and on to this statement.
  maps.statementBlocks[&callStatement] = &function;
  DiCallPointConcrete* call = DiCallPointConcrete::Create(DiSourceRange(), di_call_direct, &g);
  call->SetStatement(&callStatement);
  DiInlinedCallStatement inlined(call, 1, false);
  EXPECT_EQ(FindBlock(maps, &inlined), &function);
  DiSimpleStatement unknown(di_expression, DiSourceRange());
  EXPECT_EQ(FindBlock(maps, &unknown), nullptr);
  // Inner blocks lead out to their function; call points through their statement.
  DiSimpleStatement nested(di_if, DiSourceRange());
  // No map entry is made for this statement. The search goes from it to the inner block and from
  // there to the parent, which is the function block.
  nested.SetBlock(&inner);
  EXPECT_EQ(FunctionBlockOf(maps, &nested), &function);
  DiCallPointConcrete* nestedCall = DiCallPointConcrete::Create(DiSourceRange(), di_call_direct, &g);
  nestedCall->SetStatement(&nested);
  EXPECT_EQ(FunctionBlockOf(maps, nestedCall), &function);
  // With neither a map entry nor a block the answer is null, so callers have to expect that.
  EXPECT_EQ(FunctionBlockOf(maps, &unknown), nullptr);
}

struct FakeLabel : DiCallLabel {
  std::string Name() const override { return "?lbl"; }
};

TEST(DiCalls, ListsPrintNewestFirstWithArguments) {
  NamedSymbol f("f"), g("g");
  FakeLabel label;
  // Each call takes the list built so far and becomes its new head, which is why f, added first,
  // is printed last.
  DiCall* list = DiCall::NewToFunction(&f, nullptr);
  list = DiCall::NewToLabel(&label, list);
  list = DiCall::NewUnknown(list);
  list = DiCall::NewThroughParameter(2, list);
  list = DiCall::NewVirtual(list);
  EXPECT_EQ(CallList(list), "(Calls: <virtual>, <param 2>, <unknown>, ?lbl, f)");
  DiCall* withArguments = DiCall::NewToFunction(&g, nullptr);
  withArguments->AddArgument(0, &f);
  // Argument 1 passes on the caller's parameter 0 and prints as "1-0"; a symbol prints its name,
  // as in "0-f". Arguments too are listed newest first.
  withArguments->AddParameterArgument(1, 0);
  EXPECT_EQ(CallList(withArguments), "(Calls: g [Args: 1-0, 0-f])");
  // Each kind of target answers only its own query: a label counts as known but has no symbol, and
  // -1 means that no parameter is involved.
  const struct {
    DiCall* call;
    bool known, isVirtual;
    PaSymbol* symbol;
    int64_t parameter;
  } queries[] = {
      {list, false, true, nullptr, -1},
      {list->Next(), false, false, nullptr, 2},
      {list->Next()->Next(), false, false, nullptr, -1},
      {list->Next()->Next()->Next(), true, false, nullptr, -1},
      {withArguments, true, false, &g, -1},
  };
  for (const auto& q : queries) {
    EXPECT_EQ(q.call->HasKnownTarget(), q.known);
    EXPECT_EQ(q.call->IsVirtual(), q.isVirtual);
    EXPECT_EQ(q.call->TargetSymbol(), q.symbol);
    EXPECT_EQ(q.call->ParameterIndex(), q.parameter);
  }
  EXPECT_EQ(list->Next()->Next()->Next()->TargetLabel(), &label);
}

// Writes what it is told, one line per record.
class RecordingEnumerator : public DiDebugStuffEnumerator {
public:
  // The type is not looked at, so the enumeration test can add a null one.
  void Typedef(PaType*) override { lines.push_back("typedef"); }
  void DefineMacro(const std::string& name, const std::string& parameters, const std::string& body,
                   const DiSourceRange&) override {
    lines.push_back("define " + name + parameters + " " + body);
  }
  void UndefineMacro(const std::string& name, const DiSourceRange&) override { lines.push_back("undef " + name); }

  std::vector<std::string> lines;
};

TEST(DiDebugStuffTest, EnumeratesTypedefsFirstThenMacrosAsAdded) {
  std::unique_ptr<DiDebugStuff> debug = create_debug_stuff(di_language_c, true);
  RecordingEnumerator nothing;
  debug->Enumerate(nothing);
  EXPECT_TRUE(nothing.lines.empty());
  // An undefine needs no earlier define. The macro records replay in the order they were added,
  // since N must be undefined before it becomes 2, while the typedef added third comes out first.
  debug->UndefineMacro("N", DiSourceRange());
  debug->DefineMacro("N", "", "2", DiSourceRange());
  debug->Typedef(nullptr);
  debug->DefineMacro("F", "(x)", "x", DiSourceRange());
  RecordingEnumerator writer;
  debug->Enumerate(writer);
  EXPECT_EQ(writer.lines, (std::vector<std::string>{"typedef", "undef N", "define N 2", "define F(x) x"}));
}

TEST(DiDebugStuffTest, ModuleRecords) {
  DiDebugStuff debug(di_language_cpp, false);
  EXPECT_EQ(debug.Language(), 3u);
  EXPECT_FALSE(debug.IsC99());
  EXPECT_FALSE(debug.HasDebuggerSupport());
  // 0 is a real support value, so whether one was set is asked separately from what it is.
  debug.SetDebuggerSupport(0);
  EXPECT_TRUE(debug.HasDebuggerSupport());
  EXPECT_EQ(debug.DebuggerSupport(), 0);
  NamedSymbol routine("r"), never("n");
  debug.SetRoutineEnums(&routine, {nullptr, nullptr});
  // The second call replaces the two entries with an empty list. The lookup then gives a pointer
  // to an empty list, whereas a routine that was never set gives null.
  debug.SetRoutineEnums(&routine, {});
  ASSERT_NE(debug.RoutineEnums(&routine), nullptr);
  EXPECT_TRUE(debug.RoutineEnums(&routine)->empty());
  EXPECT_EQ(debug.RoutineEnums(&never), nullptr);
  debug.SetExtraWord(0x1234);
  EXPECT_TRUE(debug.HasExtraWord());
  debug.ClearExtraWord();
  EXPECT_FALSE(debug.HasExtraWord());
  EXPECT_EQ(debug.ModuleNameMode(), 0u);
  debug.SetModuleName(2, "main");
  EXPECT_EQ(debug.ModuleName(), "main");
  debug.AddPublicEquates({{"A", 1}, {"B", 2}});
  // Later equates are appended to the earlier ones, so C lands at index 2.
  debug.AddPublicEquates({{"C", 3}});
  ASSERT_EQ(debug.PublicEquates().size(), 3u);
  EXPECT_EQ(debug.PublicEquates()[2].name, "C");
  debug.AddLocation(&routine, 10, false);
  // Both addresses gather in one record for the routine, in the order added, and the true given
  // here leaves that record marked.
  debug.AddLocation(&routine, 11, true);
  ASSERT_NE(debug.Locations().Find(&routine), nullptr);
  EXPECT_EQ(debug.Locations().Find(&routine)->locations, (std::vector<uint64_t>{10, 11}));
  EXPECT_TRUE(debug.Locations().Find(&routine)->marked);
  EXPECT_TRUE(debug.Locations().InUse());
  debug.MarkThunk(&routine);
  EXPECT_TRUE(debug.IsThunk(&routine));
  EXPECT_FALSE(debug.IsThunk(&never));
}

}  // namespace
