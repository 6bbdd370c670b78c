// Cross-calling across the functions of a module of T8 graphs: a run of code several functions
// hold moves into a subroutine each calls, overlapping repeats count once, sequences that do not
// pay or do not repeat stay, graphs without the option and the generic handler take no part,
// a round that shares nothing is the last, and a limit of one round leaves for later rounds
// what only they find.
#include "tests/compiler_core/lowlevel/CleanUpFixture.h"
#include "tests/compiler_core/lowlevel/T8Interpreter.h"

#include <map>

namespace {

using testing::ElementsAre;
using testing::Each;
using Flags = EbkOptimizationHandler;

// T8's handler with a limit of rounds a test chooses.
class RoundLimitedCrossCall final : public T8CrossCallHandler {
public:
  explicit RoundLimitedCrossCall(int32_t rounds) : rounds_(rounds) {}
  int32_t MaxCrossCallRounds() override { return rounds_; }

private:
  int32_t rounds_;
};

// T8's handler, counting how often each node is asked whether it may go into a subroutine.
class CountingCrossCall final : public T8CrossCallHandler {
public:
  bool MayOutline(EbkCodeNode& node) override {
    ++asked[&node];
    return T8CrossCallHandler::MayOutline(node);
  }
  std::map<const EbkCodeNode*, int32_t> asked;
};

// The answers a target that says nothing gets (and T8's longest jump, which sizing asks).
class GenericCrossCall final : public EbkCrossCallHandler {
public:
  uint32_t MaxJumpSize() override { return 5; }
};

// A test case's name from what it shows.
std::string CaseName(std::string what) {
  for (char& c : what)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return what;
}

// The text with each run of blanks made one blank.
std::string Spaced(const std::string& text) {
  std::string spaced;
  for (char c : text)
    if (c != ' ' || spaced.empty() || spaced.back() != ' ') spaced += c;
  return spaced;
}

class EbkModuleCrossCallTest : public T8RunFixture {
protected:
  EbkGraph& Sharing(const std::string& name, const std::vector<std::string>& lines,
                    uint32_t options = EbkGraph::kCrossCallFlag) {
    EbkGraph& graph = Build(lines, name);
    graph.SetOptionFlags(options | Flags::kBranchCleanUp | Flags::kUnreachableCode | Flags::kLabelMerge);
    return graph;
  }
  bool CrossCall() { return handler->CrossCall()->ModuleCrossCall(); }
  std::vector<EbkGraph*> Subroutines() const {
    std::vector<EbkGraph*> graphs;
    for (EbkGraph* graph : handler->GraphOrder().AllGraphs())
      if (graph->Kind() != EbkGraph::kFunction) graphs.push_back(graph);
    return graphs;
  }
  static std::vector<std::string> Lines(const EbkGraph& graph) {
    std::vector<std::string> lines;
    for (EbkNode* node = graph.First(); node; node = node->Next())
      if (const EbkCodeNode* code = node->AsCodeNode())
        lines.push_back(code->Instruction()->IsCall() ? "CALL " + code->Instruction()->Destination()->Node()->Graph()->Name()
                                                      : Spaced(TextOf(*code)));
    return lines;
  }
  // The first instruction the graph's call of a subroutine runs.
  static const EbkCodeNode* Entered(const EbkGraph& graph) {
    for (EbkNode* node = graph.First(); node; node = node->Next())
      if (const EbkCodeNode* code = node->AsCodeNode())
        if (code->Flags() & EbkCodeNode::kCrossCall) {
          const EbkObjectNode* next = code->Instruction()->Destination()->Node()->NextObjectNode();
          while (next && !next->AsCodeNode()) next = next->NextObjectNode();
          return next->AsCodeNode();
        }
    return nullptr;
  }
  // Each function's runs from every start state.
  std::vector<std::vector<Machine>> Runs(const std::vector<EbkGraph*>& functions) const {
    std::vector<std::vector<Machine>> runs;
    for (const EbkGraph* graph : functions) {
      runs.emplace_back();
      for (const Machine& start : Starts()) runs.back().push_back(RunGraph(*graph, start));
    }
    return runs;
  }

  const std::vector<std::string> kRun{"ADD A, #1", "ADD A, #2", "ADD A, #3", "ADD A, #4", "INC A"};
};

TEST_F(EbkModuleCrossCallTest, ARunTwoFunctionsHoldMovesIntoASubroutineBothCall) {
  EbkGraph& f = Sharing("f", Concatenated({{"LD A, #1"}, kRun, {"DEC A", "RET"}}));
  EbkGraph& g = Sharing("g", Concatenated({{"SCF"}, kRun, {"RET"}}));
  const std::vector<std::vector<Machine>> before = Runs({&f, &g});
  const int32_t bytes = ModuleBytes();
  EXPECT_TRUE(CrossCall());
  ASSERT_EQ(Subroutines().size(), 1u);
  const EbkGraph& shared = *Subroutines().front();
  EXPECT_THAT(Lines(shared), ElementsAre("ADD A, #1", "ADD A, #2", "ADD A, #3", "ADD A, #4", "INC A", "RET"));
  EXPECT_THAT(Lines(f), ElementsAre("LD A, #1", "CALL " + shared.Name(), "DEC A", "RET"));
  EXPECT_THAT(Lines(g), ElementsAre("SCF", "CALL " + shared.Name(), "RET"));
  EXPECT_EQ(Runs({&f, &g}), before);
  // Two copies of 9 bytes become two calls and a subroutine of 9 bytes and a return.
  const int32_t call = int32_t(handler->CrossCall()->LocalCallSize(f));
  EXPECT_EQ(ModuleBytes(), bytes - 2 * 9 + 2 * call + 9 + 1);
  EXPECT_TRUE(handler->CrossCall()->ModulePassesRan());
  EXPECT_FALSE(CrossCall()) << "a second run finds nothing more";
}

// ADD A,#1 six times in f and three times in g: the three-instruction run starts at f's first,
// second, third and fourth ADD, but only the first and fourth can both become calls.
TEST_F(EbkModuleCrossCallTest, OverlappingRepeatsCountOnce) {
  const std::vector<std::string> add(6, "ADD A, #1");
  EbkGraph& f = Sharing("f", Concatenated({add, {"RET"}}));
  EbkGraph& g = Sharing("g", Concatenated({{"SCF"}, {add.begin(), add.begin() + 3}, {"RET"}}));
  const std::vector<std::vector<Machine>> before = Runs({&f, &g});
  EXPECT_TRUE(CrossCall());
  ASSERT_EQ(Subroutines().size(), 1u);
  const std::string call = "CALL " + Subroutines().front()->Name();
  EXPECT_THAT(Lines(*Subroutines().front()), ElementsAre("ADD A, #1", "ADD A, #1", "ADD A, #1", "RET"));
  EXPECT_THAT(Lines(f), ElementsAre(call, call, "RET"));
  EXPECT_THAT(Lines(g), ElementsAre("SCF", call, "RET"));
  EXPECT_EQ(Runs({&f, &g}), before);
}

// f and g share the two instructions in front of the run, h does not: the subroutine holds them
// too, f and g call its start and h the entry behind them.
TEST_F(EbkModuleCrossCallTest, ThreeCopiesWithASharedPreludeMakeTwoChains) {
  const std::vector<std::string> prelude{"ADD A, #10", "ADD A, #11"};
  EbkGraph& f = Sharing("f", Concatenated({{"LD A, #1"}, prelude, kRun, {"RET"}}));
  EbkGraph& g = Sharing("g", Concatenated({{"SCF"}, prelude, kRun, {"RET"}}));
  EbkGraph& h = Sharing("h", Concatenated({{"ADD A, #12"}, kRun, {"RET"}}));
  const std::vector<std::vector<Machine>> before = Runs({&f, &g, &h});
  EXPECT_TRUE(CrossCall());
  ASSERT_EQ(Subroutines().size(), 1u);
  const EbkGraph& shared = *Subroutines().front();
  EXPECT_THAT(Lines(shared), ElementsAre("ADD A, #10", "ADD A, #11", "ADD A, #1", "ADD A, #2", "ADD A, #3", "ADD A, #4",
                                         "INC A", "RET"));
  EXPECT_THAT(Lines(f), ElementsAre("LD A, #1", "CALL " + shared.Name(), "RET"));
  EXPECT_THAT(Lines(g), ElementsAre("SCF", "CALL " + shared.Name(), "RET"));
  EXPECT_THAT(Lines(h), ElementsAre("ADD A, #12", "CALL " + shared.Name(), "RET"));
  EXPECT_EQ(Spaced(TextOf(*Entered(f))), "ADD A, #10");
  EXPECT_EQ(Spaced(TextOf(*Entered(g))), "ADD A, #10");
  EXPECT_EQ(Spaced(TextOf(*Entered(h))), "ADD A, #1") << "h enters behind the prelude";
  EXPECT_EQ(Runs({&f, &g, &h}), before);
}

// Only f has the two instructions in front of the run: the subroutine gets no entry for them.
TEST_F(EbkModuleCrossCallTest, APreludeOfOneCopyAloneMakesNoEntry) {
  EbkGraph& f = Sharing("f", Concatenated({{"ADD A, #10", "ADD A, #11"}, kRun, {"RET"}}));
  EbkGraph& g = Sharing("g", Concatenated({{"ADD A, #13", "ADD A, #11"}, kRun, {"RET"}}));
  Sharing("h", Concatenated({{"ADD A, #12"}, kRun, {"RET"}}));
  EXPECT_TRUE(CrossCall());
  ASSERT_EQ(Subroutines().size(), 1u);
  const EbkGraph& shared = *Subroutines().front();
  EXPECT_THAT(Lines(shared), ElementsAre("ADD A, #11", "ADD A, #1", "ADD A, #2", "ADD A, #3", "ADD A, #4", "INC A", "RET"))
      << "f and g share one instruction in front";
  EXPECT_EQ(Spaced(TextOf(*Entered(f))), "ADD A, #11");
  EXPECT_EQ(Spaced(TextOf(*Entered(g))), "ADD A, #11");
  int labels = 0;
  for (EbkNode* node = shared.First(); node; node = node->Next()) labels += node->AsLabelNode() ? 1 : 0;
  EXPECT_EQ(labels, 2) << "the start and h's entry";
}

// The subroutine is written after a function whose copy runs into its final return, else after
// the middle one of the functions involved.
TEST_F(EbkModuleCrossCallTest, TheSubroutineGoesAfterAFunctionWhoseCopyEndsItElseTheMiddleOne) {
  for (bool atEnd : {true, false}) {
    const std::string suffix = atEnd ? "1" : "2";
    std::vector<EbkGraph*> functions;
    for (const char* name : {"f", "g", "h"}) {
      const bool ends = atEnd && std::string(name) == "h";
      const std::vector<std::string> after = ends ? std::vector<std::string>{} : std::vector<std::string>{"DEC A"};
      functions.push_back(&Sharing(name + suffix, Concatenated({{"SCF"}, kRun, after, {"RET"}})));
    }
    EXPECT_TRUE(CrossCall());
    ASSERT_EQ(Subroutines().size(), 1u);
    const EbkGraph* behind = functions[atEnd ? 2 : 1];
    EXPECT_EQ(handler->GraphOrder().NextGraphInGroup(behind), Subroutines().front()) << behind->Name();
    handler->Teardown();
  }
}

// The lines of a graph with its labels, and with each branch's label told by its place.
std::vector<std::string> Flow(const EbkGraph& graph) {
  std::map<const EbkLabel*, size_t> places;
  size_t at = 0;
  for (EbkNode* node = graph.First(); node; node = node->Next()) {
    if (const EbkLabelNode* label = node->AsLabelNode()) places[label->Label()] = at;
    if (node->AsLabelNode() || node->AsCodeNode()) ++at;
  }
  std::vector<std::string> lines;
  for (EbkNode* node = graph.First(); node; node = node->Next())
    if (node->AsLabelNode()) {
      lines.push_back("label");
    } else if (const EbkCodeNode* code = node->AsCodeNode()) {
      const EbkLabel* to = code->Instruction()->IsBranch() ? code->Instruction()->Destination() : nullptr;
      if (code->Instruction()->IsCall() || !to || !places.contains(to))
        lines.push_back(code->Instruction()->IsCall() ? "CALL" : Spaced(TextOf(*code)));
      else {
        const std::string text = Spaced(TextOf(*code));
        lines.push_back(text.substr(0, text.find(' ')) + " @" + std::to_string(places.at(to)));
      }
    }
  return lines;
}

// The lines with each "$" made the function's name: labels are the module's.
std::vector<std::string> Named(const std::vector<std::string>& lines, const std::string& name) {
  std::vector<std::string> named;
  for (std::string line : lines) {
    for (size_t at = line.find('$'); at != std::string::npos; at = line.find('$')) line.replace(at, 1, name);
    named.push_back(line);
  }
  return named;
}

struct BranchCase {
  const char* what;
  std::vector<std::string> fTail;
  std::vector<std::string> gTail;
  // The subroutine's lines after the run: what of the tails it takes.
  std::vector<std::string> taken;
};

// Names the case in test listings, which would otherwise show the record's raw bytes.
void PrintTo(const BranchCase& c, std::ostream* out) { *out << c.what; }

class EbkCrossCallBranchTest : public EbkModuleCrossCallTest, public testing::WithParamInterface<BranchCase> {};

// f and g hold the run and then labels and branches: each case says what the subroutine takes
// of what follows the run. Either way every start state runs as before.
TEST_P(EbkCrossCallBranchTest, TheSubroutineTakesABranchOnlyWithItsLabel) {
  const BranchCase& c = GetParam();
  EbkGraph& f = Sharing("f", Concatenated({{"LD A, #1"}, kRun, Named(c.fTail, "f")}));
  EbkGraph& g = Sharing("g", Concatenated({{"SCF"}, kRun, Named(c.gTail, "g")}));
  const std::vector<std::vector<Machine>> before = Runs({&f, &g});
  EXPECT_TRUE(CrossCall());
  ASSERT_EQ(Subroutines().size(), 1u);
  std::vector<std::string> expected = Concatenated({{"label"}, kRun, c.taken, {"RET"}});
  EXPECT_EQ(Flow(*Subroutines().front()), expected) << c.what;
  EXPECT_EQ(Runs({&f, &g}), before) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EbkCrossCallBranchTest,
    testing::Values(
        BranchCase{"a loop both hold goes whole",
                   {"l$:", "DEC A", "JRNE l$", "INC A", "RET"},
                   {"m$:", "DEC A", "JRNE m$", "RET"},
                   {"label", "DEC A", "JRNE @6"}},
        // The loops differ in their branches: the label and DEC A, which both hold, stay with
        // the branch back to them.
        BranchCase{"a loop is not cut", {"l$:", "DEC A", "JRNE l$", "RET"}, {"m$:", "DEC A", "JREQ m$", "RET"}, {}},
        // The jumps are taken with everything up to their labels, which both hold alike (the
        // clean-up makes the jump to the subroutine's end a return).
        BranchCase{"a jump with what follows it",
                   {"JRA k$", "m$:", "INC A", "JRA e$", "k$:", "DEC A", "JRNE m$", "e$:", "RET"},
                   {"JRA k$", "m$:", "INC A", "JRA e$", "k$:", "DEC A", "JRNE m$", "e$:", "RET"},
                   {"JRA @10", "label", "INC A", "RET", "label", "DEC A", "JRNE @7", "label"}},
        BranchCase{"a jump without what follows it",
                   {"JRA k$", "m$:", "INC A", "JRA e$", "k$:", "DEC A", "JRNE m$", "e$:", "RET"},
                   {"JRA k$", "m$:", "INC A", "JRA e$", "k$:", "DEC A", "JRNE m$", "INC A", "e$:", "RET"},
                   {}}),
    [](const auto& info) { return CaseName(info.param.what); });

// e is entered from inside the run's copies and by the branch in front of each: it stays in
// f and g behind the call, and the branch inside goes to the subroutine's end instead.
TEST_F(EbkModuleCrossCallTest, ALabelAlsoEnteredFromOutsideEndsTheSequenceAndStays) {
  const std::vector<std::string> copy = Concatenated({kRun, {"JREQ e$", "ADD A, #5", "e$:"}});
  EbkGraph& f = Sharing("f", Named(Concatenated({{"JRMI e$"}, copy, {"INC A", "RET"}}), "f"));
  EbkGraph& g = Sharing("g", Named(Concatenated({{"JRPL e$"}, copy, {"DEC A", "RET"}}), "g"));
  const std::vector<std::vector<Machine>> before = Runs({&f, &g});
  EXPECT_TRUE(CrossCall());
  ASSERT_EQ(Subroutines().size(), 1u);
  EXPECT_EQ(Flow(*Subroutines().front()), Concatenated({{"label"}, kRun, {"JREQ @8", "ADD A, #5", "label", "RET"}}));
  EXPECT_THAT(Flow(f), ElementsAre("JRMI @2", "CALL", "label", "INC A", "RET"));
  EXPECT_THAT(Flow(g), ElementsAre("JRPL @2", "CALL", "label", "DEC A", "RET"));
  EXPECT_EQ(Runs({&f, &g}), before);
}

// f and g begin with the same loop: the sequence starts at its head (which the clean-up merges
// with the subroutine's), so the branch back goes with it. From DEC A on the branch would leave
// the sequence.
TEST_F(EbkModuleCrossCallTest, ALoopHeadStartsASequence) {
  const std::vector<std::string> loop{"l$:", "DEC A", "JRNE l$"};
  EbkGraph& f = Sharing("f", Named(Concatenated({loop, kRun, {"RET"}}), "f"));
  EbkGraph& g = Sharing("g", Named(Concatenated({loop, kRun, {"INC A", "RET"}}), "g"));
  const std::vector<std::vector<Machine>> before = Runs({&f, &g});
  EXPECT_TRUE(CrossCall());
  ASSERT_EQ(Subroutines().size(), 1u);
  EXPECT_EQ(Flow(*Subroutines().front()), Concatenated({{"label", "DEC A", "JRNE @0"}, kRun, {"RET"}}));
  EXPECT_THAT(Lines(f), ElementsAre("CALL " + Subroutines().front()->Name(), "RET"));
  EXPECT_EQ(Runs({&f, &g}), before);
}

struct UnchangedCase {
  const char* what;
  std::vector<std::string> f;
  std::vector<std::string> g;
  uint32_t gOptions;
};

// Names the case in test listings, which would otherwise show the record's raw bytes.
void PrintTo(const UnchangedCase& c, std::ostream* out) { *out << c.what; }

class EbkCrossCallUnchangedTest : public EbkModuleCrossCallTest, public testing::WithParamInterface<UnchangedCase> {};

TEST_P(EbkCrossCallUnchangedTest, NothingIsShared) {
  const UnchangedCase& c = GetParam();
  EbkGraph& f = Sharing("f", c.f);
  EbkGraph& g = Sharing("g", c.g, c.gOptions);
  const std::vector<std::string> fBefore = Lines(f), gBefore = Lines(g);
  EXPECT_FALSE(CrossCall());
  EXPECT_TRUE(Subroutines().empty());
  EXPECT_EQ(Lines(f), fBefore);
  EXPECT_EQ(Lines(g), gBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EbkCrossCallUnchangedTest,
    testing::Values(
        // 2 x 5 bytes against 5 + 2 calls + a return: nothing saved.
        UnchangedCase{"too small", {"ADD A, #1", "ADD A, #2", "INC A", "RET"}, {"ADD A, #1", "ADD A, #2", "INC A", "RET"},
                      EbkGraph::kCrossCallFlag},
        UnchangedCase{"diverging after the first",
                      {"ADD A, #1", "ADD A, #2", "ADD A, #3", "INC A", "RET"},
                      {"ADD A, #1", "ADD A, #5", "ADD A, #6", "DEC A", "RET"},
                      EbkGraph::kCrossCallFlag},
        // The label ends the run in g: what is left on either side is too small.
        UnchangedCase{"a label inside",
                      {"ADD A, #1", "ADD A, #2", "ADD A, #3", "INC A", "RET"},
                      {"JREQ m", "ADD A, #1", "ADD A, #2", "m:", "ADD A, #3", "INC A", "RET"},
                      EbkGraph::kCrossCallFlag},
        UnchangedCase{"g without the option",
                      {"ADD A, #1", "ADD A, #2", "ADD A, #3", "INC A", "RET"},
                      {"ADD A, #1", "ADD A, #2", "ADD A, #3", "INC A", "RET"},
                      EbkGraph::kCrossJumpFlag}),
    [](const auto& info) { return CaseName(info.param.what); });

// A round that shares nothing ends the rounds of its group: each instruction is asked once,
// and those of graphs without the option never.
TEST_F(EbkModuleCrossCallTest, ARoundThatSharesNothingIsTheLast) {
  for (const uint32_t options : {uint32_t{EbkGraph::kCrossCallFlag}, uint32_t{EbkGraph::kCrossJumpFlag}}) {
    auto counting = std::make_unique<CountingCrossCall>();
    CountingCrossCall& handlerOfCalls = *counting;
    handler->InstallCrossCall(std::move(counting));
    const std::string suffix = options == EbkGraph::kCrossCallFlag ? "1" : "2";
    Sharing("f" + suffix, {"ADD A, #1", "ADD A, #2", "ADD A, #3", "INC A", "RET"}, options);
    Sharing("g" + suffix, {"ADD A, #1", "ADD A, #5", "ADD A, #6", "DEC A", "RET"}, options);
    EXPECT_FALSE(CrossCall());
    EXPECT_EQ(handler->CrossCall()->CrossCallRounds(), 0u);
    if (options == EbkGraph::kCrossCallFlag) {
      EXPECT_FALSE(handlerOfCalls.asked.empty());
      for (const auto& [node, times] : handlerOfCalls.asked) EXPECT_EQ(times, 1) << TextOf(*node);
    } else {
      EXPECT_TRUE(handlerOfCalls.asked.empty());
    }
    handler->Teardown();
  }
}

TEST_F(EbkModuleCrossCallTest, TheGenericHandlerSharesNothing) {
  handler->InstallCrossCall(std::make_unique<GenericCrossCall>());
  Sharing("f", Concatenated({kRun, {"RET"}}));
  Sharing("g", Concatenated({kRun, {"RET"}}));
  EXPECT_FALSE(CrossCall());
  EXPECT_TRUE(Subroutines().empty());
}

TEST_F(EbkModuleCrossCallTest, WithoutTheModuleBitNothingRuns) {
  handler = T8MakeHandler(T8OptimizationHandler::kStm8ModuleFlags & ~Flags::kCrossCall);
  handler->SetOutputGenerator(&output);
  Sharing("f", Concatenated({kRun, {"RET"}}));
  Sharing("g", Concatenated({kRun, {"RET"}}));
  EXPECT_FALSE(CrossCall());
  EXPECT_FALSE(handler->CrossCall()->ModulePassesRan());
}

// The first round shares f's and g's long run; the end of it, which h holds too, is left in
// the subroutine and in h, and only the next round, which walks the subroutine too, shares it.
TEST_F(EbkModuleCrossCallTest, ARoundLimitOfOneLeavesWhatALaterRoundFinds) {
  const std::vector<std::string> end{"ADD A, #2", "ADD A, #3", "ADD A, #4", "ADD A, #8"};
  const std::vector<std::string> run = Concatenated({{"ADD A, #1", "ADD A, #5", "ADD A, #6", "ADD A, #7"}, end});
  for (int32_t rounds : {1, -1}) {
    handler->InstallCrossCall(std::make_unique<RoundLimitedCrossCall>(rounds));
    const std::string suffix = rounds == 1 ? "1" : "n";
    std::vector<EbkGraph*> functions{&Sharing("f" + suffix, Concatenated({{"LD A, #9"}, run, {"RET"}})),
                                     &Sharing("g" + suffix, Concatenated({{"SCF"}, run, {"RET"}})),
                                     &Sharing("h" + suffix, Concatenated({{"RCF"}, end, {"RET"}}))};
    const std::vector<std::vector<Machine>> before = Runs(functions);
    EXPECT_TRUE(CrossCall());
    EXPECT_EQ(Subroutines().size(), rounds == 1 ? 1u : 2u) << rounds;
    EXPECT_EQ(handler->CrossCall()->CrossCallRounds(), rounds == 1 ? 1u : 2u) << rounds;
    EXPECT_EQ(Runs(functions), before) << rounds;
    handler->Teardown();
  }
}

}  // namespace
