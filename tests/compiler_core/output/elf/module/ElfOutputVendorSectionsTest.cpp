// The vendor sections: symbol attributes, fragment information and stack usage, byte for
// byte with their link-only relocations.
#include "tests/compiler_core/output/elf/module/ElfOutputFixture.h"

#include "tests/support/ConsoleStop.h"

namespace {

using Reloc = ElfOutputFixture::Reloc;

class ElfOutputVendorSectionsTest : public ElfOutputFixture {
protected:
  void Module() {
    Declare(1, ".text", 16);
    Out().DeclareExternal("ext", 0, 1, false);
    Out().BeginSegmentPart(1);
    Define("f", f, true, 1);
    Define("g", g, true, 1);
  }
  std::string Contents(const ElfFileView& view, const std::string& name) {
    const ElfFileView::SectionHeader* section = view.Find(name);
    return section ? view.Contents(*section) : "<none>";
  }

  const KbLabel f{KbLabel::kLocal, 1, 0};
  const KbLabel g{KbLabel::kLocal, 1, 8};
  const KbLabel ext{KbLabel::kExternal, 0, 0};
};

TEST_F(ElfOutputVendorSectionsTest, SymbolAttributes) {
  Module();
  EXPECT_EQ(Contents(Write(), ".zrn.symattr"), "<none>");

  output.reset();
  Declare(1, ".text", 16);
  Out().BeginSegmentPart(1);
  ElfOutput::LabelDefinition definition;
  definition.name = "attributed";
  definition.label = KbLabel(KbLabel::kLocal, 1, 2);
  definition.attributeLow = 5;
  Out().DefineLabel(definition);
  definition.name = "high";
  definition.attributeLow = 0;
  definition.attributeHigh = 1;
  Out().DefineLabel(definition);
  const ElfFileView view = Write();
  EXPECT_EQ(Contents(view, ".zrn.symattr"), std::string("\x01\x05\x80\x80\x80\x80\x10", 7));
  EXPECT_EQ(Relocations(view, ".rel.zrn.symattr"), (std::vector<Reloc>{{1, "attributed", kLinkOnly}, {2, "high", kLinkOnly}}));
}

TEST_F(ElfOutputVendorSectionsTest, FragmentInformationOfSectionsWithSeveralParts) {
  Declare(1, ".text", 3);
  Declare(2, ".text", 4, 4);
  Declare(3, ".data", 4);
  Out().BeginSegmentPart(1);
  Out().BeginSegmentPart(2);
  Out().BeginSegmentPart(3);
  const ElfFileView view = Write();
  EXPECT_EQ(Contents(view, ".zrn.fraginfo"), std::string("\0\1\1\4", 4));
  EXPECT_EQ(Relocations(view, ".rel.zrn.fraginfo"), (std::vector<Reloc>{{2, ".text6", kLinkOnly}, {3, ".text_2", kLinkOnly}}));

  output.reset();
  Declare(1, ".text", 3);
  Declare(3, ".data", 4);
  EXPECT_EQ(Contents(Write(), ".zrn.fraginfo"), "<none>");
}

TEST_F(ElfOutputVendorSectionsTest, StackUsageWithoutAndWithCalls) {
  settings.stackUsage = true;
  Module();
  Out().SetFunctionStackUsage(f, 0, 0);
  ElfOutput::CallRecord call;
  call.callee = ext;
  Out().AddCallStackUsage(g, call, 4, 0);
  Out().AddCallStackUsage(g, call, 2, 0);
  const ElfFileView view = Write();
  // f: own usage only (n = 1, value 0, byte 1); g: one call entry and no own usage. The
  // part's start is f, the first symbol defined there.
  EXPECT_EQ(Contents(view, ".zrn.stackusage"), std::string("\3\1\1\0\1" "\3\1\1\4\2\0", 11));
  EXPECT_EQ(Relocations(view, ".rel.zrn.stackusage"),
            (std::vector<Reloc>{{0, "f", kLinkOnly}, {1, "f", kLinkOnly}, {5, "f", kLinkOnly},
                                {6, "g", kLinkOnly}, {10, "ext", kLinkOnly}}));
}

TEST_F(ElfOutputVendorSectionsTest, StackUsageExtendedFormTextsAndCallKinds) {
  settings.stackUsage = true;
  Module();
  Out().SetFunctionStackUsage(f, 6, 1);
  Out().SetFunctionStackUsage(f, 5, 0);  // values only grow
  char text[] = "ab";
  Out().SetStackUsageText(f, text);
  text[0] = 'x';  // the output keeps its own copy
  ElfOutput::CallRecord indexed;
  indexed.index = 3;
  indexed.list2 = {{7, 8}};
  Out().AddCallStackUsage(f, indexed, 1, 2);  // raises value 2: the extended form
  ElfOutput::CallRecord sameButFlagged = indexed;
  sameButFlagged.flag = true;
  sameButFlagged.list2.clear();
  Out().AddCallStackUsage(f, sameButFlagged, 9, 1);  // the same entry: the flag and list 2 do not count
  ElfOutput::CallRecord flagged;
  flagged.flag = true;
  flagged.list1 = {{12, g}};
  Out().AddCallStackUsage(f, flagged, 0, 0);
  ElfOutput::CallRecord unknown;
  Out().AddCallStackUsage(f, unknown, 0, 0);
  const ElfFileView view = Write();
  // Call entries in record order: index 3 first (an index of -1 compares as unsigned), then
  // the two without index, the one without list 1 first.
  const std::string expected = std::string("\4\2ab\0", 5) +        // text form, extended, the text
                               "\4" "\6\1\1" +                    // n = 3 calls + own; own 6, 1, byte 1
                               std::string("\11\2\4\3\1\7\10", 7) +  // maxima 9, 2; index 3; list 2: 7, 8
                               std::string("\0\0\3\0", 4) +        // unknown callee, no list entries
                               std::string("\0\0\5\1\14\0", 6);  // flagged; list 1: 12, [ref g], 0
  EXPECT_EQ(Contents(view, ".zrn.stackusage"), expected);
  EXPECT_EQ(Relocations(view, ".rel.zrn.stackusage"),
            (std::vector<Reloc>{{0, "f", kLinkOnly}, {1, "f", kLinkOnly}, {25, "g", kLinkOnly}}));
}

TEST_F(ElfOutputVendorSectionsTest, StackUsageSectionOnlyWhenSwitchedOn) {
  Module();
  Out().SetFunctionStackUsage(f, 1, 0);
  EXPECT_EQ(Contents(Write(), ".zrn.stackusage"), "<none>");

  output.reset();
  settings.stackUsage = true;
  Module();
  const ElfFileView view = Write();
  ASSERT_NE(view.Find(".zrn.stackusage"), nullptr);
  EXPECT_EQ(view.Find(".zrn.stackusage")->size, 0u);
}

TEST_F(ElfOutputVendorSectionsTest, RecordsAreWrittenWhenTheNextPartBegins) {
  settings.stackUsage = true;
  Module();
  Declare(2, ".text2", 4);
  Out().SetFunctionStackUsage(f, 1, 0);
  Out().BeginSegmentPart(2);  // writes f's record against the start of segment 1
  Out().SetFunctionStackUsage(KbLabel(KbLabel::kLocal, 2, 0), 2, 0);
  Define("h", KbLabel(KbLabel::kLocal, 2, 0), true);
  const ElfFileView view = Write();
  EXPECT_EQ(Contents(view, ".zrn.stackusage"), std::string("\3\1\1\1\1" "\3\1\1\2\1", 10));
  const std::vector<Reloc> relocs = Relocations(view, ".rel.zrn.stackusage");
  ASSERT_EQ(relocs.size(), 4u);
  EXPECT_EQ(relocs[0].symbol, "f");
  EXPECT_EQ(relocs[2].symbol, "h");  // the start of segment 2: h is the first symbol there
  EXPECT_EQ(relocs[3].symbol, "h");
}

TEST_F(ElfOutputVendorSectionsTest, StackUsageOfAnUnknownFunctionStops) {
  settings.stackUsage = true;
  Module();
  Out().SetFunctionStackUsage(KbLabel(KbLabel::kLocal, 1, 3), 1, 0);
  std::ostringstream stream;
  EXPECT_EQ(StopReport([&] { Out().WriteModule(stream); }),
            InternalErrorReport("ElfOutput: Stack usage label missing!") + " Fatal error detected, aborting.");
}

}  // namespace
