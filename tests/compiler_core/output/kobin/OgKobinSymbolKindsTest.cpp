// The kind of a label's symbol: by linkage, by whether it lies in a segment part and by the
// part's weakness; a multiply-defined weak public only at the newest level.
#include "compiler_core/output/kobin/OgKobinSymbolKinds.h"

#include "compiler_core/output/generator/OgSegmentPart.h"
#include "tests/support/ConsoleStop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<OgNormalSegmentPart> PartOfWeakness(int32_t weakness) {
  return std::make_unique<OgNormalSegmentPart>(".text", 1, 1, weakness, 2, 0);
}

TEST(OgKobinLabelSymbolKind, ByLinkagePartAndWeakness) {
  const auto ordinary = PartOfWeakness(0), weak = PartOfWeakness(1), multiWeak = PartOfWeakness(2);
  struct Case {
    const OgSegmentPartConcrete* part;
    bool isPublic;
    bool newestLevel;
    OgKobinSymbolKind kind;
  };
  const Case cases[] = {
      {nullptr, false, false, kKobinLocalOutsidePart}, {ordinary.get(), false, false, kKobinLocal},
      {weak.get(), false, false, kKobinLocal},         {multiWeak.get(), false, false, kKobinLocal},
      {nullptr, true, false, kKobinPublicOutsidePart}, {ordinary.get(), true, false, kKobinPublic},
      {weak.get(), true, false, kKobinPublicWeak},     {weak.get(), true, true, kKobinPublicWeak},
      {multiWeak.get(), true, true, kKobinPublicMultiWeak},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OgKobinLabelSymbolKind(c.part, c.isPublic, c.newestLevel), c.kind)
        << (c.part ? c.part->Weakness() : -1) << " " << c.isPublic << " " << c.newestLevel;
}

TEST(OgKobinLabelSymbolKind, AMultiplyDefinedWeakPublicStopsBelowTheNewestLevel) {
  const auto multiWeak = PartOfWeakness(2);
  EXPECT_NE(StopReport([&] { OgKobinLabelSymbolKind(multiWeak.get(), true, false); })
                .find("Cannot use Multweak symbols in KOBIN before 10.0.1"),
            std::string::npos);
}

}  // namespace
