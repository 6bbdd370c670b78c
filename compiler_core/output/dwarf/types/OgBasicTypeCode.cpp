// Basic type codes. Each signed/unsigned pair of integer kinds is numbered the other way round
// in the formats, and the extended-precision pair sits apart at 45/46.
#include "compiler_core/output/dwarf/types/OgBasicTypeCode.h"

#include "compiler_core/diag/MsConsole.h"
#include "compiler_core/parser/tqf_specific/objects/PaType.h"

#include <iterator>
#include <string>

namespace {

constexpr uint32_t kPlainChar = 54;
constexpr uint32_t kBool = 47;
constexpr uint32_t kFlaggedInteger = 48;

uint32_t NewFormatCode(uint8_t kind) {
  // Indexed by basic kind 0 to 14; 15 to 20 (complex, imaginary) have no code.
  static constexpr uint32_t kCodes[] = {0, kPlainChar, 2, 1, 4, 3, 6, 5, 8, 7, 46, 45, 9, 10, 11};
  if (kind < std::size(kCodes)) return kCodes[kind];
  if (kind == pa_bool) return kBool;
  if (kind != pa_wchar_t)
    MsConsole::Instance().InternalError("Output Generator", "Unknown primitive type: " + std::to_string(kind));
  return kFlaggedInteger;
}

// The first basic type held in the same target scalar as the type, other than bool and the
// flagged integer themselves.
class FindScalar final : public PaBasicType::BasicTypeVisitor {
public:
  explicit FindScalar(PaType& type) : scalar_(type.SsType()) {}
  bool Visit(PaBasicType& type) override {
    if (type.SsType() != scalar_) return true;
    uint32_t code = NewFormatCode(type.BasicTypeKind());
    if (code == kBool || code == kFlaggedInteger) return true;
    found = &type;
    return false;
  }

  PaBasicType* found = nullptr;

private:
  const SsAbstractType* scalar_;
};

}  // namespace

uint32_t OgBasicTypeCode(PaType* type, bool oldFormat) {
  if (!type) return 0;
  uint32_t code = NewFormatCode(type->BasicTypeKind());
  if (!oldFormat) return code;
  if (code == kPlainChar) return type->IsSigned() ? NewFormatCode(pa_signed_char) : NewFormatCode(pa_unsigned_char);
  if (code != kBool && code != kFlaggedInteger) return code;
  FindScalar find(*type);
  PaForEachBasicType(find);
  return find.found ? OgBasicTypeCode(find.found, true) : 0;
}
