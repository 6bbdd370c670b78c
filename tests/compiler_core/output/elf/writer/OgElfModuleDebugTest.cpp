// The module writer's debug information of a function as the output generator drives it: the
// function-begin statement registers the function at its part, the call frame information
// recorded at its code gives the frame base, the variable-location table its parameter's
// location list; an outside reader reads them back.
#include "tests/compiler_core/output/cfi/CfiTestTable.h"
#include "tests/compiler_core/output/elf/writer/ModuleDebugFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class OgElfModuleDebugTest : public ModuleDebugFixture {};

TEST_F(OgElfModuleDebugTest, AFunctionGetsItsCodeFrameBaseAndParameterLocations) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  // int f(int p): 8 bytes of code; its frame address moves from SP + 3 to SP + 4 at 2; p is in
  // A, then in X from 4.
  routine_entry* routine = alloc_routine();
  routine->header.name = "f";
  routine->type = routine_type();
  routine->type->routine.return_type = cached_integer_type(ik_int);
  PaSymbol& function = *FunctionSymbolFor(routine);
  variable_entry* parameter = alloc_variable(2);
  parameter->header.name = "p";
  parameter->type = cached_integer_type(ik_int);
  parameter->param = alloc_param_type(parameter->type);
  PaSymbol& p = *VariableSymbolFor(parameter);
  DiFunctionBlock& block = *static_cast<DiFunctionBlock*>(
      debug.AdoptBlock(new DiFunctionBlock(nullptr, 0, &function, &debug.BlockMaps(), 0)));
  block.AddParameter(&p);
  auto* begin = new DiFuncBeginStatement(DiSourceRange());
  block.AddStatement(begin);
  begin->SetFunctionBlock(&block);

  OgNormalSegmentPart code(".text", 1, 1, 0, 2, 0);
  code.MarkWritable(false);
  code.MarkExecutable(true);
  OgAsmLabelConcrete& label = *labels.LabelForSymbol(function);
  code.BeginFunction(label, 0, {}, {}, {}, false, false, false, 0);
  code.AddText("\tcode", 8);
  labels.Define(label, &code, 0, 1);
  DiResourceTuplePool pool;
  CfiTestTable t;
  const ElfResourceNames columns = CfiTestColumns();
  history.AddLocation({&p, 0, 0}, OgVariableLocation::FromRegisters(pool.Intern({DiResourceTuple::Element(t.a)})),
                      &code, 0);
  history.AddLocation({&p, 0, 0}, OgVariableLocation::FromRegisters(pool.Intern({DiResourceTuple::Element(t.x)})),
                      &code, 4);
  OgCallFrameInfo frames(CfiTestCommon(t, columns), 8, {});
  frames.Advance(2);
  frames.CfaOffset(t.cfa, t.sp, 4);

  std::ostringstream stream;
  OgElfModule writer({settings, labels, description, runtimeModel, &history}, stream);
  writer.EndSection(code);
  writer.DeclarePublic(label, std::nullopt, &code, 0, {"", &function}, true, false, 0);
  ASSERT_TRUE(writer.BeginRelocSegment(code, 1, 2, 0, false));
  writer.Statement2(*begin, 0);
  writer.CallFrameInfo(frames, {});
  auto bytes = std::make_shared<ElfInstrData>();
  for (int i = 0; i < 8; ++i) bytes->Append8(0x9D);
  TextDataItem line("\tcode", false);
  line.AttachElfData(bytes);
  writer.Bytes(line, 8);
  writer.EndModule(true, false, nullptr, 0);

  TemporaryFolder folder("ogelfmoduledebug");
  const std::string path = folder / "m.o";
  std::ofstream(path, std::ios::binary) << stream.str();
  const std::string verified = CommandOutput("llvm-dwarfdump --verify " + path + " 2>&1");
  EXPECT_NE(verified.find("No errors."), std::string::npos) << verified;
  const std::string info = CommandOutput("llvm-dwarfdump --debug-info " + path + " 2>/dev/null");
  for (const char* text : {"DW_TAG_subprogram", "DW_AT_name\t(\"f\")", "DW_AT_frame_base", "DW_AT_low_pc\t(0x00000000)",
                           "DW_AT_high_pc\t(0x00000008)", "DW_TAG_formal_parameter", "DW_AT_name\t(\"p\")"})
    EXPECT_NE(info.find(text), std::string::npos) << text << "\n" << info;
  const std::string locations = CommandOutput("llvm-dwarfdump --debug-loc " + path + " 2>/dev/null");
  for (const char* text : {"DW_OP_breg2 +3", "DW_OP_breg2 +4", "DW_OP_reg0", "DW_OP_reg1"})
    EXPECT_NE(locations.find(text), std::string::npos) << text << "\n" << locations;
}

// The built-in assembler's modules carry no debug records: the module is written with units of
// no language, and nothing that needs a front-end symbol.
TEST_F(OgElfModuleDebugTest, AModuleWithoutDebugRecordsIsWrittenAsWell) {
  if (!HasOutsideReader()) GTEST_SKIP() << "llvm-dwarfdump is not installed";
  description.debug = nullptr;
  OgNormalSegmentPart data(".data", 1, 3, 0, 2, 0);
  data.MarkWritable(true);
  data.MarkExecutable(false);
  data.AddText("\tdata", 2);
  OgAsmLabelConcrete& label = *labels.PublicLabel("table", false);
  labels.Define(label, &data, 0, 1);
  std::ostringstream stream;
  OgElfModule writer({settings, labels, description, runtimeModel, &history}, stream);
  writer.EndSection(data);
  writer.DeclarePublic(label, std::nullopt, &data, 0, {}, true, false, 9);
  ASSERT_TRUE(writer.BeginRelocSegment(data, 1, 2, 0, false));
  auto bytes = std::make_shared<ElfInstrData>();
  bytes->Append16(0x1234);
  TextDataItem line("\tdata", false);
  line.AttachElfData(bytes);
  writer.Bytes(line, 2);
  writer.EndModule(true, false, nullptr, 0);

  TemporaryFolder folder("ogelfnodebugrecords");
  const std::string path = folder / "m.o";
  std::ofstream(path, std::ios::binary) << stream.str();
  const std::string verified = CommandOutput("llvm-dwarfdump --verify " + path + " 2>&1");
  EXPECT_NE(verified.find("No errors."), std::string::npos) << verified;
  EXPECT_EQ(CommandOutput("llvm-dwarfdump --debug-info " + path + " 2>/dev/null").find("DW_TAG_variable"),
            std::string::npos);
}

}  // namespace
