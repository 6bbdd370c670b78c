// The symbol kind of a label.
#include "compiler_core/output/kobin/OgKobinSymbolKinds.h"

#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/util/FatalGeneralError.h"

OgKobinSymbolKind OgKobinLabelSymbolKind(const OgSegmentPartConcrete* part, bool isPublic, bool weak,
                                         bool newestLevel) {
  if (!isPublic) return part ? kKobinLocal : kKobinLocalOutsidePart;
  if (!part) return kKobinPublicOutsidePart;
  // A module offers its weak definition as the assembler offers a PUBWEAK label: as a public
  // in a weak part, which a strong definition elsewhere overrides at link.
  if (!part->IsMultiWeak()) return weak || part->IsWeak() ? kKobinPublicWeak : kKobinPublic;
  if (!newestLevel) FatalGeneralError("Cannot use Multweak symbols in KOBIN before 10.0.1");
  return kKobinPublicMultiWeak;
}
