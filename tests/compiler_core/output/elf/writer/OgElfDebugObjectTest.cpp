// A whole module's debug information built from the writer's pieces (units, types, a function
// with its code range and frame base, a variable with a location list, a namespace) and
// checked by an outside reader: llvm-dwarfdump must find no error in it and read back what
// was written.
#include "compiler_core/output/dwarf/types/OgElfTypeHandler.h"
#include "compiler_core/output/elf/writer/OgElfDebugUnits.h"
#include "compiler_core/output/elf/writer/OgElfFrameBase.h"
#include "compiler_core/output/elf/writer/OgElfVariableLocations.h"

#include "compiler_core/diag/OgSourceLineSequence.h"
#include "compiler_core/output/cfi/ElfResourceNames.h"
#include "compiler_core/output/elf/module/ElfOutput.h"
#include "compiler_core/output/generator/OgSegmentPart.h"
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/compiler_core/output/dwarf/types/FrontEndTypesFixture.h"
#include "tests/compiler_core/output/elf/writer/OutsideReader.h"
#include "tests/compiler_core/output/elf/writer/TestNamespaces.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace {


struct SectionUnitOnly final : OgElfTypeHandler::UnitDistributor {
  OgElfTypeHandler::Unit& UnitForType(PaType&) override { return *unit; }
  void ClassTypedef(PaStructureType&, PaTypedefSymbol&) override {}
  OgElfTypeHandler::Unit* unit = nullptr;
};

struct NoMembers final : OgElfTypeHandler::ClassVisitor {
  void ClassBegins(PaStructureType&) override {}
  void AddClassMembers(PaStructureType&, OgElfTypeHandler::Unit&) override {}
};

class OgElfDebugObjectTest : public FrontEndTypes {
protected:
  OgElfDebugObjectTest() {
    OgSourceLineSequence::Builder builder(sequence);
    builder.EnterFile(0, 0, file.Get());
    builder.LeaveFile();
    settings.moduleName = "m.c";
    settings.comment1 = "tool V1";
    settings.machine = 186;
    settings.absoluteRelocationType = 9;
    settings.linkOnlyRelocationType = 0x7E;
    settings.sourceLines = &sequence;
  }

  GeRcPtr<DiFile> file{new DiFile("m.c", 0, 30)};
  OgSourceLineSequence sequence;
  ElfOutput::Settings settings;
  NullHelperFactory helpers;
  TestNamespaces namespaces;
  CfiTestTable t;
  ElfResourceNames columns = CfiTestColumns();
};

TEST_F(OgElfDebugObjectTest, AnOutsideReaderFindsNoErrorAndReadsTheEntriesBack) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  ElfOutput output(settings);
  OgNormalSegmentPart code(".text", 1, 1, 0, 2, 0);
  code.AddText("\tcode", 8);
  ElfOutput::PartDeclaration part;
  part.segment = code.Id();
  part.name = ".text";
  part.size = 8;
  part.alignment = 1;
  part.shared = true;
  part.alloc = part.exec = true;
  output.DeclareSegmentPart(part);
  output.BeginSegmentPart(code.Id());
  ElfInstrData bytes;
  for (int i = 0; i < 8; ++i) bytes.Append8(0x9D);
  output.DoData(bytes);

  ElfDebugInfoWriter writer(output.Object(), 9, 0x7E, 0);
  OgElfDebugUnits units(output, writer, {"m.c", "tool V1", 1, false, false}, helpers);
  OgElfDebugUnits::Unit& unit = units.SectionUnit(units.DeclarePart(code.Id(), ".text", 8, 1, ElfInstrData()), true);
  SectionUnitOnly distributor;
  distributor.unit = &unit;
  OgElfTypeHandler types(distributor);
  NoMembers visitor;

  // struct node { struct node* next; int flags : 3; char name[4]; } and const volatile int.
  type_entry* node = structure_of(tk_struct, 8, 1, {nullptr, cached_integer_type(ik_int),
                                                   array_of(cached_integer_type(ik_char), 4)});
  node->header.name = "node";
  field(node, 0)->type = pointer(node);
  field(node, 0)->header.name = "next";
  field(node, 1)->header.name = "flags";
  field(node, 1)->offset = field(node, 1)->container_offset = 2;
  make_bit_field(field(node, 1), 3, 5);
  field(node, 2)->header.name = "name";
  field(node, 2)->offset = 4;

  // void f(void) over the whole part, its frame address moving from SP + 3 to SP + 4 at 2.
  OgCallFrameInfo frames(CfiTestCommon(t, columns), 8, {});
  frames.Advance(2);
  frames.CfaOffset(t.cfa, t.sp, 4);
  const std::vector<OgElfCallFrameRow> rows{{KbLabel(KbLabel::kLocal, code.Id(), 0), frames}};
  const ElfResourceIndexTranslator registers(t.names, &columns);
  const OgElfLocationListContext lists{registers, output, 9, 3, false};
  const KbLabel start(KbLabel::kLocal, code.Id(), 0);
  // Types are registered before a function's entry opens its children.
  const auto toNode = types.EntryFor(of(pointer(node)), nullptr);
  const auto constVolatile =
      types.EntryFor(of(qualified_type(cached_integer_type(ik_int), tq_const | tq_volatile, 0)), nullptr);
  ElfDebugInfoWriter::Entry function(unit.NewEntryReference(), 0x2e, true);
  function.AddSibling();
  function.AddString(0x03, "f");
  function.AddData1(0x3f, 1);
  OgElfAddCodeRanges(function, unit, {{code.Id(), 0, 8}}, code.Id(), &start, output, 9);
  OgElfAddFrameBase(function, unit.LocationListSection(), code.Id(), {{code.Id(), 0, 8}}, rows, lists);
  unit.Insert(function, "f");
  // A local p: in A, then in X from 4.
  DiResourceTuplePool pool;
  const OgElfCodeArea places{
      {OgVariableLocation::FromRegisters(pool.Intern({DiResourceTuple::Element(t.a)})), &code, 0},
      {OgVariableLocation::FromRegisters(pool.Intern({DiResourceTuple::Element(t.x)})), &code, 4}};
  ElfDebugInfoWriter::Entry local(unit.NewEntryReference(), 0x34, false);
  local.AddString(0x03, "p");
  local.AddReference(0x49, toNode);
  OgElfAddVariableLocation(local, unit, code.Id(), {&places}, {{code.Id(), 0, 8}}, lists, 0);
  unit.Insert(local);
  ElfDebugInfoWriter::Entry qualified(unit.NewEntryReference(), 0x34, false);
  qualified.AddString(0x03, "q");
  qualified.AddReference(0x49, constVolatile);
  unit.Insert(qualified);
  unit.EndChildren();
  // A namespace holding a variable, in a unit of its own. (A reference into another unit is
  // relocated, which the reader cannot do for STM8 before linking.)
  OgElfDebugUnits::Unit& spaceUnit = units.NamespaceUnit(namespaces.Declare("hw"));
  ElfDebugInfoWriter::Entry inSpace(spaceUnit.NewEntryReference(), 0x34, false);
  inSpace.AddString(0x03, "port");
  spaceUnit.Insert(inSpace);
  types.FlushAll(&visitor);
  units.Complete();

  TemporaryFolder folder("ogelfdebug");
  const std::string path = folder / "m.o";
  {
    std::ofstream stream(path, std::ios::binary);
    output.WriteModule(stream);
  }
  const std::string verified = CommandOutput("llvm-dwarfdump --verify " + path + " 2>&1");
  EXPECT_NE(verified.find("No errors."), std::string::npos) << verified;
  const std::string info = CommandOutput("llvm-dwarfdump --debug-info " + path + " 2>/dev/null");
  for (const char* text : {"DW_TAG_structure_type", "DW_AT_name\t(\"node\")", "DW_AT_bit_size\t(3)",
                           "DW_AT_bit_offset\t(8)", "DW_AT_upper_bound\t(3)", "DW_TAG_const_type",
                           "DW_TAG_volatile_type", "DW_TAG_namespace", "DW_AT_name\t(\"hw\")",
                           "DW_AT_frame_base", "DW_AT_name\t(\"port\")"})
    EXPECT_NE(info.find(text), std::string::npos) << text << "\n" << info;
  const std::string locations = CommandOutput("llvm-dwarfdump --debug-loc " + path + " 2>/dev/null");
  for (const char* text : {"DW_OP_breg2 +3", "DW_OP_breg2 +4", "DW_OP_reg0", "DW_OP_reg1"})
    EXPECT_NE(locations.find(text), std::string::npos) << text << "\n" << locations;
}

}  // namespace
