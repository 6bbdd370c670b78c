// The list file of a standalone assembly: tab stops and the three line layouts, the module
// banner, and a module listed beside the replay of its lines, with the source between the
// items and a diagnostic under its line.
#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/assembler/AsBackendInterface.h"
#include "compiler_core/assembler/AsListFile.h"
#include "compiler_core/assembler/AsSourcePositionProvider.h"
#include "compiler_core/output/listing/AcStandaloneAsmListing.h"
#include "compiler_core/assembler/stm8/AsTextAssembly.h"
#include "compiler_core/diag/OgMessageHandler.h"
#include "compiler_core/diag/target/MsMessageGroups.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "tests/compiler_core/assembler/AsSourceLines.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <sstream>

namespace {

using Lines = std::vector<std::string>;

// The newline that ends the text adds no empty entry, so "a\n\nb\n" gives "a", "" and "b". Blank
// lines inside a listing therefore count in the comparisons, while a missing last newline goes
// unnoticed.
Lines SplitLines(const std::string& text) {
  Lines lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// A list file in memory over the test's source lines.
class StringListFile : public AsListFile {
public:
  // The source lines are held by reference and must outlive this object. The diagnostics are a
  // snapshot, so the source has to be assembled before the list file is made.
  explicit StringListFile(const FileLines& file, std::vector<MsMessage> diagnostics = {})
      : file_(file), diagnostics_(std::move(diagnostics)) {}
  std::ostream& Stream() override { return stream; }
  // The line number alone selects the text; the position's file and column are ignored, since the
  // test has a single source.
  std::string LineText(const DiSourcePosition& line) override { return file_.Text(line.Line()); }
  std::vector<MsMessage> Diagnostics() override { return diagnostics_; }

  std::ostringstream stream;

private:
  const FileLines& file_;
  std::vector<MsMessage> diagnostics_;
};

// The origin is the column the text starts in. From -20 the next stop is -16, so a leading tab
// becomes 4 blanks; after "abcde" the column is -15 and the tab fills 7 blanks up to -8. From 0,
// "ab" and two tabs reach column 16, which takes 14 blanks.
TEST(AcListingFilter, TabsStopEveryEightColumnsCountedFromTheOrigin) {
  const struct {
    const char* text;
    int32_t origin;
    const char* expanded;
  } cases[] = {
      {"\tx", -20, "    x"},
      {"abcde\tx", -20, "abcde       x"},
      {"\tx", 0, "        x"},
      {"ab\t\tx", 0, "ab              x"},
      {"no tabs", 0, "no tabs"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AcListingFilter::ExpandTabs(c.text, 8, c.origin), c.expanded) << c.text << " from " << c.origin;
}

TEST(AcListingFilter, SourceItemAndMacroLinesHaveTheirOwnColumns) {
  FileLines file({"x"});
  StringListFile listFile(file);
  std::ostream& out = listFile.stream;
  // A writer without a code column width gives 12 + 8 columns of address and code.
  AcSimpleListingFilter simple(out, listFile, 0);
  // The file name comes with every call but is printed as a heading just once, before the first
  // line of that file.
  simple.WriteLine(out, "\tNOP", "m.s", 1);
  simple.WriteLine(out, "; two", "m.s", 2);
  AcSimpleListingFilter wide(out, listFile, 16);
  // An empty file name prints no heading. The width of 16 puts 28 blanks after the seven-column
  // line number, where the width of 0 above put 24.
  wide.WriteLine(out, "x", "", 1);
  AcPlainListingFilter plain(out, listFile, 0);
  // Address and code fill 20 characters, and the tab stops count from the source text behind them,
  // so the tab is 8 blanks wide. Counted from the start of the string it would be 4.
  plain.WriteLine(out, "008000 9D           \tNOP", "", 12);
  AcMacroListingFilter macro(out, listFile, 0);
  // The counter serves one line: the first call prints 5.2, and the second, with no new counter
  // set, prints 5.-1.
  macro.SetCounter(2);
  macro.WriteLine(out, "  INC A", "", 5);
  macro.WriteLine(out, "  INC A", "", 5);
  // The counters above are padded on their right. This plain field must still come out
  // right-aligned as "  7", which shows that the filter leaves no left adjustment behind on the
  // shared stream.
  out << std::setw(3) << 7 << '\n';
  EXPECT_EQ(SplitLines(listFile.stream.str()), (Lines{
                                                   "m.s",
                                                   "      1" + std::string(24, ' ') + "        NOP",
                                                   "      2" + std::string(24, ' ') + "; two",
                                                   "      1" + std::string(28, ' ') + "x",
                                                   "     12    008000 9D                   NOP",
                                                   "      5.2    INC A",
                                                   "      5.-1   INC A",
                                                   "  7",
                                               }));
}

// "# Module " takes 9 columns, so a name of 68 characters reaches column 77 and the closing mark
// follows it directly in 78. With 69 characters the mark no longer fits there and comes after one
// blank, in column 80.
TEST(AcStandaloneAsmListing, TheBannerClosesInColumn78WhenTheNameFits) {
  EXPECT_EQ(AcStandaloneAsmListing::ModuleBanner("m"), "# Module m" + std::string(67, ' ') + "#");
  const std::string fits(68, 'n');
  EXPECT_EQ(AcStandaloneAsmListing::ModuleBanner(fits), "# Module " + fits + "#");
  const std::string longer(69, 'n');
  EXPECT_EQ(AcStandaloneAsmListing::ModuleBanner(longer), "# Module " + longer + " #");
}

// Offsets of the text, its lines joined by newlines, map to lines and columns of the file.
class FilePositions : public AsSourcePositionProvider {
public:
  // Each line takes its length plus one for the newline, which has to match how Assemble joins the
  // text. The lines "ab" and "c" start at offsets 0 and 3.
  FilePositions(const Lines& lines, const FileLines& file) : file_(file) {
    uint32_t offset = 0;
    for (const std::string& line : lines) {
      lineStarts_.push_back(offset);
      offset += uint32_t(line.size()) + 1;
    }
  }
  DiSourceRange RangeOf(uint32_t first, uint32_t last) override { return DiSourceRange(At(first), At(last)); }

private:
  DiSourcePosition At(uint32_t offset) const {
    const auto next = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
    const auto line = uint32_t(next - lineStarts_.begin());
    return DiSourcePosition(line, offset - lineStarts_[line - 1] + 1, &file_);
  }
  std::vector<uint32_t> lineStarts_;
  const FileLines& file_;
};

class AcStandaloneAsmListingTest : public AssemblerFixture {
protected:
  AcStandaloneAsmListingTest() {
    InstallMessageGroups();
    AoSetCurrentOutput(&kobin);
    MsConsole::Instance().AddListener(&kept);
    Use({"; start", "\tNOP", "\tLDX A, B", "; between", "\tLDW X, (300,X)", "; end"});
  }
  ~AcStandaloneAsmListingTest() override {
    // Members are destroyed after this body has run, so both registrations end while the objects
    // they point to still exist.
    MsConsole::Instance().RemoveListener(&kept);
    AoSetCurrentOutput(nullptr);
  }

  // The run's instruction items that make code, laid out from 0x8000 and encoded.
  std::vector<AcInstruction*> Assemble() {
    std::string text;
    for (const std::string& line : source) text += line + "\n";
    Core().SetCurrentSegment(1);
    // Declared outside the calls so that it stays alive through parsing, layout and encoding.
    FilePositions positions(source, *file);
    AsTextAssembly::Parse(text, &positions, DiSourcePosition(1, 1, &*file));
    // Layout comes before encoding. Starting at 0x8000, the one-byte NOP puts the next instruction
    // at 0x8001.
    AsTextAssembly::Layout(0x8000);
    AsTextAssembly::Encode();
    std::vector<AcInstruction*> items;
    // The list also holds items that are no instructions, such as list controls, and earlier items
    // stay in it until it is cleared. A caller that assembles twice must clear the list in
    // between.
    for (AcAsmListItem* item : Core().AsmList().Items())
      if (AcInstruction* instruction = item->AsInstruction(); instruction && instruction->HasCode())
        items.push_back(instruction);
    return items;
  }

  // The list file of module "m" with the items, replayed as the output generator does.
  Lines ListAll(const std::vector<AcInstruction*>& items) {
    // The messages are read here, so the items passed in must already come from a finished
    // Assemble.
    StringListFile listFile(*file, kept.Messages());
    {
      // The maker returns another base type, hence the cast across to the filter interface. The
      // inner scope destroys the listing before the stream is read, so whatever it writes on
      // destruction is included.
      std::unique_ptr<OgOutputFilter> listing(
          dynamic_cast<OgOutputFilter*>(StandaloneAsmListings().Make(listFile, Core(), OgAssemblerListFlags())));
      EXPECT_NE(listing, nullptr);
      if (!listing) return {};
      listing->BeginModule("m", true);
      for (AcInstruction* item : items) listing->Bytes(TextDataItem(item, false), uint32_t(item->CodeSize()));
      listing->EndModule(true, false, nullptr, 0);
    }
    return SplitLines(listFile.stream.str());
  }
  // The numbers of the source lines listed.
  std::vector<int> ListedLines() {
    std::vector<int> listed;
    // A listed source line has its number right-aligned in the first seven columns, so column 7
    // holds a digit. Borders and the banner start with '#', "m.s" is too short, and diagnostic
    // lines are still blank in column 7.
    for (const std::string& line : ListAll(Assemble()))
      if (line.size() > 7 && line[0] == ' ' && line[6] != ' ') listed.push_back(std::stoi(line.substr(0, 7)));
    return listed;
  }

  // The run's source, in a file named "m.s".
  void Use(Lines lines) {
    // The file is built from the member, since the parameter has been moved from. Replacing it
    // ends the previous FileLines, so no list file over the old one may still be in use.
    source = std::move(lines);
    file.emplace(source, 0, "m.s");
  }

  Lines source;
  std::optional<FileLines> file;
  AoKobin kobin{false};
  OgMessageHandler kept;
};

TEST_F(AcStandaloneAsmListingTest, AModuleListsItsSourceItemsAndDiagnosticsInOrder) {
  const std::vector<AcInstruction*> items = Assemble();
  // The rejected LDX leaves no item that makes code. The count is asserted because the replay
  // below is meaningless with other items.
  ASSERT_EQ(items.size(), 2u);

  const Lines lines = ListAll(items);
  // Only the first module of the run is headed by the listing header.
  EXPECT_LE(std::count(lines.begin(), lines.end(), std::string(78, '#')), 2);
  const std::string border(78, '#');
  // Starting at the first border skips whatever the listing header may have put in front of it.
  auto banner = std::find(lines.begin(), lines.end(), border);
  ASSERT_NE(banner, lines.end());
  // Four blanks and the 20 columns of address and code. Behind the seven-column number the source
  // text starts after 31 characters on every line, with or without code.
  const std::string blank(24, ' ');
  EXPECT_EQ(Lines(banner, lines.end()), (Lines{
                                            border,
                                            AcStandaloneAsmListing::ModuleBanner("m"),
                                            border,
                                            "",
                                            "m.s",
                                            "      1" + blank + "; start",
                                            "      2    008000 9D           " + std::string(8, ' ') + "NOP",
                                            "      3" + blank + "        LDX A, B",
                                            // Under the text's first column, the tab expanded alike.
                                            std::string(31 + 8, ' ') + "^",
                                            std::string(31, ' ') + "Error[As001]: Invalid syntax",
                                            "      4" + blank + "; between",
                                            "      5    008001 DE012C       " + std::string(8, ' ') + "LDW X, (300,X)",
                                            "      6" + blank + "; end",
                                        }));
}

// Only a standalone run's interface makes list files, through the maker its factory has.
TEST_F(AcStandaloneAsmListingTest, TheInterfaceMakesListingsForAStandaloneRun) {
  AsBackendDummy backend;
  FileLines none({});
  StringListFile listFile(none);
  AsInterfaceConcrete withMaker(output, backend, nullptr, &StandaloneAsmListings());
  AsInterfaceConcrete withoutMaker(output, backend, nullptr);
  AsHandedObject* listing = withMaker.CreateListing(listFile, 0, OgAssemblerListFlags());
  EXPECT_NE(dynamic_cast<AcStandaloneAsmListing*>(listing), nullptr);
  withMaker.Release(listing);
  EXPECT_EQ(withoutMaker.CreateListing(listFile, 0, OgAssemblerListFlags()), nullptr);

  // The interface stays the same and just the core is exchanged, so the null result shows that the
  // kind of run is looked up when the listing is requested, not when the interface is built.
  AcCore::Destroy();
  AcCore::CreateBuiltin(output, settings, &symbols, segments);
  EXPECT_EQ(withMaker.CreateListing(listFile, 0, OgAssemblerListFlags()), nullptr);
}

TEST_F(AcStandaloneAsmListingTest, ListControlsChangeTheLinesAfterTheirOwn) {
  const struct {
    Lines source;
    std::vector<int> listed;
  } cases[] = {
      // The LSTOUT lines themselves are listed, the lines between them are not.
      {{"; start", "\tNOP", "\tLSTOUT -", "\tNOP", "; hidden", "\tLSTOUT +", "\tNOP", "; end"}, {1, 2, 3, 6, 7, 8}},
      // With LSTCND the branch not assembled is left out, but not its directives.
      {{"; start", "\tLSTCND +", "\tIF 0", "\tNOP", "\tELSE", "\tNOP", "\tENDIF", "\tNOP"}, {1, 2, 3, 5, 6, 7, 8}},
      // Without it a conditional lists the lines after it again, even after LSTOUT -.
      {{"; start", "\tLSTOUT -", "\tNOP", "\tIF 0", "\tNOP", "\tENDIF", "\tNOP"}, {1, 2, 4, 5, 6, 7}},
      {{"; start", "\tPAGE", "\tPAGSIZ 60", "\tCOL 132", "\tLSTXRF +", "\tLSTXRF -", "\tNOP"}, {1, 2, 3, 4, 5, 6, 7}},
  };
  for (const auto& c : cases) {
    // Without this the items of the previous case would be assembled into the same list and
    // replayed against the new source.
    Core().AsmList().Clear();
    Use(c.source);
    EXPECT_EQ(ListedLines(), c.listed) << c.source[1];
  }
}

TEST_F(AcStandaloneAsmListingTest, ListControlsSetTheListState) {
  Use({"; start", "\tLSTCND +", "\tLSTCOD +", "\tLSTEXP -", "\tLSTMAC +", "\tLSTPAG +", "\tLSTREP -",
       "\tLSTXRF +", "\tCOL later", "later: NOP"});
  // The returned instructions are not needed: list controls make no code, so the loop below walks
  // the whole list and lets each item change the options in source order.
  Assemble();
  AcListOptions options;
  for (AcAsmListItem* item : Core().AsmList().Items()) item->AfterListed(options);
  EXPECT_TRUE(options.assembledOnly);
  EXPECT_TRUE(options.allCodeBytes);
  EXPECT_FALSE(options.macroExpansions);
  EXPECT_TRUE(options.macroDefinitions);
  EXPECT_TRUE(options.pages);
  EXPECT_FALSE(options.repeatExpansions);
  EXPECT_TRUE(options.crossReference);
  // An operand not known where it stands gives -1.
  EXPECT_EQ(options.columns, -1);
}

}  // namespace
