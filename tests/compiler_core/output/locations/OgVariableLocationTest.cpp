#include "compiler_core/output/locations/OgVariableLocation.h"

#include "compiler_core/output/cfi/names/OgCfiNames.h"
#include "compiler_core/output/locations/OgFrameKind.h"
#include "compiler_core/util/scalar/SsIntegralType.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

namespace {

class NumberedFrame final : public OgFrameKind {
public:
  explicit NumberedFrame(int32_t number) : number_(number) {}
  OgSegmentPart* SegmentPart() const override { return nullptr; }
  bool IsStaticOverlay() const override { return false; }
  OgCfiFrameRef CfiFrame() const override { return {}; }
  int32_t Number() const override { return number_; }

private:
  int32_t number_;
};

const SsIntegralType& Word() {
  static const SsIntegralType type(16, false);
  return type;
}

OgVariableLocation Constant(uint64_t value) { return OgVariableLocation(SsValue::FromU64(Word(), value)); }

TEST(OgVariableLocation, EqualityFollowsTheKindAndItsParts) {
  const NumberedFrame frame1(1), frame1Again(1), frame2(2);
  auto* label = reinterpret_cast<OgAsmLabel*>(0x10);
  auto* otherLabel = reinterpret_cast<OgAsmLabel*>(0x20);
  struct Case {
    const char* what;
    OgVariableLocation a, b;
    bool equal;
  };
  const Case cases[] = {
      {"two nones", OgVariableLocation(), OgVariableLocation(), true},
      {"none and a constant", OgVariableLocation(), Constant(0), false},
      {"constants 1 and 2", Constant(1), Constant(2), false},
      {"equal constants", Constant(7), Constant(7), true},
      {"frames of equal numbers", {nullptr, &frame1, 4}, {nullptr, &frame1Again, 4}, true},
      {"frames of different numbers", {nullptr, &frame1, 4}, {nullptr, &frame2, 4}, false},
      {"different offsets", {nullptr, &frame1, 4}, {nullptr, &frame1, 5}, false},
      {"the same label", OgVariableLocation(label), OgVariableLocation(label), true},
      {"different labels", OgVariableLocation(label), OgVariableLocation(otherLabel), false},
      {"a label and a frame", OgVariableLocation(label), {nullptr, &frame1, 0}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.what;
    EXPECT_EQ(c.b == c.a, c.equal) << c.what;
  }
}

TEST(OgVariableLocation, CopiesOwnTheirPartsAndShareARegisterTuple) {
  OgCfiNamesRef names = OgCfiNames::CreateRoot();
  DiResourceTuplePool pool;
  const DiResourceTuple a = pool.Intern({DiResourceTuple::Element(names.AddResource("A", 8))});
  const DiResourceTuple x = pool.Intern({DiResourceTuple::Element(names.AddResource("X", 16))});

  const OgVariableLocation inA = OgVariableLocation::FromRegisters(a);
  OgVariableLocation copy = inA;
  EXPECT_EQ(copy.Kind(), OgVariableLocation::kRegister);
  EXPECT_TRUE(copy.Registers().SharesWith(a));
  EXPECT_TRUE(copy == inA);
  EXPECT_FALSE(copy == OgVariableLocation::FromRegisters(x));

  copy = Constant(3);
  EXPECT_EQ(copy.ConstantValue().ToValue(0), 3u);
  EXPECT_EQ(inA.Kind(), OgVariableLocation::kRegister);
}

TEST(OgVariableLocation, AnswersThePartsOfAFrame) {
  const NumberedFrame frame(3);
  const OgVariableLocation location(nullptr, &frame, -6);
  EXPECT_EQ(location.Kind(), OgVariableLocation::kFrame);
  EXPECT_EQ(location.Frame(), &frame);
  EXPECT_EQ(location.FrameOffset(), -6);
  EXPECT_EQ(location.FrameRoutine(), nullptr);
}

// An implementation outside the five kinds.
class StrangeKind final : public OgVariableLocation::Impl {
public:
  std::unique_ptr<Impl> Clone() const override { return std::make_unique<StrangeKind>(); }
  int32_t Kind() const override { return 9; }
};

TEST(OgVariableLocation, AnUnknownKindOrAMissingPartStops) {
  const OgVariableLocation strange(std::make_unique<StrangeKind>());
  const std::string unknown = StopReport([&] { (void)(strange == strange); });
  EXPECT_NE(unknown.find(InternalErrorReport("Illegal OgVariableLocation kind")), std::string::npos) << unknown;
  const std::string missing = StopReport([] { (void)OgVariableLocation().Frame(); });
  EXPECT_NE(missing.find(InternalErrorReport("OgVariableLocation: not a frame location")), std::string::npos)
      << missing;
}

}  // namespace
