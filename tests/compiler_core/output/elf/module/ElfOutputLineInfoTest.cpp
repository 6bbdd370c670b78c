// Line and call frame information per code section of the module output: which parts share
// a line table, where a table ends, minimal compilation units for tables no unit claims, the
// vendor line section's group, and the stops outside a part.
#include "compiler_core/output/dwarf/ElfOutputLineInfoHolder.h"
#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/output/cfi/OgCallFrameInfo.h"
#include "compiler_core/output/statementinfo/OgStatementInfo.h"
#include "tests/compiler_core/output/elf/module/ElfOutputFixture.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>

namespace {

using Step = OgStatementInfo::Step;
using testing::HasSubstr;

class ElfOutputLineInfo : public ElfOutputFixture {
 protected:
  ElfOutputLineInfo() {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, file.Get());
    builder.LeaveFile();
    settings.sourceLines = &sequence;
    settings.absoluteRelocationType = 9;
  }

  // A function of one statement for line index `line`.
  OgStatementInfo Function(uint32_t line) {
    OgStatementInfo info = OgStatementInfo::Create(2, 1, nullptr, false, true, 0);
    const DiSourcePosition at(line, 1, &sequence);
    info.AddStep(0, Step(Step::Statement, DiSourceRange(at, at)));
    return info;
  }
  std::vector<const ElfFileView::SectionHeader*> All(const ElfFileView& view, const std::string& name) {
    std::vector<const ElfFileView::SectionHeader*> found;
    for (const ElfFileView::SectionHeader& section : view.sections)
      if (section.name == name) found.push_back(&section);
    return found;
  }
  // The program of a line unit after its set_address operand.
  static std::string Program(const ElfFileView& view, const ElfFileView::SectionHeader& unit) {
    const std::string bytes = view.Contents(unit);
    const uint32_t headerLength = view.U32(unit.offset + 6);
    return bytes.substr(10 + headerLength + 7);
  }

  GeRcPtr<DiFile> file{new DiFile("m.c", 0, 30)};
  OgSourceLineSequence sequence;
};

TEST_F(ElfOutputLineInfo, WithoutPartRelativeAddressesTheSectionsPartsShareOneTable) {
  Declare(1, ".text", 4);
  Declare(2, ".text", 4);
  Out().LineInfoForSegment(2, nullptr);  // the second part sets it up: the table starts at the section
  EXPECT_EQ(&Out().LineInfoForSegment(1, nullptr), &Out().LineInfoForSegment(2, nullptr));
  Out().BeginSegmentPart(1);
  Out().DoStatementInfo(Function(3));
  Bytes({1, 2, 3, 4});
  Out().BeginSegmentPart(2);
  Out().DoStatementInfo(Function(7));
  Bytes({5, 6, 7, 8});
  const ElfFileView view = Write();
  ASSERT_EQ(All(view, ".debug_line").size(), 1u);
  // Line 3 at 0 (special 12), line 7 at 4 (advance_line 0, special 4 + 20 + 10 = 34); to 8.
  EXPECT_EQ(Program(view, *All(view, ".debug_line")[0]), std::string("\x05\x01\x0C\x22\x02\x04\0\1\1", 9));
  EXPECT_EQ(All(view, ".debug_info").size(), 0u);  // claimed: no minimal unit
}

TEST_F(ElfOutputLineInfo, WithPartRelativeAddressesEachPartHasATableEndingAtTheNext) {
  settings.partRelativeDebugAddresses = true;
  Declare(1, ".text", 4);
  Declare(2, ".text", 6);
  Out().LineInfoForSegment(1, nullptr);
  Out().LineInfoForSegment(2, nullptr);
  Out().BeginSegmentPart(1);
  Out().DoStatementInfo(Function(3));
  Bytes({1, 2, 3});  // three of the part's four bytes: the table still ends at the next base
  Out().BeginSegmentPart(2);
  Out().DoStatementInfo(Function(7));
  Bytes({5, 6, 7, 8, 9, 10});
  const ElfFileView view = Write();
  ASSERT_EQ(All(view, ".debug_line").size(), 2u);
  EXPECT_EQ(Program(view, *All(view, ".debug_line")[0]), std::string("\x05\x01\x0C\x02\x04\0\1\1", 8));
  EXPECT_EQ(Program(view, *All(view, ".debug_line")[1]), std::string("\x05\x01\x03\x02\x0E\x02\x06\0\1\1", 10));
}

TEST_F(ElfOutputLineInfo, ATableNoUnitClaimsGetsAMinimalUnitCoveringIt) {
  Declare(1, ".text", 4);
  Out().SetUpLineInfo(1, nullptr);
  Out().BeginSegmentPart(1);
  Out().DoStatementInfo(Function(3));
  Bytes({1, 2, 3, 4});
  const ElfFileView view = Write();
  ASSERT_EQ(All(view, ".debug_info").size(), 1u);
  const std::string info = view.Contents(*All(view, ".debug_info")[0]);
  // Code 1, name, producer, no language, low_pc 0, high_pc 4, stmt_list.
  EXPECT_EQ(info.substr(11), std::string("\1m.c\0tool V1\0" "\0\0\0\0" "\0\0\0\4" "\0\0\0\0" "\0", 26));
  EXPECT_THAT(Relocations(view, ".rel.debug_info"),
              testing::ElementsAre(Reloc{6, ".debug_abbrev10", 9}, Reloc{24, ".text6", 9}, Reloc{28, ".text6", 9},
                                   Reloc{32, ".debug_line7", 9}));
}

TEST_F(ElfOutputLineInfo, VendorLineInformationJoinsTheCodeSectionsGroup) {
  settings.vendorLineInformation = true;
  ElfOutput::PartDeclaration code = Part(1, ".text.f", 2);
  code.groupLabel = KbLabel(KbLabel::kLocal, 1, 0);
  Out().DeclareSegmentPart(code);
  Out().LineInfoForSegment(1, nullptr);
  Out().BeginSegmentPart(1);
  Bytes({1, 2});
  Define("f", KbLabel(KbLabel::kLocal, 1, 0), true, 1);
  const ElfFileView view = Write();
  const ElfFileView::SectionHeader* group = view.Find(".group");
  ASSERT_NE(group, nullptr);
  std::vector<std::string> members;
  const std::vector<uint32_t> words = view.Words(*group);
  for (size_t i = 1; i < words.size(); ++i) members.push_back(view.sections.at(words[i]).name);
  EXPECT_THAT(members, testing::IsSupersetOf({".text.f", ".zrn.debug_line", ".debug_line"}));
}

TEST_F(ElfOutputLineInfo, StatementInformationWithoutATableWritesNothing) {
  Declare(1, ".text", 4);
  Out().BeginSegmentPart(1);
  Out().DoStatementInfo(Function(3));
  Bytes({1, 2, 3, 4});
  EXPECT_TRUE(All(Write(), ".debug_line").empty());
}

TEST_F(ElfOutputLineInfo, TheModuleTableIsWrittenOnce) {
  ElfOutputLineInfoHolder& first = Out().ModuleLineInfo();
  EXPECT_EQ(&Out().ModuleLineInfo(), &first);
  EXPECT_EQ(first.FileNumber(file.Get()), 1u);
  EXPECT_EQ(All(Write(), ".debug_line").size(), 1u);
}

TEST_F(ElfOutputLineInfo, StatementAndCallFrameInformationNeedAnActivePart) {
  EXPECT_THAT(StopReport([&] { Out().DoStatementInfo(Function(3)); }),
              HasSubstr("ElfOutput::DoData - No segment part active"));
  EXPECT_THAT(StopReport([&] { Out().DoCallFrameInfo(OgCallFrameInfo()); }),
              HasSubstr("ElfOutput::DoData - No segment part active"));
}

}  // namespace
