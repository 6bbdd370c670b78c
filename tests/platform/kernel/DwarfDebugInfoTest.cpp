// The kernel's readers of call frames and debug information, on an SDCC-built program with
// three nested calls: the rows that say where each frame's caller is, the functions with
// their parameters and locals, the types of a struct with an array member; then the same
// sections damaged at random, which are read or refused with a reason, never crash.
#include "platform/kernel/DwarfFrames.h"
#include "platform/kernel/DwarfInfo.h"
#include "platform/kernel/ElfSymbols.h"

#include <gmock/gmock.h>

#include <random>

using namespace platform::kernel;

namespace {

ElfImage DebugProgram() {
  std::string error;
  std::optional<ElfImage> image = ReadElfFile(TEST_FRAMES_ELF, error);
  EXPECT_TRUE(image) << error;
  return image.value_or(ElfImage{});
}

TEST(DwarfDebugInfoTest, FramesTypesAndFunctionsOfAProgram) {
  const ElfImage image = DebugProgram();
  std::string error;
  const std::optional<CallFrameTable> frames = ReadDwarfFrames(image.debugSections.at(".debug_frame"), true, 4, error);
  ASSERT_TRUE(frames) << error;
  EXPECT_EQ(frames->ReturnColumn(), 9u);
  // outer: the CFA moves by the two bytes it pushes; its set_loc to its own start is taken.
  const struct {
    uint64_t pc;
    int64_t cfaOffset;
  } rows[] = {{0x8042, 2}, {0x8043, 2}, {0x8044, 4}, {0x8052, 4}, {0x8053, 2}};
  for (const auto& row : rows) {
    const std::optional<FrameRow> found = frames->RowAt(row.pc, error);
    ASSERT_TRUE(found) << std::hex << row.pc << ": " << error;
    EXPECT_EQ(found->cfaRegister, 8u);
    EXPECT_EQ(found->cfaOffset, row.cfaOffset) << std::hex << row.pc;
    ASSERT_TRUE(found->rules.count(9));
    EXPECT_EQ(found->rules.at(9).offset, -1);
  }
  EXPECT_FALSE(frames->RowAt(0x8000, error));

  std::optional<DebugInfo> info = ReadDwarfInfo(image.debugSections, true, error);
  ASSERT_TRUE(info) << error;
  const DwarfFunction* middle = info->FunctionAt(0x8040);
  ASSERT_NE(middle, nullptr);
  EXPECT_EQ(middle->name, "middle");
  ASSERT_EQ(middle->variables.size(), 2u);
  EXPECT_EQ(info->TypeName(middle->variables[0].type), "unsigned char");
  EXPECT_TRUE(middle->frameBase.isList);
  const DwarfVariable* s = info->Global("s");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(info->TypeName(s->type), "struct pair");
  EXPECT_EQ(info->SizeOf(s->type), 7u);
  const DwarfType* pair = info->Type(info->Strip(s->type));
  ASSERT_EQ(pair->members.size(), 2u);
  EXPECT_EQ(pair->members[1].offset, 1u);
  EXPECT_EQ(info->TypeName(pair->members[1].type), "int [3]");
  EXPECT_EQ(info->TypeName(info->Global("p")->type), "int *");
  EXPECT_EQ(info->ParseTypeName("struct pair"), info->Strip(s->type));
}

TEST(DwarfDebugInfoTest, RandomlyDamagedSectionsNeverCrashTheReaders) {
  const ElfImage image = DebugProgram();
  std::mt19937 random(11);
  for (const char* name : {".debug_frame", ".debug_info", ".debug_abbrev", ".debug_loc"}) {
    for (int round = 0; round < 2000; ++round) {
      std::map<std::string, std::vector<uint8_t>> sections = image.debugSections;
      std::vector<uint8_t>& damaged = sections.at(name);
      for (int flips = 1 + static_cast<int>(random() % 6); flips > 0; --flips) {
        uint8_t& byte = damaged[random() % damaged.size()];
        byte = static_cast<uint8_t>(random() % 3 == 0 ? 0xFF : random() % 2 ? byte | 0x80 : random());
      }
      if (round % 4 == 0) damaged.resize(random() % damaged.size());
      std::string error;
      if (std::optional<CallFrameTable> frames = ReadDwarfFrames(sections.at(".debug_frame"), true, 4, error)) {
        for (uint64_t pc = 0x8000; pc < 0x8070; ++pc) frames->RowAt(pc, error);
      } else {
        EXPECT_FALSE(error.empty()) << name << " " << round;
      }
      error.clear();
      if (std::optional<DebugInfo> info = ReadDwarfInfo(sections, true, error)) {
        for (std::size_t t = 0; t < info->Types().size(); ++t) {
          info->TypeName(static_cast<int32_t>(t));
          info->SizeOf(static_cast<int32_t>(t));
        }
      } else {
        EXPECT_FALSE(error.empty()) << name << " " << round;
      }
    }
  }
}

}  // namespace
