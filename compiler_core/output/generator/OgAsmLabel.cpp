// Label objects and their creation numbers.
#include "compiler_core/output/generator/OgAsmLabel.h"

#include "compiler_core/assembler/AsInterface.h"

namespace {

uint32_t NextCreationNumber() {
  static uint32_t counter = 0;
  return counter++;
}

uint8_t KindBits(OgAsmLabelConcrete::Kind kind) {
  switch (kind) {
    case OgAsmLabelConcrete::kExternal: return 1;
    case OgAsmLabelConcrete::kPublic: return 2;
    case OgAsmLabelConcrete::kExpression: return 4;
    case OgAsmLabelConcrete::kLocal: break;
  }
  return 0;
}

}  // namespace

OgAsmLabelConcrete::OgAsmLabelConcrete(std::string name, const OgAssemblerInterface* quoter, Kind kind)
    : name_(std::move(name)), creationNumber_(NextCreationNumber()), flags_(KindBits(kind)) {
  if (kind != kExpression && quoter) quotedName_ = quoter->QuoteName(name_);
}

const std::string& OgAsmLabelConcrete::OutputName() {
  flags_ |= kUsedBit;
  return quotedName_ ? *quotedName_ : name_;
}

OgAsmLabelConcrete::Kind OgAsmLabelConcrete::LabelKind() const {
  if (IsExternal()) return kExternal;
  if (IsPublic()) return kPublic;
  if (IsExpression()) return kExpression;
  return kLocal;
}

OgAsmLabelConcrete* OgAsmLabelConcrete::FromCallLabel(const DiCallLabel* label) {
  const auto* own = dynamic_cast<const CallLabel*>(label);
  return own ? &own->Owner() : nullptr;
}
