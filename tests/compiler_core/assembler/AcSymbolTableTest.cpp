// The assembler's symbols: definitions, placeholders, modules, DEFINE symbols, the end-of-
// module checks, output ids, the symbol list, and the built-in table that asks the compiler.
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Messages = std::vector<std::string>;

// A range made from a start alone, at column 1. The tests tell definitions and references apart by
// the line number.
DiSourceRange At(uint32_t line) { return DiSourceRange(DiSourcePosition(line, 1, nullptr)); }

std::unique_ptr<AeExpression> Value(int64_t v) { return std::make_unique<AeExpression>(v, DiSourceRange()); }

class AcSymbolTableTest : public AssemblerFixture {
protected:
  // The name must be in the table. The expectation only records a failure and goes on, so the
  // pointer would still be null when it is dereferenced.
  SymbolRecord& Find(const std::string& name) {
    SymbolRecord* record = nullptr;
    EXPECT_NE(symbols.Lookup(name, record), 0) << name;
    return *record;
  }
};

TEST_F(AcSymbolTableTest, SetSymbolsMayBeRedefinedAndTheLaterWins) {
  EXPECT_TRUE(symbols.Define("s", At(1), 0, Value(1), SymbolRecord::kSet));
  EXPECT_TRUE(symbols.Define("s", At(2), 0, Value(2), SymbolRecord::kSet));
  SymbolRecord* record = nullptr;
  // Lookup returns how many records the name has, not merely whether it exists, and hands out the
  // latest of them.
  EXPECT_EQ(symbols.Lookup("s", record), 2);
  EXPECT_EQ(record->value->Value(), 2);
}

TEST_F(AcSymbolTableTest, APlaceholderIsFilledOnceAndASecondDefinitionIsADuplicate) {
  // A reference to an unknown name enters a placeholder. The definition then fills that same
  // record, so the line of the reference, 3, is kept beside the line of the definition, 5.
  symbols.Reference("X", At(3));
  EXPECT_TRUE(Find("X").placeholder);
  EXPECT_TRUE(symbols.Define("X", At(5), 7, Value(1), SymbolRecord::kEqu));
  SymbolRecord& record = Find("X");
  EXPECT_FALSE(record.placeholder);
  EXPECT_TRUE(record.referenced);
  EXPECT_EQ(record.referenceRange, At(3));
  EXPECT_EQ(record.definitionRange, At(5));
  EXPECT_EQ(record.data, 7);
  // The record is no longer a placeholder and an EQU may not be repeated, so the second definition
  // is refused and reported.
  EXPECT_FALSE(symbols.Define("X", At(6), 0, Value(2), SymbolRecord::kEqu));
  EXPECT_EQ(recorder.Take(), Messages{"As007 Duplicate label: X"});
}

TEST_F(AcSymbolTableTest, TheModuleEndReportsWhatWasNeverDefined) {
  // Each name stands for one outcome: X is referenced but never defined, P is public without a
  // definition, Q depends on an extern, W is a weak public with an absolute value, and G is in
  // order.
  symbols.Reference("X", At(1));
  symbols.Reference("P", At(2));
  symbols.Define("E", At(3), 0, nullptr, SymbolRecord::kExtern);
  symbols.Define("Q", At(4), 0, std::make_unique<AeExpression>(AeExpression::Symbol("E", At(4))), SymbolRecord::kEqu);
  symbols.Define("W", At(5), 0, Value(3), SymbolRecord::kEqu);
  symbols.Define("G", At(6), 0, Value(3), SymbolRecord::kEqu);
  Find("P").isPublic = true;
  Find("Q").isPublic = true;
  // The value of Q has to be expanded before the check, as only then does it show that it rests on
  // the extern E.
  Find("Q").value->ResolveSymbols(0);
  Find("W").isPublic = Find("W").pubweak = true;
  Find("G").isPublic = true;
  symbols.CheckModule();
  // P is reported once, as a public without a label, and not a second time as undefined, although
  // it was referenced like X.
  EXPECT_EQ(recorder.Take(),
            (Messages{"As022 Public P did not appear in label field", "As038 Extern expression is illegal",
                      "As032 PUBWEAK symbol 'W' not declared in RSEG with address", "As011 Undefined symbol: X"}));
  // A refused public symbol loses the mark. That is why Q and W appear below among the local
  // symbols, while G keeps its mark.
  EXPECT_FALSE(Find("Q").isPublic);
  EXPECT_TRUE(Find("G").isPublic);
  EXPECT_FALSE(Find("G").unchecked);

  Find("E").referenced = true;
  symbols.AssignOutputIds(output);
  // Ids are handed out by kind, externs first, then publics, then locals, and by name within each
  // kind. The undefined X gets none.
  EXPECT_EQ(output.calls, (Messages{"extern E", "finder E", "public G", "public P", "local Q", "local W"}));
}

TEST_F(AcSymbolTableTest, ModulesAndDefineSymbols) {
  symbols.Define("D", At(1), 0, Value(4), SymbolRecord::kDefine);
  symbols.Define("L", At(1), 0, Value(5), SymbolRecord::kEqu);
  symbols.AddModule(1);
  symbols.SelectModule(1);
  SymbolRecord* record = nullptr;
  // D was defined in module 0 but is visible from module 1 because it is a DEFINE. L is an EQU and
  // stays within its own module.
  EXPECT_EQ(symbols.Lookup("D", record), 1);
  EXPECT_EQ(record->value->Value(), 4);
  EXPECT_EQ(symbols.Lookup("L", record), 0);
  EXPECT_EQ(StopReport([&] { symbols.SelectModule(2); }),
            "Internal error: [AcSymbolTable::SelectModule]: Module number 2 out of range 0 - 1 Fatal error detected, "
            "aborting.");
  // Adding module 3 leaves a gap at 2. The number now passes the range check and is refused by the
  // second check, which looks for the module itself.
  symbols.AddModule(3);
  EXPECT_EQ(StopReport([&] { symbols.SelectModule(2); }),
            "Internal error: [AcSymbolTable::SelectModule]: There is no module with number 2 Fatal error detected, "
            "aborting.");
}

// A DEFINE whose record left its module's map must not send the lookup round in circles.
TEST_F(AcSymbolTableTest, TheDefineIndexEndsWhereItsModuleLostTheName) {
  symbols.Define("D", At(1), 0, Value(4), SymbolRecord::kDefine);
  SymbolRecord& record = Find("D");
  // Removal insists on a local symbol and stops otherwise, so the mark is set by hand first.
  record.local = true;
  symbols.RemoveLocalSymbol("D", record.orderNumber);
  symbols.AddModule(1);
  symbols.SelectModule(1);
  SymbolRecord* found = nullptr;
  // The lookup from module 1 is led to module 0, where the name is gone. It has to end there with
  // 0, and the name is then free to be defined anew.
  EXPECT_EQ(symbols.Lookup("D", found), 0);
  EXPECT_TRUE(symbols.Define("D", At(2), 0, Value(5), SymbolRecord::kEqu));
}

TEST_F(AcSymbolTableTest, SyntaxErrorsAreReportedOnlyWhereMessagesAreWanted) {
  AsReportInvalidSyntax(At(1));
  symbols.suppressMessages = true;
  AsReportInvalidSyntax(At(2));
  Core().SetSymbolTable(nullptr);
  AsReportInvalidSyntax(At(3));
  EXPECT_EQ(recorder.Take(), Messages{"As001 Invalid syntax"});
}

TEST_F(AcSymbolTableTest, LocalSymbolsAreRemovedByTheirOrderNumber) {
  symbols.Define("l", At(1), 0, Value(1), SymbolRecord::kEqu);
  SymbolRecord& record = Find("l");
  EXPECT_EQ(StopReport([&] { symbols.RemoveLocalSymbol("l", record.orderNumber); }),
            "Internal error: [AcSymbolTable::RemoveLocalSymbol]: Not a local symbol Fatal error detected, aborting.");
  // The symbol is still not local here, yet the report names the bad id, so the id is checked
  // before the local mark.
  EXPECT_EQ(StopReport([&] { symbols.RemoveLocalSymbol("l", record.orderNumber + 9); }),
            "Internal error: [AcSymbolTable::RemoveLocalSymbol]: Bad symbol id Fatal error detected, aborting.");
  record.local = true;
  // The result is false for a removal that worked as well as for an unknown name. Only the lookup
  // that follows shows that the symbol is gone.
  EXPECT_FALSE(symbols.RemoveLocalSymbol("l", record.orderNumber));
  SymbolRecord* found = nullptr;
  EXPECT_EQ(symbols.Lookup("l", found), 0);
  EXPECT_FALSE(symbols.RemoveLocalSymbol("none", 0));
}

TEST_F(AcSymbolTableTest, TheSymbolListShowsModeTypeSegmentAndValue) {
  symbols.Define("abs", At(1), 0, Value(0x1234), SymbolRecord::kEqu);
  symbols.Define("ext", At(2), 0, nullptr, SymbolRecord::kExtern);
  // Naming "later" in an expression is enough to enter it as an undefined symbol. It has a line of
  // its own in the list, and "open" stays unsolved because of it.
  symbols.Define("open", At(3), 0, std::make_unique<AeExpression>(AeExpression::Symbol("later", At(3)) * Int(2)),
                 SymbolRecord::kEqu);
  auto label = std::make_unique<AeLabelExpression>(int64_t(8), At(4));
  // Segment 2 is the one listed as DATA. Together with the relocation and the label mark it makes
  // the symbol relative, so its 8 is shown as an offset into that segment.
  label->SetSegment(2);
  label->SetRelocation(1);
  label->MarkLabel();
  symbols.Define("here", At(4), 2, std::move(label), SymbolRecord::kLabel);
  // The reference takes the "unref" note away from "here"; the other defined symbols keep it. The
  // list is sorted by name, whatever the order of definition.
  symbols.Reference("here", At(5));
  std::ostringstream list;
  symbols.ListSymbols(list);
  EXPECT_EQ(list.str(),
            "\nLabel               Mode     Type                   Segment    Value/Offset\n" + std::string(78, '-') +
                "\n"
                "abs                 abs      equ, unref             ...        0x1234\n"
                "ext                 extern   extern, unref          ...        ...\n"
                "here                rel      label                  DATA       0x8\n"
                "later               undef    undefined              ...        ...\n"
                "open                unsolved equ, unref             ...        ...\n"
                "\n");
}

TEST_F(AcSymbolTableTest, TheBuiltinTableAsksTheCompilerForWhatItDoesNotDefine) {
  TableResolver resolver;
  resolver.symbols["ext"] = {true, 12, 0, -1};
  resolver.symbols["lab"] = {false, 3, 0x40, 3};
  // The table and the segment handler both get the resolver, as names and segments are looked up
  // through different objects.
  Core().SegmentHandler().SetResolver(&resolver);
  AcSymbolTableBuiltin table(resolver);
  table.Reference("ext", At(1));
  table.Reference("lab", At(1));
  table.Reference("none", At(1));
  table.Define("own", At(2), 0, Value(6), SymbolRecord::kEqu);
  // The references above are entered before the pass is set. In pass 2 a lookup of such a
  // placeholder asks the resolver and turns the record into an extern or a label.
  Core().SetOutputPass(2);
  SymbolRecord* record = nullptr;
  ASSERT_EQ(table.Lookup("ext", record), 1);
  EXPECT_EQ(record->kind, SymbolRecord::kExtern);
  ASSERT_EQ(table.Lookup("lab", record), 1);
  EXPECT_EQ(record->kind, SymbolRecord::kLabel);
  EXPECT_EQ(record->data, 3);
  EXPECT_FALSE(record->placeholder);
  // The value may be read only once validation has solved the expression. As a label of the
  // compiler it is relative, at offset 0x40.
  ASSERT_TRUE(record->value->Validate(AeExpression::kRelative, true, false));
  EXPECT_EQ(record->value->Value(), 0x40);
  // A name the statement defines itself keeps its definition; an unknown one stays undefined.
  ASSERT_EQ(table.Lookup("own", record), 1);
  EXPECT_EQ(record->value->Value(), 6);
  ASSERT_EQ(table.Lookup("none", record), 1);
  EXPECT_TRUE(record->placeholder);
  table.CheckModule();
  // ext and lab were filled in by their lookups, so only the name the resolver doesn't know is
  // left to report.
  EXPECT_EQ(recorder.Take(), Messages{"As011 Undefined symbol: none"});

  ASSERT_EQ(table.Lookup("lab", record), 1);
  table.UpdateInfo("lab", *record, At(1));
  EXPECT_EQ(record->outputSegment, 3);
  EXPECT_TRUE(record->function);
  SymbolRecord lost("lost");
  lost.unchecked = false;
  // In pass 2 the compiler must know the symbol, so an update for a name it can't find stops the
  // run instead of writing a record without an address.
  EXPECT_EQ(StopReport([&] { table.UpdateInfo("lost", lost, At(9)); }).find("Symbol lost not found by Og") !=
                std::string::npos,
            true);
  // In pass 1 the update works without addresses: ext ends with value and segment 0, not with what
  // the resolver holds for it.
  Core().SetOutputPass(1);
  SymbolRecord early("ext");
  early.kind = SymbolRecord::kExtern;
  table.UpdateInfo("ext", early, At(1));
  EXPECT_EQ(early.outputValue, 0);
  EXPECT_EQ(early.outputSegment, 0);
  Core().SetOutputPass(0);
  // The resolver is a local variable, so the handler has to drop it before this function returns.
  Core().SegmentHandler().SetResolver(nullptr);
}

// Builds its own core without the fixture. The core works on the output and segments of this
// function, so it is destroyed at the end, while they still exist.
TEST(AcSegmentHandlerBuiltin, NamesComeFromTheCompilerByPass) {
  AsMessageRecorder recorder;
  FakeObjectOutput output(false);
  AcSegmentHandlerBuiltin segments;
  AcCore& core = AcCore::CreateBuiltin(output, AsSettingsConcrete(), nullptr, segments);
  TableResolver resolver;
  resolver.segments["CODE"] = 5;
  segments.SetResolver(&resolver);
  core.SetOutputPass(1);
  // In pass 1 a name gets the same stand-by number whether or not it is known. The resolver is
  // only told that the segment is used.
  EXPECT_EQ(segments.LookupName("anything"), 4711);
  EXPECT_EQ(resolver.used, Messages{"segment anything"});
  core.SetOutputPass(2);
  EXPECT_EQ(segments.LookupName("CODE"), 5);
  EXPECT_EQ(StopReport([&] { segments.LookupName("NOPE"); }),
            "Internal error: [AcSegmentHandlerBuiltin::LookupName]: Og unknown segment: NOPE Fatal error detected, "
            "aborting.");
  // Tolerance turns the stop for an unknown name into -1. It has no effect on the pass: in pass 0
  // below, even the known CODE is refused.
  segments.SetTolerant(true);
  EXPECT_EQ(segments.LookupName("NOPE"), -1);
  core.SetOutputPass(0);
  EXPECT_EQ(StopReport([&] { segments.LookupName("CODE"); }),
            "Internal error: [AcSegmentHandlerBuiltin::LookupName]: Unknown output phase Fatal error detected, "
            "aborting.");
  EXPECT_EQ(segments.SegmentIndex(9), 9);
  EXPECT_TRUE(segments.HasFixedStart(1));
  EXPECT_EQ(segments.StartExpression(1), nullptr);
  EXPECT_EQ(segments.Range(1), DiSourceRange());
  // These calls have no meaning for the built-in handler, and each must stop with its own text.
  // The texts are compared letter by letter, so the spelling "should'nt" has to match the
  // handler's.
  for (auto [refusal, text] : std::vector<std::pair<std::function<void()>, const char*>>{
           {[&] { segments.Name(1); }, "[AcSegmentHandlerBuiltin::Name]: Name should'nt be called"},
           {[&] { segments.Align(1); }, "[AcSegmentHandlerBuiltin::Align]: Align shouldn't be called"},
           {[&] { segments.Process(); }, "[AcSegmentHandlerBuiltin::Process]: Process shouldn't be called"},
           {[&] { segments.SetStart(); }, "[AcSegmentHandlerBuiltin::SetStart]: SetStart shouldn't be called"}})
    EXPECT_EQ(StopReport(refusal), std::string("Internal error: ") + text + " Fatal error detected, aborting.");
  AcCore::Destroy();
}

}  // namespace
