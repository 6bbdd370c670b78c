// The kind of a label's symbol: by linkage, by whether it lies in a segment part, by the
// part's weakness and by the definition's own; a multiply-defined weak public only at the
// newest level.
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
    bool weak;
    bool newestLevel;
    OgKobinSymbolKind kind;
  };
  const Case cases[] = {
      {nullptr, false, false, false, kKobinLocalOutsidePart},
      {ordinary.get(), false, false, false, kKobinLocal},
      {weak.get(), false, false, false, kKobinLocal},
      {multiWeak.get(), false, false, false, kKobinLocal},
      {ordinary.get(), false, true, false, kKobinLocal},
      {nullptr, true, false, false, kKobinPublicOutsidePart},
      {ordinary.get(), true, false, false, kKobinPublic},
      {weak.get(), true, false, false, kKobinPublicWeak},
      {weak.get(), true, false, true, kKobinPublicWeak},
      {multiWeak.get(), true, false, true, kKobinPublicMultiWeak},
      // A weak definition in an ordinary part is weak all the same.
      {ordinary.get(), true, true, false, kKobinPublicWeak},
      {ordinary.get(), true, true, true, kKobinPublicWeak},
      {multiWeak.get(), true, true, true, kKobinPublicMultiWeak},
  };
  for (const Case& c : cases)
    EXPECT_EQ(OgKobinLabelSymbolKind(c.part, c.isPublic, c.weak, c.newestLevel), c.kind)
        << (c.part ? c.part->Weakness() : -1) << " " << c.isPublic << " " << c.weak << " " << c.newestLevel;
}

TEST(OgKobinLabelSymbolKind, AMultiplyDefinedWeakPublicStopsBelowTheNewestLevel) {
  const auto multiWeak = PartOfWeakness(2);
  EXPECT_NE(StopReport([&] { OgKobinLabelSymbolKind(multiWeak.get(), true, false, false); })
                .find("Cannot use Multweak symbols in KOBIN before 10.0.1"),
            std::string::npos);
}

}  // namespace
