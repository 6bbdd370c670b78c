// Peripheral access interception: which units see which bytes of a read or
// write, in which byte order, and what requests that cover only part of a
// register, unserved zones and a disabled interceptor leave alone.
#include "driver/framework/peripheral/PeripheralInterceptor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Answers a fixed value to every read and records each call as "R|W zone:address/count[=value]".
class RecordingUnit : public PeripheralInterceptClient {
public:
  RecordingUnit(std::string name, uint32_t answer) : name_(std::move(name)), answer_(answer) {}
  std::string GetName() const override { return name_; }
  void InterceptedRead(uint64_t, const DkLocation& at, uint32_t count, uint32_t& value) override {
    Record("value R", at, count, answer_);
    value = answer_;
  }
  void InterceptedWrite(uint64_t, const DkLocation& at, uint32_t count, uint32_t value) override {
    Record("value W", at, count, value);
  }
  void DebuggerRead(uint64_t, const DkLocation& at, uint32_t count, uint32_t& value) override {
    Record("R", at, count, answer_);
    value = answer_;
  }
  void DebuggerWrite(uint64_t, const DkLocation& at, uint32_t count, uint32_t value) override {
    Record("W", at, count, value);
  }
  std::vector<std::string> calls;

private:
  void Record(const char* what, const DkLocation& at, uint32_t count, uint32_t value) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %d:%llX/%u=%X", what, at.GetZone().GetId(),
                  static_cast<unsigned long long>(at.GetAddress()), count, value);
    calls.push_back(text);
  }
  std::string name_;
  uint32_t answer_;
};

class InterceptorTest : public testing::Test {
protected:
  InterceptorTest() { interceptor.SetEnabled(true); }
  std::vector<uint8_t> Read(bool littleEndian, uint64_t address, uint32_t length, bool* intercepted = nullptr) {
    std::vector<uint8_t> bytes(length, 0xEE);
    bool any = interceptor.ReadThrough(littleEndian, 5, DkLocation(0, address), length, bytes.data());
    if (intercepted) *intercepted = any;
    return bytes;
  }
  PeripheralInterceptor interceptor;
  RecordingUnit timer{"timer", 0x1234};
  RecordingUnit other{"other", 0xABCD};
};

TEST_F(InterceptorTest, AWordRegisterIsReadOnceInTheRequestedByteOrder) {
  ASSERT_TRUE(interceptor.RegisterIntercept(&timer, DkLocation(0, 0x5230), 0, 16, 0xFFFF));
  EXPECT_EQ(Read(false, 0x5230, 2), (std::vector<uint8_t>{0x12, 0x34}));
  EXPECT_EQ(Read(true, 0x522F, 4), (std::vector<uint8_t>{0xEE, 0x34, 0x12, 0xEE}));
  EXPECT_THAT(timer.calls, ElementsAre("R 0:5230/2=1234", "R 0:5230/2=1234"));
}

TEST_F(InterceptorTest, RequestsEndingOrStartingInsideARangeTouchOnlyTheirOwnBytes) {
  ASSERT_TRUE(interceptor.RegisterIntercept(&timer, DkLocation(0, 0x5230), 2, 32, 0xFFFFFFFF));
  // The buffer is one byte long: nothing may be stored past it.
  std::vector<uint8_t> guarded{0xEE, 0x77, 0x77, 0x77};
  EXPECT_TRUE(interceptor.ReadThrough(false, 5, DkLocation(0, 0x5230), 1, guarded.data()));
  EXPECT_EQ(guarded, (std::vector<uint8_t>{0x34, 0x77, 0x77, 0x77}));
  EXPECT_EQ(Read(true, 0x5232, 1), (std::vector<uint8_t>{0x34}));

  const uint8_t data[] = {0xA1, 0xB2, 0xC3, 0xD4, 0xE5};
  EXPECT_TRUE(interceptor.WriteThrough(true, 5, DkLocation(0, 0x5232), 2, data));
  EXPECT_TRUE(interceptor.WriteThrough(false, 5, DkLocation(0, 0x522E), 5, data));
  EXPECT_THAT(timer.calls, ElementsAre("R 0:5230/1=1234", "R 0:5232/1=1234", "W 0:5232/2=B2A1",
                                       "W 0:5230/3=C3D4E5"));
}

TEST_F(InterceptorTest, UnitsOfOneRangeAnswerTogetherThroughTheirMasks) {
  RecordingUnit low{"low", 0x5A}, high{"high", 0xA5};
  interceptor.RegisterIntercept(&low, DkLocation(0, 0x10), 0, 8, 0x0F);
  interceptor.RegisterIntercept(&high, DkLocation(0, 0x10), 0, 8, 0xF0);
  EXPECT_EQ(Read(true, 0x10, 1), (std::vector<uint8_t>{0xAA}));
  uint32_t value = 0;
  EXPECT_TRUE(interceptor.ReadValue(5, DkLocation(0, 0x10), 1, value));
  EXPECT_EQ(value, 0xAAu);
  EXPECT_THAT(low.calls, ElementsAre("R 0:10/1=5A", "value R 0:10/1=5A"));
}

TEST_F(InterceptorTest, ASmallerReadInsideARangeIsWarnedAndTakesTheRangesByteCount) {
  interceptor.RegisterIntercept(&timer, DkLocation(0, 0x5230), 0, 16, 0xFFFF);
  testing::internal::CaptureStderr();
  interceptor.RegisterIntercept(&other, DkLocation(0, 0x5230), 0, 8, 0xFF00);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Warning: The peripheral unit other wants to intercept a read on address 0x5230 but the byte count are "
            "not compatible with other intercepted reads from that address.\nPlease make sure that all units have "
            "the same byte count.\n");
  uint32_t value = 0;
  EXPECT_TRUE(interceptor.ReadValue(5, DkLocation(0, 0x5230), 2, value));
  EXPECT_EQ(value, 0xBB34u);
  EXPECT_THAT(other.calls, ElementsAre("value R 0:5230/2=ABCD"));
  EXPECT_FALSE(interceptor.ReadValue(5, DkLocation(0, 0x5231), 2, value)) << "reaches past the range";
}

TEST_F(InterceptorTest, NothingHappensWhereNothingIsInterceptedOrWhileDisabled) {
  interceptor.RegisterIntercept(&timer, DkLocation(0, 0x5230), 1, 8, 0);
  const uint8_t data[] = {1, 2, 3};
  EXPECT_FALSE(interceptor.WriteThrough(true, 5, DkLocation(1, 0x5230), 3, data));
  EXPECT_FALSE(interceptor.WriteThrough(true, 5, DkLocation(0, 0x5231), 3, data));
  bool intercepted = true;
  EXPECT_EQ(Read(true, 0x5230, 1, &intercepted), (std::vector<uint8_t>{0xEE}));
  EXPECT_FALSE(intercepted) << "a write intercept is no read intercept";

  interceptor.SetEnabled(false);
  EXPECT_FALSE(interceptor.WriteThrough(true, 5, DkLocation(0, 0x5230), 1, data));
  EXPECT_FALSE(interceptor.WriteValue(5, DkLocation(0, 0x5230), 1, 9));
  EXPECT_THAT(timer.calls, IsEmpty());

  interceptor.SetEnabled(true);
  interceptor.Clear();
  EXPECT_FALSE(interceptor.WriteThrough(true, 5, DkLocation(0, 0x5230), 1, data));
}

TEST_F(InterceptorTest, ZonesFrom32AndSizesBeyond32BitsAreRefused) {
  const struct {
    int32_t zone;
    int kind;
    uint32_t bits;
    bool added;
  } cases[] = {
      {31, 2, 32, true}, {32, 0, 8, false}, {-1, 1, 8, false}, {0, 0, 33, false}, {0, 1, 0, false}, {0, 3, 8, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(interceptor.RegisterIntercept(&timer, DkLocation(c.zone, 0x10), c.kind, c.bits, 0xFF), c.added)
        << c.zone << " " << c.kind << " " << c.bits;
  }
  uint8_t byte = 0;
  EXPECT_FALSE(interceptor.ReadThrough(true, 5, DkLocation(32, 0x10), 1, &byte));
  EXPECT_TRUE(interceptor.WriteValue(5, DkLocation(31, 0x10), 4, 7));
}

TEST_F(InterceptorTest, ARemovedUnitIsNeverAskedAgainWhileOthersOfItsRangeStay) {
  ASSERT_TRUE(interceptor.RegisterIntercept(&timer, DkLocation(0, 0x5230), 2, 8, 0xF0));
  ASSERT_TRUE(interceptor.RegisterIntercept(&other, DkLocation(0, 0x5230), 0, 8, 0x0F));
  ASSERT_TRUE(interceptor.RegisterIntercept(&timer, DkLocation(0, 0x5240), 1, 8, 0xFF));
  interceptor.RemoveUnit(&timer);
  bool intercepted = false;
  EXPECT_EQ(Read(false, 0x5230, 1, &intercepted), (std::vector<uint8_t>{0x0D}));
  EXPECT_TRUE(intercepted);
  const uint8_t data[] = {1};
  EXPECT_FALSE(interceptor.WriteThrough(false, 5, DkLocation(0, 0x5240), 1, data)) << "its write range is gone";
  EXPECT_THAT(timer.calls, ElementsAre());
}

}  // namespace
