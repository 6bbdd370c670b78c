// Immediate operands: their text, their value with the byte and word operators, the parts of
// a wide immediate and the new immediates derived from one.
#include "compiler_core/stm8/model/TaOpKinds.h"

#include "compiler_core/stm8/model/TaReport.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

const char* OperatorName(int32_t op) {
  static const char* const kNames[] = {"", "BYTE1", "BYTE2", "BYTE3", "BYTE4", "LWRD", "HWRD"};
  return op >= 1 && op <= 6 ? kNames[op] : "";
}

// The width an operator's result has, or 0 for none.
uint32_t OperatorBits(int32_t op) {
  if (op >= TaOp::kByte1 && op <= TaOp::kByte4) return 8;
  if (op == TaOp::kLwrd || op == TaOp::kHwrd) return 16;
  return 0;
}

uint64_t Mask(uint32_t bits) { return bits >= 64 ? ~uint64_t(0) : (uint64_t(1) << bits) - 1; }

EctValueNumberRef Shifted(const EctValueNumberRef& value, int32_t count) {
  return value >> EctValueNumberRef::FromConstant(count);
}

TaOp Immediate(uint32_t bits, const EctValueNumberRef& value, int32_t op) {
  return TaOp(new TaOp::Impl::Imm(bits, value, op));
}

}  // namespace

EctValueNumberRef TaOp::Impl::Imm::Value(bool resize) const {
  EctValueNumberRef value;
  uint32_t bits = bits_;
  switch (op_) {
    case kNone: value = value_; break;
    case kByte1: value = value_, bits = 8; break;
    case kByte2: value = Shifted(value_, 8), bits = 8; break;
    case kByte3: value = Shifted(value_, 16), bits = 8; break;
    case kByte4: value = Shifted(value_, 24), bits = 8; break;
    case kLwrd: value = value_, bits = 16; break;
    case kHwrd: value = Shifted(value_, 16), bits = 16; break;
    default: break;
  }
  if (value.IsEmpty()) FatalGeneralError("TaOp::Impl::Imm::Value: nah!");
  return resize ? value.LowBits(bits) : value;
}

std::string TaOp::Impl::Imm::ToText(const TaTextContext& context) const {
  std::string text;
  // An address is unsigned: only an immediate operand prints its top bit as a sign.
  if (!context.address && value_.IsConstant() && bits_ >= 1 && bits_ < 64 &&
      ((value_.GetValue64(64, false) >> (bits_ - 1)) & 1))
    text = "-" + EctValueNumberRef::FromConstant(uint64_t(0) - value_.GetValue64(bits_, true)).Text();
  else
    text = TaValueText(value_);
  if (op_ != kNone) text = std::string(OperatorName(op_)) + "(" + text + ")";
  if (context.immediate) text = "#" + text;
  if (!context.address) return text;
  switch (bits_) {
    case 8: return "S:" + text;
    case 16: return "L:" + text;
    case 24: return text;
    default: TaInternalError("TaOp::Impl::Imm::ToText", "Unexpected size");
  }
}

bool TaOp::Impl::Imm::EqualsImm(const Impl& other) const {
  const Imm& imm = *other.AsImm();
  return imm.bits_ == bits_ && imm.ComparedValue().SameValue(ComparedValue());
}

// Equal immediates hold one value number, and so its hash.
uint64_t TaOp::Impl::Imm::EqualityKey() const {
  const EctValueNumberRef& value = ComparedValue();
  return FoldKey(FoldKey(5, bits_), value ? value->Hash() : 0);
}

// Code sharing compares one operand with thousands of others; its value is made once. A held
// number stays the one its value is made into, so the comparison answers as before.
const EctValueNumberRef& TaOp::Impl::Imm::ComparedValue() const {
  if (compared_.IsEmpty()) compared_ = Value(true);
  return compared_;
}

EctValueNumberRef TaOp::Impl::Imm::ApplyAsSrc(EctInputContext&, EctOutputContext&, uint32_t, bool) const {
  return Value(true);
}

void TaOp::Impl::Imm::ApplyAsDst(EctInputContext&, EctOutputContext&, const EctValueNumberRef&, uint32_t, bool) const {
  TaInternalError("TaOp::Impl::Imm::ApplyAsDst", "Illegal call");
}

bool TaOp::Impl::Imm::IsImmEqual(int64_t value) const {
  const EctValueNumberRef own = Value(false);
  return own.IsConstant() && own.GetValue64(64, false) == uint64_t(value);
}

bool TaOp::Impl::Imm::IsImmInRange(int64_t low, int64_t high) const {
  const EctValueNumberRef value = Value(false);
  if (!value.IsConstant()) return false;
  const int64_t constant = int64_t(value.GetValue64(64, true));
  return constant >= low && constant <= high;
}

int32_t TaOp::Impl::Imm::SingleBitIndex() const {
  if (!value_.IsConstant()) return -1;
  const uint64_t bits = value_.GetValue64(bits_, false);
  return bits && !(bits & (bits - 1)) ? __builtin_ctzll(bits) : -1;
}

int32_t TaOp::Impl::Imm::SingleClearBitIndex() const {
  if (!value_.IsConstant()) return -1;
  const uint64_t bits = ~value_.GetValue64(bits_, false) & Mask(bits_);
  return bits && !(bits & (bits - 1)) ? __builtin_ctzll(bits) : -1;
}

TaOp TaOp::Impl::Imm::Low() const {
  if (op_ == kLwrd) return Immediate(8, value_, kByte1);
  if (op_ == kHwrd) return Immediate(8, value_, kByte3);
  if (op_ != kNone) TaInternalError("TaOp::Impl::Imm::Low", "bad call");
  if (value_.IsConstant()) {
    if (bits_ == 16) return Immediate(8, value_ & EctValueNumberRef::LowMask(8), kNone);
    if (bits_ == 24 || bits_ == 32) return Immediate(16, value_ & EctValueNumberRef::LowMask(16), kNone);
    TaInternalError("TaOp::Impl::Imm::Low", "bad size");
  }
  if (bits_ == 16) return Immediate(8, value_, kByte1);
  if (bits_ == 24 || bits_ == 32) return Immediate(16, value_, kLwrd);
  TaInternalError("TaOp::Impl::Imm::Low", "Bad size");
}

TaOp TaOp::Impl::Imm::High() const {
  if (op_ == kLwrd) return Immediate(8, value_, kByte2);
  if (op_ == kHwrd) return Immediate(8, value_, kByte4);
  if (op_ != kNone) TaInternalError("TaOp::Impl::Imm::High", "bad call");
  if (value_.IsConstant()) {
    const auto shifted = [this](int32_t count, uint32_t bits) {
      return Immediate(bits, value_.Asr(EctValueNumberRef::FromConstant(count), bits_).LowBits(bits), kNone);
    };
    if (bits_ == 16) return shifted(8, 8);
    if (bits_ == 24) return shifted(16, 8);
    if (bits_ == 32) return shifted(16, 16);
    TaInternalError("TaOp::Impl::Imm::High", "bad size");
  }
  if (bits_ == 16) return Immediate(8, value_, kByte2);
  if (bits_ == 24) return Immediate(8, value_, kByte3);
  if (bits_ == 32) return Immediate(16, value_, kHwrd);
  TaInternalError("TaOp::Impl::Imm::High", "Bad size");
}

TaOp TaOp::Impl::Imm::AddOffsetToValue(int64_t offset) const {
  if (op_ != kNone) FatalGeneralError("TaOp::Impl::Imm::AddOffsetToValue: unexpected operator");
  return Immediate(bits_, value_ + EctValueNumberRef::FromConstant(uint64_t(offset)), kNone);
}

TaOp TaOp::Impl::Imm::SetMinimumImmSize(uint32_t bits) const {
  return Immediate(bits > bits_ ? bits : bits_, value_, kNone);
}

TaOp TaOp::Impl::Imm::SetOperator(int32_t op) const {
  const uint32_t bits = OperatorBits(op);
  return Immediate(bits ? bits : bits_, value_, op);
}
