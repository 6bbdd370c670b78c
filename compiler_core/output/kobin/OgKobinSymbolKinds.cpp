// The symbol kind of a label.
#include "compiler_core/output/kobin/OgKobinSymbolKinds.h"

#include "compiler_core/output/generator/OgSegmentPart.h"
#include "compiler_core/util/FatalGeneralError.h"

OgKobinSymbolKind OgKobinLabelSymbolKind(const OgSegmentPartConcrete* part, bool isPublic, bool newestLevel) {
  if (!isPublic) return part ? kKobinLocal : kKobinLocalOutsidePart;
  if (!part || !part->IsWeak()) return part ? kKobinPublic : kKobinPublicOutsidePart;
  if (!part->IsMultiWeak()) return kKobinPublicWeak;
  if (!newestLevel) FatalGeneralError("Cannot use Multweak symbols in KOBIN before 10.0.1");
  return kKobinPublicMultiWeak;
}
