// The segment-type table and its inverse.
#include "compiler_core/output/segments/OgSegmentConstants.h"

#include <array>

#include "compiler_core/util/FatalGeneralError.h"

namespace {

// One row per segment type: the assembler's name and the one-byte code.
struct SegmentTypeInfo {
  const char* name;
  std::int32_t code;
};

// The rows come from the same list as the SegmentType enumerators, so a type's value is its index
// here.
constexpr SegmentTypeInfo kSegmentTypes[] = {
#define OG_SEGMENT_TYPE(enumerator, name, code) {name, code},
#include "compiler_core/output/segments/OgSegmentTypes.def"
#undef OG_SEGMENT_TYPE
};

}  // namespace

const char* OgSegmentConstants::AsmName(std::int32_t type) {
  if (type < 0 || type >= static_cast<std::int32_t>(SegmentTypeCount))
    FatalGeneralErrorF("OgSegmentConstants::AsmName - Unknown segment type: %d", type);
  return kSegmentTypes[type].name;
}

void OgSegmentConstants::PrintAsmName(std::ostream& out, std::int32_t type) { out << AsmName(type); }

// The parameter is unsigned, so a negative type arrives as a huge value and also gives -1.
std::int32_t SegmentTypeToCode(std::uint32_t type) {
  return type < OgSegmentConstants::SegmentTypeCount ? kSegmentTypes[type].code : -1;
}

std::int32_t CodeToSegmentType(std::int32_t code) {
  // Built on first use from the forward table, so the two directions cannot disagree.
  static const std::array<std::int32_t, 256> kInverse = [] {
    // Zero-filled, so a code that no type uses yields type 0.
    std::array<std::int32_t, 256> inverse{};
    for (std::uint32_t type = 0; type < 256; ++type) {
      const std::int32_t c = SegmentTypeToCode(type);
      // The code is used directly as an index, so table codes must lie in 0 to 255. If two types
      // shared a code, the later one would win.
      if (c != -1) inverse[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(type);
    }
    return inverse;
  }();
  // The mask keeps the index in range for any input: 0x105 looks up code 5, and -1 looks up 255.
  return kInverse[static_cast<std::uint32_t>(code) & 0xFF];
}
