// Segment kinds as the output generator receives them and which of them hold writable data;
// a kind outside the table ends the run.
#include "compiler_core/codegen/base/BeSegment.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

TEST(BeSegment, KindsReachTheOutputGeneratorAndTellWritability) {
  struct Case {
    int32_t kind;
    int32_t outputKind;
    bool writable;
  } cases[] =
      {
          {0, 0, false},   {1, 1, false},   {2, 2, false},  {3, 3, true},   {4, 4, false},
          {5, 5, false},   {6, 6, true},    {7, 7, false},  {8, 8, false},  {9, 9, true},
          {10, 10, false}, {11, 11, false}, {12, 12, true}, {13, 13, true}, {14, 14, true},
          {15, 15, true},  {16, 16, true},  {17, 1, true},  // writable code reaches the output generator as kind 1
      };
  for (const Case& c : cases) {
    BeSegment segment("S", 2, c.kind, 2, 1);
    EXPECT_EQ(segment.OutputKind(), c.outputKind) << c.kind;
    EXPECT_EQ(segment.IsWritable(), c.writable) << c.kind;
  }
}

TEST(BeSegment, AnUnknownKindEndsTheRun) {
  BeSegment segment("S", 1, 18, 2, 0);
  EXPECT_EQ(
      StopReport([&] { segment.IsWritable(); }),
      InternalErrorReport("BeSegment::IsWritable - Unknown segment kind: 18") + " Fatal error detected, aborting.");
}

}  // namespace
