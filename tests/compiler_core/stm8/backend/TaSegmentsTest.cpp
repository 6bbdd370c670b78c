// The STM8 segment names and kinds, the registry that makes each segment once, and the
// segments data generation places variables in by the memory of their types.
#include "compiler_core/codegen/base/BeSegment.h"
#include "compiler_core/stm8/backend/TBeVariablesTargetDependent.h"
#include "compiler_core/stm8/backend/TaSegments.h"
#include "tests/compiler_core/parser/tqf_specific/objects/ObjectsFixture.h"
#include "compiler_core/parser/tqf_specific/objects/PaSymbolTQF.h"
#include "tests/support/ConsoleStop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(TaSegments, NamesAndKindsByMemoryAndType) {
  struct Case {
    uint16_t memory;
    int32_t type;
    const char* name;
    int32_t kind;
  } cases[] = {
      {4, TaSegments::kZeroInitialized, ".tiny.bss", 3}, {4, TaSegments::kConstant, ".tiny.rodata", 2},
      {5, TaSegments::kInitialized, ".near.data", 3},    {8, TaSegments::kNoInit, ".eeprom.noinit", 3},
      {6, TaSegments::kAbsoluteNoInit, ".far.noinit", 3}, {2, TaSegments::kCode, ".far_func.text", 1},
      {1, TaSegments::kRamCode, ".near_func.textrw", 17}, {7, TaSegments::kSpecial, ".huge.rodata", 2},
      {3, TaSegments::kCode, ".huge_func.text", 1},
  };
  for (const Case& c : cases) {
    const BeSegment& segment = TaSegments::Get(c.memory, c.type, 0);
    EXPECT_EQ(segment.Name(), c.name);
    EXPECT_EQ(segment.Kind(), c.kind) << c.name;
    EXPECT_EQ(segment.Alignment(), 1) << c.name;
    EXPECT_EQ(segment.PartType(), 2) << c.name;
    EXPECT_EQ(TaSegments::IsRamCode(segment), c.kind == 17) << c.name;
  }
}

TEST(TaSegments, OneSegmentPerNameAndFlag) {
  const BeSegment& data = TaSegments::Get(5, TaSegments::kInitialized, 0);
  EXPECT_EQ(&TaSegments::Get(5, TaSegments::kInitialized, 0), &data);
  const BeSegment& flagged = TaSegments::Get(5, TaSegments::kInitialized, 1);
  EXPECT_NE(&flagged, &data);
  EXPECT_EQ(flagged.Name(), ".near.data");
  EXPECT_EQ(flagged.Flag(), 1);
  EXPECT_EQ(&TaSegments::Get(5, TaSegments::kInitialized, 1), &flagged);
}

TEST(TaSegments, TheStackAndTheInitialiserTable) {
  const BeSegment& stack = TaSegments::Get(TaSegments::kStack, 0);
  EXPECT_EQ(stack.Name(), "CSTACK");
  EXPECT_EQ(stack.Kind(), 2);
  EXPECT_FALSE(stack.IsWritable());
  const BeSegment& table = TaSegments::Get(TaSegments::kDynamicInitializers, 1);
  EXPECT_EQ(table.Name(), ".difunct");
  EXPECT_EQ(table.Flag(), 1);
}

TEST(TaSegments, AnythingElseIsAnInternalError) {
  EXPECT_THAT(StopReport([] { TaSegments::GetBaseName(9); }),
              testing::HasSubstr("[TaSegments::GetBaseName]: Unhandled memory attribute: 9"));
  EXPECT_THAT(StopReport([] { TaSegments::GetBaseName(0); }), testing::HasSubstr("Unhandled memory attribute: 0"));
  for (int32_t type : {2, 10, -1})
    EXPECT_THAT(StopReport([&] { TaSegments::Get(5, type, 0); }),
                testing::HasSubstr("[TaSegments::GetSuffix]: Unhandled segment type : " + std::to_string(type)));
  EXPECT_THAT(StopReport([] { TaSegments::Get(2, 0); }),
              testing::HasSubstr("[TaSegments::Get]: Unhandled segment id : 2"));
}

class DataSegments : public ObjectsFixture {
protected:
  PaVariableSymbol& Variable(uint8_t memory) {
    variable_entry* record = alloc_variable(1);
    record->type = integer(ik_int)->WithMemoryAttribute(memory)->FrontEndType();
    return *VariableSymbolFor(record);
  }
  TBeVariablesTargetDependent target;
};

TEST_F(DataSegments, EachKindOfDataInTheSegmentOfItsMemory) {
  EXPECT_EQ(target.ZeroedSegment(Variable(4))->Name(), ".tiny.bss");
  EXPECT_EQ(target.InitializedSegment(Variable(5))->Name(), ".near.data");
  EXPECT_EQ(target.UninitializedSegment(Variable(8))->Name(), ".eeprom.noinit");
  EXPECT_EQ(target.ConstantSegment(Variable(4))->Name(), ".tiny.rodata");
  EXPECT_EQ(target.AbsoluteUninitializedSegment(Variable(6))->Name(), ".far.noinit");
  // A located constant takes the constant segment of its memory.
  PaVariableSymbol& located = Variable(5);
  located.SetAbsoluteAddress(true, 0x4000);
  EXPECT_EQ(target.AbsoluteConstantSegment(located)->Name(), ".near.rodata");
  EXPECT_STREQ(target.ThreeByteDirective(), "DC24");
}

}  // namespace
