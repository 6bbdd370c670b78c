// ALIGN, ALIGNRAM, EVEN and ODD.
#include "compiler_core/assembler/AdAlignment.h"

#include "compiler_core/assembler/AcAsmList.h"
#include "compiler_core/assembler/AcCore.h"
#include "compiler_core/assembler/AdDirectiveCode.h"
#include "compiler_core/assembler/AeExpression.h"
#include "compiler_core/assembler/AeLimit.h"
#include "compiler_core/assembler/AsMessages.h"

#include <algorithm>

namespace {

// An exponent or fill value: no external symbol, absolute.
constexpr int32_t kChecks = AeExpression::kNoExtern | AeExpression::kAbsolute;

void Append(AcAsmListItem* item) { AcCore::Instance().AsmList().Append(item); }

// ALIGNRAM aligns to at most 2^31, ALIGN to at most 2^8.
int64_t HighestExponent(bool ram) { return ram ? 31 : 8; }

// A registered copy of the value within the range.
AeExpression* Register(const AeExpression& value, int64_t high) {
  AeExpression* registered = value.Clone(kChecks);
  registered->SetLimit(AeLimit::kRange, AeExpression(int64_t(0), DiSourceRange()), AeExpression(high, DiSourceRange()));
  return registered;
}

// The fill value of the operand when there is one, else 0.
AeExpression* RegisterFill(ApAction& operands, const DiSourceRange& where) {
  AeExpression fill(int64_t(0), where);
  if (operands.NextKind() == ApActionNode::kExpression) operands >> fill;
  return Register(fill, 255);
}

// Writes the pad bytes of the fill value.
void Fill(AoStream& stream, int64_t pad, AeExpression& fill, const DiSourceRange& where) {
  fill.Validate(kChecks, true, true);
  AeExpression count(pad, where);
  stream.FillData(8, count, fill);
}

}  // namespace

int64_t AdPadding(int32_t exponent, int64_t location) {
  const bool odd = exponent < 0;
  const int32_t power = odd ? 0 : exponent > 31 ? 31 : exponent;
  const int64_t alignment = int64_t(1) << power;
  int64_t pad = (alignment - location % alignment) % alignment;
  if (odd && (location + pad) % 2 == 0) ++pad;
  return pad;
}

ApAction AdAlign::Create(ApAction directive, ApAction arguments) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, arguments);
  int32_t code = 0;
  directive >> code;
  const bool ram = code == kAdAlignRam;
  AeExpression exponent;
  arguments >> exponent;
  if (exponent.Validate(0, false, false) && exponent.IsStringConstant()) {
    AsReportError(62, exponent.Position());
    auto* item = new AdAlign(directive.Position(), nullptr, nullptr, ram);
    item->SetSkip(true);
    Append(item);
    return ApAction::Append(directive, arguments);
  }
  AeExpression* registered = Register(exponent, HighestExponent(ram));
  Append(new AdAlign(directive.Position(), registered, RegisterFill(arguments, directive.Position()), ram));
  return ApAction::Append(directive, arguments);
}

int32_t AdAlign::CodeSize() {
  if (!exponent_ || !exponent_->Validate(kChecks | AeExpression::kSolved, false, false)) return 0;
  // An exponent outside its range has been reported; it counts as the nearer bound, so that
  // ALIGN 31 fills no 2 GB gap byte by byte and ALIGN -1 is no ODD.
  const int64_t exponent = std::clamp<int64_t>(exponent_->Value(), 0, HighestExponent(ram_));
  return int32_t(AdPadding(int32_t(exponent), Address()));
}

bool AdAlign::SizeSettled() { return !exponent_ || exponent_->IsFinal(); }

void AdAlign::Encode() {
  exponent_->Validate(kChecks | AeExpression::kSolved, true, true);
  if (ram_)
    Reserve(CodeSize());
  else
    Fill(Stream(), CodeSize(), *fill_, Range());
}

ApAction AdEvenOdd::Create(ApAction directive, ApAction argument) {
  if (AdRefusedInline(directive)) return ApAction::Append(directive, argument);
  int32_t code = 0;
  directive >> code;
  Append(new AdEvenOdd(directive.Position(), code == kAdEven ? 1 : -1, RegisterFill(argument, directive.Position())));
  return ApAction::Append(directive, argument);
}

void AdEvenOdd::Encode() { Fill(Stream(), CodeSize(), *fill_, Range()); }
