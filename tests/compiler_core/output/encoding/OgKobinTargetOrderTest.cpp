// KOBIN fields in the target's byte order and the reader of the sized field.
#include "compiler_core/output/encoding/OgKobinEncoders.h"
#include "compiler_core/output/encoding/OgKobinTargetOrder.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

ByteVector Written(const std::function<void(ByteVector&)>& write) {
  ByteVector out;
  write(out);
  return out;
}

TEST(OgKobinTargetOrder, FieldsFollowTheByteOrder) {
  EXPECT_EQ(Written([](ByteVector& b) { OgKobinPutTarget24(1193046, false, b); }), (ByteVector{0x12, 0x34, 0x56}));
  EXPECT_EQ(Written([](ByteVector& b) { OgKobinPutTarget24(1193046, true, b); }), (ByteVector{0x56, 0x34, 0x12}));
  EXPECT_EQ(Written([](ByteVector& b) { OgKobinPutTarget16(0x1234, true, b); }), (ByteVector{0x34, 0x12}));
  EXPECT_EQ(Written([](ByteVector& b) { OgKobinPutTarget16(0x1234, false, b); }), (ByteVector{0x12, 0x34}));
  EXPECT_EQ(Written([](ByteVector& b) { OgKobinPutTarget32(0x12345678, true, b); }),
            (ByteVector{0x78, 0x56, 0x34, 0x12}));
  EXPECT_EQ(Written([](ByteVector& b) { OgKobinPutTarget32(0x12345678, false, b); }),
            (ByteVector{0x12, 0x34, 0x56, 0x78}));
}

TEST(OgKobinTargetOrder, ValuesBeyondTheFieldStopAndAppendNothing) {
  for (auto [write, text] : {std::pair<std::function<void(ByteVector&)>, const char*>{
                                 [](ByteVector& b) { OgKobinPutTarget16(65536, true, b); }, "(value 65536 > 65535)"},
                             {[](ByteVector& b) { OgKobinPutTarget24(0x1000000, false, b); },
                              "(value 16777216 > 16777215)"}}) {
    ByteVector out;
    EXPECT_EQ(StopReport([&] { write(out); }),
              InternalErrorReport(std::string("Object format limit exceeded ") + text) +
                  " Fatal error detected, aborting.");
    EXPECT_TRUE(out.Empty());
  }
}

TEST(OgKobinTargetOrder, TheSizedFieldReadsBackWithinTheBytesGiven) {
  ByteVector leb, plain;
  OgKobinPutSized(300, true, leb);
  OgKobinPutSized(300, false, plain);
  int32_t length = 0;
  EXPECT_EQ(OgKobinReadSized(leb.Data(), leb.Size(), &length, true), 300u);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(OgKobinReadSized(plain.Data(), plain.Size(), &length, false), 300u);
  EXPECT_EQ(length, 2);
  const uint8_t open[] = {0x80, 0x80};
  EXPECT_EQ(OgKobinReadSized(open, 2, &length, true), 0u);
  EXPECT_EQ(length, 2);
}

}  // namespace
