// Modules of an assembler source: switching between them, the resolution loop and its one
// message per module, the order in which a module's output is written, the object-code pass
// that opens and closes modules for the list items.
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcModuleOutput.h"
#include "compiler_core/diag/MsConsoleException.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

#include <stdexcept>

namespace {

using Calls = std::vector<std::string>;

// An item that logs what the pass offers it.
class LoggingItem : public AcInstruction {
public:
  // Items log into the same writer that records the module calls, so one list shows how the two
  // interleave.
  LoggingItem(RecordingWriter& log, std::string name) : log_(log), name_(std::move(name)) {}
  void FirstOutput(AcModuleWriter&) override { log_.Log("first " + name_); }
  void SecondOutput(AcModuleWriter&) override { log_.Log("second " + name_); }
  void Process(AcProcessAssembler&, AcModuleWriter&, AcOutputFilter&) override { log_.Log("process " + name_); }

private:
  RecordingWriter& log_;
  std::string name_;
};

DiSourcePosition Line(uint32_t line) { return DiSourcePosition(line, 1, nullptr); }

class AcModuleHandlerTest : public AssemblerFixture {
protected:
  AcModuleHandler& Modules() { return Core().ModuleHandler(); }
  // Writes one module from begin to end and returns what was logged. The writer is passed twice
  // because it serves as module writer and as output filter.
  Calls WriteModule(int32_t n) {
    Modules().BeginModuleOutput(n, writer, writer)->Finish();
    return writer.Take();
  }
  // The fixture owns the item and the handler is given a reference. Each item has its own heap
  // block, so references returned earlier stay valid when the vector grows.
  LoggingItem& Item(const std::string& name) {
    items.push_back(std::make_unique<LoggingItem>(writer, name));
    Modules().AppendInstruction(*items.back());
    return *items.back();
  }

  RecordingWriter writer;
  std::vector<std::unique_ptr<LoggingItem>> items;
};

TEST_F(AcModuleHandlerTest, SourceWithoutModuleDirectivesIsOnePlainDefaultModule) {
  EXPECT_EQ(Modules().Count(), 1);
  EXPECT_EQ(Modules().Current(), 0);
  EXPECT_EQ(Modules().Argument(0), -2);
  EXPECT_EQ(Modules().Kind(0), 0);
  Item("nop");
  // The name of the default module is empty, hence the two blanks after "record". Each item is
  // offered the first output before any gets the second, and module 0 ends as both first and last
  // because it is alone. Kind 0 makes no kind call.
  EXPECT_EQ(WriteModule(0), (Calls{"begin phase 3", "flag 1", "plain", "record  phase 4", "first nop", "second nop",
                                   "end first last"}));
  EXPECT_EQ(Core().Phase(), 5);
  EXPECT_EQ(recorder.Take(), Calls{});
}

// Argument -1 clears the flag and -2 sets it, both with a plain module; 7 sets it and gives a
// numbered module. Kind 1 is passed on as 1, kind 2 as 0, and kind 0 leaves the call out.
TEST_F(AcModuleHandlerTest, ModuleArgumentAndKindChooseTheFilterAndKindCalls) {
  struct Case {
    int32_t argument, kind;
    Calls expected;
  } cases[] = {
      {-1, 1, {"flag 0", "plain", "record m phase 4", "kind 1"}},
      {-2, 2, {"flag 1", "plain", "record m phase 4", "kind 0"}},
      {7, 0, {"flag 1", "numbered 7", "record m phase 4"}},
  };
  for (const Case& c : cases) {
    int32_t n = Modules().AddModule("m", c.argument, c.kind);
    Calls calls = WriteModule(n);
    Calls expected{"begin phase 3"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    // A module just added has the highest number, so each case ends as the last module and not as
    // the first.
    expected.push_back("end last");
    EXPECT_EQ(calls, expected) << c.argument;
  }
}

TEST_F(AcModuleHandlerTest, SwitchingClosesTheStretchAndSwitchesSymbolsAndPendingLists) {
  int32_t m = Modules().AddModule("second", 0, 1);
  ASSERT_EQ(m, 1);
  Modules().SwitchModule(m, Line(10));
  EXPECT_EQ(Modules().Current(), 1);
  EXPECT_EQ(Modules().Info(0).Range(), DiSourceRange(DiSourcePosition(1, 0, nullptr), Line(10)));
  EXPECT_EQ(Modules().Info(1).Stretches(), std::vector<DiSourceRange>{DiSourceRange(Line(10))});

  // Defined while module 1 is current, so the lookup after the switch back to module 0 must not
  // find it.
  symbols.Define("only_here", DiSourceRange(), 0, std::make_unique<AeExpression>(Int(1)), SymbolRecord::kEqu);
  Modules().SwitchModule(0, Line(20));
  SymbolRecord* record = nullptr;
  EXPECT_EQ(symbols.Lookup("only_here", record), 0);
  // Coming back adds a second stretch to module 0; the first one is not reopened.
  EXPECT_EQ(Modules().Info(0).Stretches().size(), 2u);
  EXPECT_EQ(Modules().Info(1).Range(), DiSourceRange(Line(10), Line(20)));

  // Items go to the module that is current when they are appended; the last one of the
  // second module ends it last.
  Item("in zero");
  EXPECT_EQ(WriteModule(1), (Calls{"begin phase 3", "flag 1", "numbered 0", "record second phase 4", "kind 1",
                                   "end last"}));
  // Module 0 was current before the write: writing a module's output makes that module current and
  // does not switch back.
  EXPECT_EQ(Modules().Current(), 1);

  // With two modules the valid numbers are 0 and 1. The number just past the end and a negative
  // one both stop the run, and the report names the method that was called.
  EXPECT_EQ(StopReport([&] { Modules().Info(2); }),
            "Internal error: [AcModuleHandler::Info]: Module number 2 out of range 0 - 1 Fatal error detected, "
            "aborting.");
  EXPECT_EQ(StopReport([&] { Modules().SwitchModule(-1, Line(1)); }),
            "Internal error: [AcModuleHandler::SwitchModule]: Module number -1 out of range 0 - 1 Fatal error "
            "detected, aborting.");
}

TEST_F(AcModuleHandlerTest, ALayoutThatNeverSettlesIsReportedOncePerModuleAndWritesNothing) {
  // Two differing measures keep the layout from settling, so the resolution loop has to give up by
  // its own limit.
  segments.measures = {1, 2};
  int32_t m = Modules().AddModule("m", 0, 1);
  Modules().SetModule(m);
  Modules().Info(m).SetStartPosition(Line(3));
  try {
    Modules().Resolve();
    ADD_FAILURE() << "no resolve error";
  } catch (const AcModuleHandler::ResolveError& error) {
    EXPECT_STREQ(error.what(), "Resolve error: Unable to solve module");
  }
  // The limit shows in the pass count: 101 passes are logged, the last of them marked final,
  // before the error is thrown.
  EXPECT_EQ(segments.passes.size(), 101u);
  EXPECT_EQ(segments.passes.back(), "next final");
  // Take empties the recorder, so the empty list expected at the end of the test proves that the
  // message was not given again.
  EXPECT_EQ(recorder.Take(), Calls{"As065 Unable to resolve expressions in module 'm'"});

  // The object-code pass catches the error: the module is begun and ended but nothing of it
  // is written, and the message is not repeated.
  Item("never");
  AcProcessAssembler pass;
  pass.BeginModule(writer, writer, Line(3), nullptr, m);
  // The pass keeps the module number although it has no module output, so EndModules can still
  // close what was begun. That is why "end last" follows with no record or item between.
  EXPECT_FALSE(pass.HasModule());
  EXPECT_EQ(pass.ModuleNumber(), m);
  pass.EndModules(writer, writer, DiSourcePosition::None(), nullptr);
  EXPECT_EQ(writer.Take(), (Calls{"begin phase 3", "end last"}));
  EXPECT_EQ(recorder.Take(), Calls{});
}

TEST_F(AcModuleHandlerTest, EntryPointNamesItsLabelAndTakesTheStartValue) {
  // The label is checked by name while the entry value comes from the expression given to
  // SetEntry. An undefined or extern label therefore gives a message and "-" for the name, but
  // 0x8000 (32768) is still written.
  symbols.Define("start", DiSourceRange(), 1, std::make_unique<AeExpression>(Int(0x8000)), SymbolRecord::kLabel);
  symbols.Define("outside", DiSourceRange(), 0, nullptr, SymbolRecord::kExtern);
  struct Case {
    const char* label;
    const char* entry;
    Calls messages;
  } cases[] = {
      {"start", "entry start 32768", {}},
      {"nowhere", "entry - 32768", {"As011 Undefined symbol: nowhere"}},
      {"outside", "entry - 32768", {"As059 Extern label 'outside' not permitted here"}},
  };
  for (const Case& c : cases) {
    Modules().SetEntry(c.label, std::make_unique<AeExpression>(Int(0x8000)), DiSourceRange(Line(9)));
    Calls calls = WriteModule(0);
    // Stops the test before calls.size() - 2 could wrap around on a shorter log.
    ASSERT_GE(calls.size(), 2u);
    // The entry point is written just before the module's end, so it is the last call but one.
    EXPECT_EQ(calls[calls.size() - 2], c.entry);
    EXPECT_EQ(recorder.Take(), c.messages) << c.label;
  }
}

// Numbers are given when the module is written. Of a to f, b and d form one run across the hidden
// c and get 1 and 2; e is not from a macro and ends the run, so f starts again at 1, although its
// call is the same.
TEST_F(AcModuleHandlerTest, MacroExpandedRunsAreNumberedWithoutTheHiddenItems) {
  DiSourceRange call(Line(4));
  LoggingItem& plain = Item("a");
  LoggingItem& m1 = Item("b");
  LoggingItem& hidden = Item("c");
  LoggingItem& m2 = Item("d");
  Item("e");
  LoggingItem& m3 = Item("f");
  for (LoggingItem* item : {&m1, &hidden, &m2, &m3}) item->SetMacroCall(call);
  hidden.SetHidden(true);
  // An arbitrary value set beforehand, to show that numbering passes over a hidden item without
  // changing it.
  hidden.SetExpansionLine(77);
  WriteModule(0);
  EXPECT_EQ(plain.ExpansionLine(), 0);
  EXPECT_EQ(m1.ExpansionLine(), 1);
  EXPECT_EQ(hidden.ExpansionLine(), 77);
  EXPECT_EQ(m2.ExpansionLine(), 2);
  EXPECT_EQ(m3.ExpansionLine(), 1);
}

// Adds nothing to its base; it gives the tests of the pass a suite name of their own.
class AcProcessAssemblerTest : public AcModuleHandlerTest {};

TEST_F(AcProcessAssemblerTest, RunOpensModuleZeroOffersTheItemsThatAreNotSkippedAndClosesIt) {
  LoggingItem& first = Item("one");
  LoggingItem& skipped = Item("two");
  skipped.SetSkip(true);
  AcProcessAssembler pass;
  // The items are known twice: Item() appended them to module 0, which offers them the first and
  // second output, and the list given to Run decides what is processed. A skipped item misses the
  // processing alone.
  pass.Run({&first, &skipped}, writer, writer);
  EXPECT_EQ(writer.Take(), (Calls{"begin phase 3", "flag 1", "plain", "record  phase 4", "first one", "first two",
                                  "second one", "second two", "process one", "end first last"}));
  EXPECT_EQ(Modules().Info(0).OpeningItem(), &first);
  // The closing item is the last of the list even when it is skipped.
  EXPECT_EQ(Modules().Info(0).ClosingItem(), &skipped);
  // -1 stands for no module begun, since 0 is a valid number.
  EXPECT_EQ(pass.ModuleNumber(), -1);
  EXPECT_FALSE(pass.HasModule());
}

TEST_F(AcProcessAssemblerTest, ASecondBeginDoesNothingAndEveryEndRunsAllQueuedActions) {
  struct Count : AcProcessAssembler::Action {
    explicit Count(int& runs) : runs(runs) {}
    // The pass takes ownership of the action, so the count is kept outside it, through a
    // reference.
    void Run(AcProcessAssembler&) override { ++runs; }
    int& runs;
  };
  int runs = 0;
  AcProcessAssembler pass;
  pass.AddEndAction(std::make_unique<Count>(runs));
  pass.EndModules(writer, writer, DiSourcePosition::None(), nullptr);
  // Queued actions run even when no module is open, and nothing is written then.
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(writer.Take(), Calls{});

  int32_t m = Modules().AddModule("m", 0, 2);
  pass.BeginModule(writer, writer, Line(1), nullptr, 0);
  // Ignored while module 0 is open: the number stays 0, and no output for the second module is
  // begun.
  pass.BeginModule(writer, writer, Line(2), nullptr, m);
  EXPECT_EQ(pass.ModuleNumber(), 0);
  EXPECT_TRUE(pass.HasModule());
  EXPECT_EQ(pass.ModuleCount(), 2);
  writer.Take();
  pass.EndModules(writer, writer, DiSourcePosition::None(), nullptr);
  // The action was queued once and has run twice, so running the actions does not remove them from
  // the queue.
  EXPECT_EQ(runs, 2);
  // Module 0 is no longer the last one now that a second module exists, so "last" is missing.
  EXPECT_EQ(writer.Take(), Calls{"end first"});
}

TEST_F(AcProcessAssemblerTest, SuppressionNeverGoesBelowZero) {
  AcProcessAssembler pass;
  // The fall below zero is not remembered: after -1, the steps +2 and -1 give 1. A counter that
  // kept the debt would give 0.
  pass.AdjustSuppression(-1);
  EXPECT_EQ(pass.Suppression(), 0);
  pass.AdjustSuppression(2);
  pass.AdjustSuppression(-1);
  EXPECT_EQ(pass.Suppression(), 1);
  pass.AdjustSuppression(-5);
  EXPECT_EQ(pass.Suppression(), 0);
  EXPECT_EQ(pass.SegmentAt(Line(42)), 42);
}

TEST_F(AcProcessAssemblerTest, AModuleEndThatStopsTheRunReachesTheCaller) {
  // A stop while the module ends (an internal error of the object writer) must leave through
  // the pass to its caller; thrown from a destructor it ended the process with SIGABRT.
  struct StoppingWriter : RecordingWriter {
    // Throws the exception of a console stop, which has to come out of Run with its type
    // unchanged.
    void EndModule(bool, bool) override { throw MsConsoleException{}; }
  } stopping;
  LoggingItem& item = Item("one");
  AcProcessAssembler pass;
  EXPECT_THROW(pass.Run({&item}, stopping, stopping), MsConsoleException);
}

TEST_F(AcProcessAssemblerTest, AFailingEndActionStopsTheRun) {
  struct Throw : AcProcessAssembler::Action {
    // An exception that is not a console stop is handled differently: it becomes an internal error
    // with a fixed text, which is what the test looks for.
    void Run(AcProcessAssembler&) override { throw std::runtime_error("boom"); }
  };
  AcProcessAssembler pass;
  pass.AddEndAction(std::make_unique<Throw>());
  EXPECT_NE(StopReport([&] { pass.EndModules(writer, writer, DiSourcePosition::None(), nullptr); })
                .find("Unknown exception in ending modules"),
            std::string::npos);
}

class AcProcessAssemblerElfTest : public AssemblerFixture {
protected:
  // `true` selects the ELF variant of the fixture, the one in which the end of modules depends on
  // the call frame names.
  AcProcessAssemblerElfTest() : AssemblerFixture(true) {}
};

TEST_F(AcProcessAssemblerElfTest, AnElfModuleEndsOnlyOnceTheCallFrameNamesExist) {
  RecordingWriter writer;
  AcProcessAssembler pass;
  // No module has been begun, so the check does not depend on there being one to close.
  EXPECT_NE(StopReport([&] { pass.EndModules(writer, writer, DiSourcePosition::None(), nullptr); })
                .find("ElfResourceNames not setup"),
            std::string::npos);
  Core().SetElfResourceNamesReady(true);
  // The same call with the flag set must simply return; a stop here would fail the test.
  pass.EndModules(writer, writer, DiSourcePosition::None(), nullptr);
}

}  // namespace
