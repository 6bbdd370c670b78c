// An item's output stream in KOBIN mode: fractional and floating constants, fills, offsets.
#include "compiler_core/assembler/AoKobin.h"
#include "compiler_core/assembler/AoStream.h"
#include "compiler_core/util/scalar/SsFloatType.h"
#include "tests/compiler_core/assembler/AsTestSupport.h"
#include "tests/support/ConsoleStop.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Messages = std::vector<std::string>;

class AoStreamTest : public AssemblerFixture {
protected:
  AoStreamTest() { AoSetCurrentOutput(&writer); }
  ~AoStreamTest() override { AoSetCurrentOutput(nullptr); }

  // The same text can give either kind of constant. The attribute 1 marks the value as fractional,
  // and DataPlain then scales it instead of writing its floating pattern.
  static AeExpression Floating(const char* text, bool fractional) {
    AeExpression value(SsValue::FromText(AeFloatType(), text), DiSourceRange());
    if (fractional) value.SetFloatAttribute(1);
    return value;
  }
  // No ELF data is attached to the stream, so the item goes through the KOBIN writer into the
  // stream's own buffer.
  Bytes Written(int32_t bits, AeExpression value) {
    AoStream stream;
    stream.DataPlain(bits, value);
    return stream.Buffer().Bytes();
  }

  AoKobin writer{false};
};

TEST_F(AoStreamTest, FractionalConstantsAreScaledAndSaturate) {
  // Scaling is by 2 to the power 15 here: 0.5 * 32768 = 0x4000.
  EXPECT_EQ(Written(16, Floating("0.5", true)), (Bytes{55, 0x40, 0x00}));
  EXPECT_EQ(Written(16, Floating("-1.0", true)), (Bytes{55, 0x80, 0x00}));
  // -1.0 is exactly representable as 0x8000 and must not be reported. Checking here keeps it apart
  // from the saturating cases below.
  EXPECT_EQ(recorder.Take(), Messages{});
  // 1.0 would scale to 0x8000, which is the pattern of -1.0, so it is held at the largest value,
  // 0x7FFF.
  EXPECT_EQ(Written(16, Floating("1.0", true)), (Bytes{55, 0x7F, 0xFF}));
  EXPECT_EQ(Written(16, Floating("-1.5", true)), (Bytes{55, 0x80, 0x00}));
  EXPECT_EQ(recorder.Take(), (Messages{"As073 Fractional constant saturated (constant >= 1.0)",
                                       "As073 Fractional constant saturated (constant < -1.0)"}));
  EXPECT_EQ(StopReport([&] { Written(64, Floating("0.5", true)); }),
            "Internal error: [AoStream::Data]: 64-bit fractional not implemented Fatal error detected, aborting.");
}

TEST_F(AoStreamTest, FloatingConstantsAreTheirIeeePatterns) {
  EXPECT_EQ(Written(32, Floating("1.0", false)), (Bytes{56, 0x3F, 0x80, 0x00, 0x00}));
  // The 64-bit pattern is split like an integer, upper half first.
  EXPECT_EQ(Written(64, Floating("-2.0", false)), (Bytes{56, 0xC0, 0x00, 0x00, 0x00, 56, 0, 0, 0, 0}));
}

TEST_F(AoStreamTest, FillsRepeatTheValueAndOffsetsGrow) {
  AoStream stream;
  AeExpression none = Int(0), three = Int(3), value = Int(7);
  // A count of zero is valid and leaves both offset and buffer unchanged.
  stream.FillData(8, none, value);
  EXPECT_EQ(stream.Offset(), 0);
  EXPECT_TRUE(stream.Buffer().Empty());
  stream.FillData(8, three, value);
  EXPECT_EQ(stream.Offset(), 3);
  EXPECT_EQ(stream.Size(), 3);
  // The offset counts target bytes, three here, while the buffer holds six because each value
  // carries its own tag.
  EXPECT_EQ(stream.Buffer().Bytes(), (Bytes{54, 7, 54, 7, 54, 7}));
  std::string text;
  stream.CodeText(3, DiSourceRange(), text);
  EXPECT_EQ(text, "070707");
  stream.Reset();
  EXPECT_EQ(stream.Offset(), 0);

  // The symbol n has no value in this test, so the number of repetitions cannot be known.
  AeExpression unknown = Sym("n");
  EXPECT_EQ(StopReport([&] { stream.FillData(8, unknown, value); }),
            "Internal error: [AoStream::FillData]: Count expression must be solved and absolute Fatal error "
            "detected, aborting.");
  AeExpression addend = Int(1);
  // An explicit relocation type needs ELF data attached to the stream, and this stream has none.
  EXPECT_EQ(StopReport([&] { stream.DataWithAddend(8, value, 0, addend, 1, 1); }),
            InternalErrorReport("ELF mode expected") + " Fatal error detected, aborting.");
}

}  // namespace
