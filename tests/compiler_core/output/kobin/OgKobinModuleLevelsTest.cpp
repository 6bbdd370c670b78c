// One module written at every KOBIN level: the header, a segment with code, a public label,
// an external and the end, the same at each level but for the encoding. The setup refuses KOBIN
// below level 2, so these modules are what the independent reader sees of levels 0 and 1: where
// KOBIN_MODULE_DIR names a folder, each module goes there as level<N>.kob
// (tests/e2e/kobin/unit-modules.test reads them).
#include "compiler_core/output/generator/OgAsmLabel.h"
#include "compiler_core/output/generator/TextDataItem.h"
#include "tests/compiler_core/output/kobin/KobinWriterTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

class KobinModuleAtEveryLevel : public testing::TestWithParam<int32_t>, protected KobinWriterTables {
protected:
  OgNormalSegmentPart code{"CODE", 1, 1, 0, 2, 0};
};

TEST_P(KobinModuleAtEveryLevel, EndsWithTheEndRecordAndTheClosingByte) {
  const int32_t level = GetParam();
  tables.settings.SetKobinVersion(level);
  OgAsmLabelConcrete& main = *tables.labels.PublicLabel("main", false);
  OgAsmLabelConcrete& putchar = *tables.labels.ExternLabel("putchar", false);
  // Two code bytes as the assembler gives them: each a constant-byte content.
  TextDataItem line("\tcode", false);
  const uint8_t contents[] = {0x36, 0x9D, 0x36, 0x81};
  line.AttachBytes(sizeof contents, contents, "");
  std::unique_ptr<OgKobinModule> writer = Writer();
  writer->BeginModule("m", true);
  writer->DeclareExternal(putchar, 0, {}, false);
  writer->DeclarePublic(main, std::nullopt, &code, 1, {}, true, false, 0);
  ASSERT_TRUE(writer->BeginRelocSegment(code, 1, 2, 0, false));
  writer->Bytes(line, 2);
  writer->EndModule(true, false, nullptr, 0);
  const std::string written = stream.str();
  ASSERT_GT(written.size(), 4u);
  EXPECT_EQ(uint8_t(written[written.size() - 4]), 0x3F);
  EXPECT_EQ(uint8_t(written.back()), 0xFF);
  if (const char* folder = std::getenv("KOBIN_MODULE_DIR"))
    std::ofstream(std::string(folder) + "/level" + std::to_string(level) + ".kob", std::ios::binary) << written;
}

INSTANTIATE_TEST_SUITE_P(Levels, KobinModuleAtEveryLevel, testing::Values(0, 1, 2, 3));

}  // namespace
