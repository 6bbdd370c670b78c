// Printing that the calculator cannot show: addresses masked to their own width, locations
// named through the registered output generator (and the stop without one), chain values.
#include "compiler_core/lowlevel/ect/EctNamedKinds.h"
#include "tests/compiler_core/lowlevel/ect/EctValueTesting.h"

#include <regex>

namespace {

using Impl = EctValueNumberFactory::Impl;

std::string Printed(const Ref& number, bool hex = true) {
  std::string text;
  // The text is returned by value, so it does not depend on the local buffer once the function has
  // ended.
  return number->Print(text, hex);
}

TEST(EctValuePrintTest, AMaskThatKeepsAWholeZeroExtendedAddressDoesNotPrint) {
  Ref extended = Impl::BaseAddr::Make(24, "RAMAREA", false, true);
  // A zero-extended 24-bit address has no bits above bit 23, so the 24-bit mask changes nothing
  // and is left out. The 16-bit mask clears bits 16 to 23 and must be shown.
  EXPECT_EQ(Printed(Node(Op::kAnd, 24, extended, Ref::LowMask(24))), "RAMAREA");
  EXPECT_EQ(Printed(Node(Op::kAnd, 24, extended, Ref::LowMask(16))), "RAMAREA & 0xffff");
  Ref notExtended = Ref::MakeBaseAddress(24, "RAMAREA", true);
  // Without zero extension the upper bits are not known to be zero, so even the mask of the
  // address's full width is printed.
  EXPECT_EQ(Printed(Node(Op::kAnd, 24, notExtended, Ref::LowMask(24))), "RAMAREA & 0xffffff");
}

// A generator that gives no label for any request. It is enough for printing a named place, whose
// name therefore does not come from one of these labels.
class NoLabels : public PaLabelFactory {
public:
  PaLocationLabel* KindLabel(const PaLocationKind&, uintptr_t) override { return nullptr; }
  PaLocationLabel* NamedPlaceLabel(const char*, uint32_t) override { return nullptr; }
  PaLocationLabel* RecordLabel(const PaLocationLabelRecord&) override { return nullptr; }
};

TEST(EctValuePrintTest, ALocationPrintsByTheNameTheOutputGeneratorGivesIt) {
  Ref location = Ref::MakeLocation(24, PaLocation::ForNamedPlace("counter", 0, 0));
  // The generator is static state shared by all tests. One left behind by an earlier test would
  // keep the stop below from happening.
  ASSERT_EQ(EctValueNumber::OutputGenerator(), nullptr);
  const std::string report = StopReport([&] { location.Text(); });
  EXPECT_NE(report.find(InternalErrorReport("EctValueNumber::Print(location): no output generator connected")), std::string::npos)
      << report;

  NoLabels labels;
  // Only a pointer to the local object is registered, so it must be taken back before labels goes
  // out of scope.
  EctValueNumber::SetOutputGenerator(&labels);
  EXPECT_EQ(Node(Op::kAdd, 24, location, Constant(2)).Text(), "counter + 2");
  EctValueNumber::SetOutputGenerator(nullptr);
}

// A chain source without a current value, so the printed text can show nothing but the chains
// themselves.
class NoValue : public EctChainValueSource {
public:
  const EctValueNumber* ChainCurrentValue() const override { return nullptr; }
};

TEST(EctValuePrintTest, AChainValueListsItsChains) {
  NoValue first;
  NoValue second;
  const std::string text = EctValueNumberFactory::MakeChain(8, {&first, &second}).Text();
  // The hexadecimal numbers differ from run to run, so only the form is checked: two of them,
  // separated by a comma, in brackets.
  EXPECT_TRUE(std::regex_match(text, std::regex(R"(\[0x[0-9a-f]+, 0x[0-9a-f]+\])"))) << text;
  EXPECT_EQ(EctValueNumberFactory::MakeChain(8, {}).Text(), "[]");
}

}  // namespace
