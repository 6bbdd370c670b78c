// The object-code pass writing items into the output part of their segment: where the item is
// placed, the debug statement of a line that makes code, suppression, items that make no code,
// mode changes and segments without an output part.
#include "compiler_core/assembler/AcAssembler.h"
#include "compiler_core/assembler/AcInstruction.h"
#include "compiler_core/assembler/AcModuleOutput.h"
#include "compiler_core/assembler/AcSegmentOutput.h"
#include "compiler_core/assembler/AdDirectives.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"

namespace {

using Lines = std::vector<std::string>;

// Segment 1 has an output part; others have none.
class PartSegments : public TableSegments {
public:
  AcSegmentOutput* OutputOf(int32_t segment) override { return segment == 1 ? &part : nullptr; }
  PartSegments() { part.offset = 0x20; }
  RecordingPart part;
};

class ThreeBytes : public AcInstruction {
public:
  using AcInstruction::AcInstruction;
  int32_t CodeSize() override { return 3; }
};

class NoModuleWriter : public AcModuleWriter {
public:
  void BeginModule(AcOutputFilter&) override {}
  void ModuleRecord(const AcModule&) override {}
  void ModuleKind(bool) override {}
  void EntryPoint(const SymbolRecord*, int64_t) override {}
  void EndModule(bool, bool) override {}
};

class NoFilter : public AcOutputFilter {
public:
  void ModuleFlag(int32_t) override {}
  void PlainModule() override {}
  void NumberedModule(int32_t) override {}
};

DiSourceRange LineRange(uint32_t line) {
  return DiSourceRange(DiSourcePosition(line, 9, nullptr), DiSourcePosition(line, 12, nullptr));
}

// In the compiler (a built-in core) the part's offset places the item; a standalone run keeps
// the address its layout gave.
class AcInstructionProcessTest : public testing::TestWithParam<bool> {
protected:
  AcInstructionProcessTest() {
    RegisterAsMessages();
    if (GetParam())
      AcCore::CreateStandalone(output, settings, &symbols, segments);
    else
      AcCore::CreateBuiltin(output, settings, &symbols, segments);
    AcCore::Instance().SetCurrentSegment(1);
  }
  ~AcInstructionProcessTest() override { AcCore::Destroy(); }

  void Process(AcInstruction& item) { item.Process(pass, writer, filter); }

  FakeObjectOutput output{false};
  AsSettingsConcrete settings;
  PartSegments segments;
  AcSymbolTable symbols;
  AcProcessAssembler pass;
  NoModuleWriter writer;
  NoFilter filter;
};

TEST_P(AcInstructionProcessTest, ACodeItemIsPlacedWithAStatementForItsLine) {
  ThreeBytes item(LineRange(4));
  item.SetListText("        LDW     X, (300,X)\n; more");
  item.SetAddress(0x8000);
  Process(item);
  EXPECT_EQ(segments.part.log, (Lines{"statement 15 4:1-4:26", "emit 3"}));
  EXPECT_EQ(item.Address(), GetParam() ? 0x8000 : 0x20);
}

TEST_P(AcInstructionProcessTest, SuppressionLeavesOutTheStatement) {
  ThreeBytes item(LineRange(2));
  pass.AdjustSuppression(1);
  Process(item);
  EXPECT_EQ(segments.part.log, (Lines{"emit 3"}));
}

TEST_P(AcInstructionProcessTest, ItemsWithoutCodeAndModesWriteNoStatement) {
  AdPlc place(LineRange(1));
  Process(place);
  AdMode data(9, LineRange(2));
  Process(data);
  EXPECT_EQ(segments.part.log, (Lines{"emit 0", "mode 9"}));
}

TEST_P(AcInstructionProcessTest, ASegmentWithoutOutputPartTakesNothing) {
  AcCore::Instance().SetCurrentSegment(2);
  ThreeBytes item(LineRange(1));
  AdMode code(1, LineRange(2));
  Process(item);
  Process(code);
  EXPECT_EQ(segments.part.log, Lines{});
}

INSTANTIATE_TEST_SUITE_P(BuiltinAndStandalone, AcInstructionProcessTest, testing::Values(false, true));

}  // namespace
