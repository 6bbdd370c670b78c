// The text of a label, as listings and failure reports show it.
#include "compiler_core/output/encoding/KbLabel.h"

#include <ostream>
#include <string>

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/output/segments/OgSegmentConstants.h"
#include "compiler_core/util/GeNumberText.h"

namespace {

// Labels name the sixteen segment types a kind field can carry; REGISTER and above print as numbers.
constexpr uint32_t kNamedSegmentTypes = 16;

const char* KindText(int32_t kind) {
  switch (kind) {
    case KbLabel::kLocal: return "Loc";
    case KbLabel::kExternal: return "Ext";
    case KbLabel::kSegmentBegin: return "Sfb";
    case KbLabel::kSegmentEnd: return "Sfe";
    case KbLabel::kSegmentSize: return "Sfs";
    default: FatalGeneralError("KbLabel - illegal kind");
  }
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, const KbLabel& label) {
  const int32_t kind = label.Kind();
  if (kind == KbLabel::kEmpty) return stream << "<->";
  if (kind == KbLabel::kAbsolute) {
    stream << "<Abs ";
    if (label.Number() < kNamedSegmentTypes) {
      stream << OgSegmentConstants::AsmName(label.Number());
    } else {
      stream << std::to_string(label.Number());
    }
  } else {
    stream << "<" << KindText(kind) << " " << std::to_string(label.Number());
  }
  stream << ':';
  GePrintHex64(stream, GeHex64Request{label.Offset(), 0, 0});
  return stream << '>';
}
