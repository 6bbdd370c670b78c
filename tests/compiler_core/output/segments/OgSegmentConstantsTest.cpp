// Segment types and their object-record codes, both directions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "tests/support/ConsoleStop.h"

namespace {

// Segment types are mapped to record codes and back, and to their assembler names. The 17 types
// and 17 codes pair up one to one, but each direction treats foreign input differently: an unknown
// type gives -1, an unknown code gives the untyped segment, and a name request for an unknown type
// stops the program.
TEST(OgSegmentConstants, TypesToCodes) {
  // Indexed by type, holding the code: type 2 has code 7.
  const std::int32_t expected[] = {0, 1, 7, 2, 16, 13, 12, 14, 10, 8, 15, 11, 9, 3, 4, 5, 6};
  for (std::uint32_t type = 0; type < 17; ++type) EXPECT_EQ(SegmentTypeToCode(type), expected[type]) << type;
  EXPECT_EQ(SegmentTypeToCode(17), -1);
  EXPECT_EQ(SegmentTypeToCode(0xFFFFFFFF), -1);
}

TEST(OgSegmentConstants, CodesToTypes) {
  EXPECT_EQ(CodeToSegmentType(7), OgSegmentConstants::Const);
  EXPECT_EQ(CodeToSegmentType(16), OgSegmentConstants::NearCode);
  EXPECT_EQ(CodeToSegmentType(17), OgSegmentConstants::Untyped);
  EXPECT_EQ(CodeToSegmentType(255), OgSegmentConstants::Untyped);
  // 263 is 256 + 7, so it reads as code 7.
  EXPECT_EQ(CodeToSegmentType(263), OgSegmentConstants::Const) << "only the low 8 bits count";
  EXPECT_EQ(CodeToSegmentType(-249), OgSegmentConstants::Const) << "-249 is 0x...07 in its low byte";
  for (std::uint32_t type = 0; type < 17; ++type) EXPECT_EQ(CodeToSegmentType(SegmentTypeToCode(type)), static_cast<std::int32_t>(type));
}

TEST(OgSegmentConstants, AsmNames) {
  EXPECT_STREQ(OgSegmentConstants::AsmName(OgSegmentConstants::Untyped), "UNTYPED");
  EXPECT_STREQ(OgSegmentConstants::AsmName(OgSegmentConstants::NearConst), "NEARCONST");
  EXPECT_STREQ(OgSegmentConstants::AsmName(OgSegmentConstants::Register), "REGISTER");
  std::ostringstream out;
  OgSegmentConstants::PrintAsmName(out, OgSegmentConstants::XData);
  EXPECT_EQ(out.str(), "XDATA");
  // One past the last type and one below the first.
  for (int type : {17, -1})
    EXPECT_THAT(StopReport([type] { OgSegmentConstants::AsmName(type); }),
                testing::HasSubstr(InternalErrorReport("OgSegmentConstants::AsmName - Unknown segment type: " +
                                                       std::to_string(type))));
}

}  // namespace
