// Instruction items: their address, their encoding into the code stream and its text.
#include "compiler_core/assembler/AcInstruction.h"

#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/output/elf/ElfInstrData.h"

AcInstruction::AcInstruction(const DiSourceRange& range)
    : AcAsmListItem(range), address_(std::make_unique<AeLabelExpression>(int64_t(0), range)) {
  if (AcCore* core = AcCore::Current()) {
    address_->SetSegment(core->CurrentSegment());
    address_->SetRelocation(core->CurrentSegment() >= 0 ? 1 : 0);
  }
  address_->SetInstruction(this);
  stream_.SetBase(address_.get());
}

AcInstruction::~AcInstruction() = default;

void AcInstruction::SetAddress(int64_t value) { address_->SetValue(value); }

int64_t AcInstruction::Address() const { return address_->Value(); }

void AcInstruction::Assemble() {
  stream_.Reset();
  if (Skip()) return;
  if (AcCore::Instance().ElfMode()) stream_.SetElfData(std::make_shared<ElfInstrData>());
  if (!Check()) {
    SetSkip(true);
    return;
  }
  Encode();
}

std::string AcInstruction::CodeText() {
  std::string text;
  stream_.CodeText(int32_t(stream_.Size()), Range(), text);
  return text;
}
