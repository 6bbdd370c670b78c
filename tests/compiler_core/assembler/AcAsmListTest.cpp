// The assembler list and the listing of its items: module numbers and list texts of appended
// items, the procedure that refuses items it may not assemble, and the source follower's
// lines, carets and diagnostics.
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcInputBuffer.h"
#include "compiler_core/assembler/AcInputReader.h"
#include "compiler_core/assembler/AcModuleHandler.h"
#include "compiler_core/assembler/AcModuleOutput.h"
#include "compiler_core/assembler/AcScanSource.h"
#include "compiler_core/assembler/AcSourceFollower.h"
#include "compiler_core/diag/DiSourceLineSequence.h"
#include "compiler_core/diag/OgMessageHandler.h"
#include "tests/compiler_core/assembler/AsSourceLines.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"

namespace {

// Drives the assembler list, its items and the source follower over a six-line source held in
// memory. Messages raised with AsReportError are collected by `kept`, a listener on the console
// singleton, and handed to a follower, which merges them with source lines and writes to a sink.
// RecordingSink stands at that end: it takes line text from the fixture's FileLines and turns each
// write into one string, so a whole listing is compared as one vector. The scan source is a
// singleton too, so the fixture clears both on the way out.
class RecordingSink : public AcListSink {
public:
  explicit RecordingSink(const FileLines& file) : file_(file) {}
  std::string LineText(const DiSourcePosition& line) override { return file_.Text(line.Line()); }
  void WriteSourceLine(const DiSourcePosition& line, const std::string& text) override {
    written.push_back(std::to_string(line.Line()) + "|" + text);
  }
  void WriteCaretLine(const std::string& caret) override { written.push_back(caret); }
  void WriteDiagnostic(const MsMessage& message, bool underCaret) override {
    std::ostringstream text;
    uint16_t column = 0;
    // The message text can end in line feeds; they are dropped so that the expected strings hold
    // the words alone.
    message.WriteContents(column, 0, 0, text);
    std::string line = text.str();
    while (!line.empty() && line.back() == '\n') line.pop_back();
    // The prefix keeps the `underCaret` flag visible in the log, so a message listed in the right
    // order but without its caret still fails the comparison.
    written.push_back(std::string(underCaret ? "under caret: " : "elsewhere: ") + line);
  }
  std::vector<std::string> written;

private:
  // Held by reference: the FileLines must outlive the sink.
  const FileLines& file_;
};

class Item : public AcAsmListItem {
public:
  using AcAsmListItem::AcAsmListItem;
};

class AcAsmListTest : public AssemblerFixture {
protected:
  AcAsmListTest() { MsConsole::Instance().AddListener(&kept); }
  // `kept` dies with the fixture, so the console must forget its address first. The scan source is
  // emptied because a test may have pointed it at a buffer on its own stack.
  ~AcAsmListTest() override {
    MsConsole::Instance().RemoveListener(&kept);
    AcScanSource::Instance().SetInput(nullptr, {});
  }

  DiSourcePosition At(uint32_t line, uint32_t column) const { return DiSourcePosition(line, column, &file); }
  // Both columns count from 1 and are inclusive: Line(2, 3, 5) is the NOP of "  NOP".
  DiSourceRange Line(uint32_t line, uint32_t first, uint32_t last) const {
    return DiSourceRange(At(line, first), At(line, last));
  }

  FileLines file{{"\tLD A,#1", "  NOP", "  CALL f", "  RET", "  mac 1", "inc"}, 6};
  OgMessageHandler kept;
  RecordingSink sink{file};
};

TEST_F(AcAsmListTest, AppendedItemsTakeTheirModuleAndMacroItemsTheirExpandedLineAtTheEndOfTheLine) {
  AcAsmList& list = Core().AsmList();
  int32_t second = Core().ModuleHandler().AddModule("M", 0, 1);
  Core().ModuleHandler().SwitchModule(second, At(2, 1));
  auto* plain = new Item(Line(2, 3, 5));
  list.Append(plain);
  list.EndLine();

  AcInputBufferBuiltin buffer("  ADD A,#1", nullptr, DiSourcePosition());
  AcScanSource::Instance().SetInput(&buffer, DiSourcePosition());
  Core().InputReader().EnterMacroCall(Line(5, 3, 7));
  while (AcScanSource::Instance().Peek() >= 0) AcScanSource::Instance().Consume(1);
  auto* expanded = new Item(Line(9, 3, 11));
  list.Append(expanded);
  EXPECT_TRUE(expanded->ListText().empty()) << "the text is taken when the line ends, not before";
  list.EndLine();
  Core().InputReader().LeaveMacroCall();

  EXPECT_EQ(plain->Module(), second);
  EXPECT_FALSE(plain->FromMacro());
  EXPECT_TRUE(plain->ListText().empty());
  EXPECT_TRUE(expanded->FromMacro());
  EXPECT_EQ(expanded->CallRange(), Line(5, 3, 7));
  EXPECT_EQ(expanded->ListText(), AcScanSource::Instance().LineText());
  EXPECT_NE(expanded->ListText().find("ADD A,#1"), std::string::npos);

  list.Clear();
  EXPECT_TRUE(list.Items().empty());
}

TEST_F(AcAsmListTest, AProcedureOverItemsThatMayNotBeAssembledHereReportsOnceAndAssemblesNothing) {
  struct Counting : Item {
    using Item::Item;
    void Process(AcProcessAssembler&, AcModuleWriter&, AcOutputFilter&) override { ++processed; }
    int processed = 0;
  } item;
  struct : AcModuleWriter {
    // Beginning a module fails the test, so the refusal has to come before any output is opened.
    void BeginModule(AcOutputFilter&) override { ADD_FAILURE() << "a module was begun"; }
    void ModuleRecord(const AcModule&) override {}
    void ModuleKind(bool) override {}
    void EntryPoint(const SymbolRecord*, int64_t) override {}
    void EndModule(bool, bool) override {}
  } writer;
  struct : AcOutputFilter {
    void ModuleFlag(int32_t) override {}
    void PlainModule() override {}
    void NumberedModule(int32_t) override {}
  } filter;
  AcAsmList::Procedure refused({&item}, false);
  refused.Run(writer, filter);
  // The whole recorded list is compared, so a second report would fail here as well.
  EXPECT_EQ(recorder.Take(), std::vector<std::string>{"As075 Directive not supported by inline assembler"});
  EXPECT_EQ(item.processed, 0);
}

TEST_F(AcAsmListTest, TheFollowerListsLinesAndPutsACaretUnderTheFirstMessageOfALine) {
  AsReportError(1, Line(1, 5, 5));
  AsReportError(2, Line(1, 6, 6));
  AsReportError(13, Line(3, 3, 3));
  AcSourceFollower follower(kept.Messages(), sink, false);
  follower.ListTo(At(1, 9));
  follower.ListTo(At(3, 9));
  EXPECT_EQ(sink.written, (std::vector<std::string>{
                              "1|\tLD A,#1",
                              "\t   ^",
                              "under caret: Invalid syntax",
                              "elsewhere: Unexpected end of file encountered",
                              "2|  NOP",
                              "3|  CALL f",
                              "  ^",
                              "under caret: Expression must be absolute",
                          }));
  // Characters before the column become blanks but a tab stays a tab, so the caret lines up at any
  // tab width.
  EXPECT_EQ(CaretLine("ab\tc", 4), "  \t^");
}

TEST_F(AcAsmListTest, TheFollowerWritesTheMainFileOnlyUnlessEverythingIsListed) {
  for (bool listAll : {false, true}) {
    RecordingSink lines{file};
    AcSourceFollower follower({}, lines, listAll);
    follower.AdvanceTo(At(4, 1));
    follower.ListToEnd();
    std::vector<std::string> expected{"5|  mac 1"};
    if (listAll) expected.push_back("6|inc");
    EXPECT_EQ(lines.written, expected);
  }
}

TEST_F(AcAsmListTest, ItemsListTheirLineAndTheDiagnosticsOfTheirRange) {
  Item nop(Line(2, 3, 5));
  Item expanded(Line(9, 3, 10));
  expanded.SetMacroCall(Line(5, 3, 7));
  expanded.SetListText("  INC A\n");
  AsReportError(1, Line(5, 3, 3));
  AcListOptions options;
  for (bool expansions : {true, false}) {
    options.macroExpansions = expansions;
    RecordingSink lines{file};
    // A new sink and follower for each setting, so the second round starts again from the top with
    // the same messages.
    AcSourceFollower follower(kept.Messages(), lines, false);
    nop.ListItem(lines, options, follower);
    expanded.ListItem(lines, options, follower);
    // The 20 blanks are as wide as the empty address and code columns of a list line: 6 + 1 + 13.
    std::vector<std::string> expected{"2|" + std::string(20, ' ') + "  NOP"};
    if (expansions) expected.push_back("5|" + std::string(20, ' ') + "  INC A");
    // Turning expansions off removes the line but not its diagnostic, so an error inside a macro
    // still shows.
    expected.insert(expected.end(), {"  ^", "under caret: Invalid syntax"});
    EXPECT_EQ(lines.written, expected) << "macro expansions listed: " << expansions;
  }
  Item hidden(Line(3, 1, 8));
  hidden.SetHidden(true);
  AcSourceFollower follower(kept.Messages(), sink, false);
  hidden.ListItem(sink, options, follower);
  EXPECT_TRUE(sink.written.empty());
}

}  // namespace
