// The symbol kinds of KOBIN symbol records and location entries, and the kind of a label's
// symbol by its segment part and linkage.
#pragma once

#include <cstdint>

class OgSegmentPartConcrete;

enum OgKobinSymbolKind : std::uint8_t {
  kKobinPublicOutsidePart = 1,
  kKobinPublic = 2,
  kKobinLocal = 4,  // also every symbol declared local
  kKobinExternal = 5,
  kKobinTypedef = 6,
  kKobinInRegisters = 8,
  kKobinLocalOutsidePart = 9,
  kKobinConstant = 22,
  kKobinNoLocation = 23,
  kKobinPublicWeak = 24,
  kKobinStaticOverlay = 25,
  kKobinFramePointerOffset = 26,
  kKobinInFrame = 27,
  kKobinWeakExternal = 28,
  kKobinPublicMultiWeak = 29,  // the newest level only
};

// `part` is null for a label outside every segment part; `weak` marks a weak definition. A
// public label in a part that may be defined more than once stops below the newest level,
// which alone has a kind for it.
OgKobinSymbolKind OgKobinLabelSymbolKind(const OgSegmentPartConcrete* part, bool isPublic, bool weak,
                                         bool newestLevel);
