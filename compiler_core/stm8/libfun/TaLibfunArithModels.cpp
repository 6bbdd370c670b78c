// The value models of the integer routines: what each leaves in the registers it sets and in
// the memory at X, as value numbers of what it read and of the constant after the call. The
// tracker removes and keeps code on their strength; the library bench holds every routine to
// its model. A model answers for the memory it touches itself: the tracker then applies no
// conservative memory effect of its own.
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/model/TaValueNumbers.h"

#include <map>

namespace ta_libfun_models {

using Vn = EctValueNumberRef;
using TaLibfun::ShiftKind;
constexpr uint32_t kL0 = TaReg::kL0, kL1 = TaReg::kL0 + 1;

Vn Zero() { return Vn::FromConstant(0u); }

Vn Add(const Vn& a, const Vn& b) { return a + b; }
Vn Sub(const Vn& a, const Vn& b) { return a - b; }
Vn Mul(const Vn& a, const Vn& b) { return a * b; }
Vn And(const Vn& a, const Vn& b) { return a & b; }
Vn Or(const Vn& a, const Vn& b) { return a | b; }
Vn Xor(const Vn& a, const Vn& b) { return a ^ b; }

// ?l0 = ?l0 op ?l1; ?l1 stays.
template <Vn (*op)(const Vn&, const Vn&)>
void WithL1(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(kL0, op(input.GetValue(kL0), input.GetValue(kL1)));
}
// The register op the constant after the call, into the register.
template <uint32_t reg, Vn (*op)(const Vn&, const Vn&)>
void WithData(EctInputContext& input, EctOutputContext& output, const TaOp& data) {
  output.SetValue(reg, op(input.GetValue(reg), data.Value(true)));
}
// ?l0 = the constant - ?l1.
void DataMinusL1(EctInputContext& input, EctOutputContext& output, const TaOp& data) {
  output.SetValue(kL0, data.Value(true) - input.GetValue(kL1));
}
// The bytes at the address in X, most significant first.
Vn AtX(EctInputContext& input, uint32_t bytes) {
  return input.Memory(kTaDataSpace)->LoadInd(bytes, ta_libfun::Address24(input, TaReg::kX), false);
}
// ?l0 = ?l0 op the 4 bytes at X.
template <Vn (*op)(const Vn&, const Vn&)>
void WithAtX(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(kL0, op(input.GetValue(kL0), AtX(input, 4)));
}
void Mul16(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(TaReg::kX, input.GetValue(TaReg::kX) * input.GetValue(TaReg::kW0));
}

void Neg32(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(kL0, input.GetValue(kL0).Negate());
}
void Not32(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(kL0, ~input.GetValue(kL0));
}
void Sext32FromX(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(kL0, input.GetValue(TaReg::kX).Cast(32, 16, true));
}
void Sext32FromA(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(kL0, input.GetValue(TaReg::kA).Cast(32, 8, true));
}
void Sext16(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(TaReg::kX, input.GetValue(TaReg::kA).Cast(16, 8, true));
}

// The flags of the subtraction a - b at the width, which the compares leave and nothing else.
void CompareFlags(EctOutputContext& output, const Vn& a, const Vn& b, uint32_t bits) {
  const Vn r = a - b, borrow = Vn::Carry(EctValueConstants::kSub, bits, a, b, r);
  output.SetValue(TaReg::kFlagC, borrow);
  output.SetValue(TaReg::kFlagV, Vn::Carry(EctValueConstants::kSub, bits - 1, a, b, r) ^ borrow);
  output.SetValue(TaReg::kFlagZ, r.LowBitsZero(bits));
  output.SetValue(TaReg::kFlagN, r.SignBit(bits));
}
void CompareL1(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  CompareFlags(output, input.GetValue(kL0), input.GetValue(kL1), 32);
}
void CompareAtX(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  CompareFlags(output, input.GetValue(kL0), AtX(input, 4), 32);
}
// The 3 bytes at X against ?e0.
void Compare24(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  CompareFlags(output, AtX(input, 3), input.GetValue(TaReg::kE0), 24);
}

// Quotient and remainder of the divisions, truncated toward zero at the width. A divisor of 0
// (the routines answer all ones or the sign, and the dividend) sets neither: the value numbers
// do not fold it so. Nor does a dividend of 0 by a divisor not known, whose quotient the value
// numbers fold to 0 though the routines answer all ones or -1 when the divisor is 0.
bool IsZero(const Vn& v, uint32_t bits) { return v.IsConstant() && v.GetValue64(bits, false) == 0; }
void Divide(EctOutputContext& output, bool isSigned, uint32_t bits, const Vn& dividend, const Vn& divisor,
            uint32_t quotientReg, uint32_t remainderReg) {
  if (IsZero(divisor, bits)) return;
  if (quotientReg != TaReg::kNone && !(IsZero(dividend, bits) && !divisor.IsConstant()))
    output.SetValue(quotientReg, isSigned ? dividend.SDiv(divisor, bits) : dividend / divisor);
  if (remainderReg != TaReg::kNone)
    output.SetValue(remainderReg, isSigned ? dividend.SMod(divisor, bits) : dividend % divisor);
}
void ModelSignedDivide32(EctOutputContext& output, const Vn& dividend, const Vn& divisor) {
  Divide(output, true, 32, dividend, divisor, kL0, kL1);
}
void ModelUnsignedDivide32(EctOutputContext& output, const Vn& dividend, const Vn& divisor) {
  Divide(output, false, 32, dividend, divisor, kL0, kL1);
}
Vn L0Of(EctInputContext& input, const TaOp&) { return input.GetValue(kL0); }
Vn L1Of(EctInputContext& input, const TaOp&) { return input.GetValue(kL1); }
Vn DataOf(EctInputContext&, const TaOp& data) { return data.Value(true); }
// Every form leaves the quotient in ?l0 and the remainder in ?l1, whichever the caller wants.
template <void (*model)(EctOutputContext&, const Vn&, const Vn&), Vn (*dividend)(EctInputContext&, const TaOp&),
          Vn (*divisor)(EctInputContext&, const TaOp&)>
void Divide32(EctInputContext& input, EctOutputContext& output, const TaOp& data) {
  model(output, dividend(input, data), divisor(input, data));
}
// The signed 8-bit routines: XL = A / ?b0, A = ?b0 % A; the 16-bit ones: X = X / Y, Y = X % Y.
void Sdiv8(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  Divide(output, true, 8, input.GetValue(TaReg::kA), input.GetValue(TaReg::kB0), TaReg::kXL, TaReg::kNone);
}
void Smod8(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  Divide(output, true, 8, input.GetValue(TaReg::kB0), input.GetValue(TaReg::kA), TaReg::kNone, TaReg::kA);
}
void Sdiv16(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  Divide(output, true, 16, input.GetValue(TaReg::kX), input.GetValue(TaReg::kY), TaReg::kX, TaReg::kNone);
}
void Smod16(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  Divide(output, true, 16, input.GetValue(TaReg::kX), input.GetValue(TaReg::kY), TaReg::kNone, TaReg::kY);
}

// The value shifted by the count register, which the routine counts down to 0.
template <ShiftKind kind, uint32_t reg, uint32_t bits, uint32_t count>
void ByRegister(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  output.SetValue(reg, ta_libfun::Shifted(kind, input.GetValue(reg), input.GetValue(count), bits));
  output.SetValue(count, Zero());
}
// ?l0 shifted by the byte after the call.
template <ShiftKind kind>
void L0ByData(EctInputContext& input, EctOutputContext& output, const TaOp& data) {
  output.SetValue(kL0, ta_libfun::Shifted(kind, input.GetValue(kL0), data.Value(true), 32));
}
// The 4 bytes at X shifted in place by A, which the routine counts down to 0.
template <ShiftKind kind>
void AtXByA(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  const Vn shifted = ta_libfun::Shifted(kind, AtX(input, 4), input.GetValue(TaReg::kA), 32);
  output.Memory(kTaDataSpace)->StoreInd(4, ta_libfun::Address24(input, TaReg::kX), shifted, false);
  output.SetValue(TaReg::kA, Zero());
}
// The low A bits of ?l0 sign-extended: the routine shifts left by 32 - A (a byte) and
// arithmetically back by as much, with A counted down to 0; a width of 0 or beyond 32 so
// gives 0 or the sign fill.
void SignExtendField(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  const Vn count = (Vn::FromConstant(32u) - input.GetValue(TaReg::kA)) & Vn::FromConstant(0xFFu);
  const Vn up = ta_libfun::Shifted(ShiftKind::kLeft, input.GetValue(kL0), count, 32);
  output.SetValue(kL0, ta_libfun::Shifted(ShiftKind::kRightArith, up, count, 32));
  output.SetValue(TaReg::kA, Zero());
}

}  // namespace ta_libfun_models

ta_libfun::ArithModel ta_libfun::ArithModelOf(const std::string& name) {
  namespace m = ta_libfun_models;
  using TaLibfun::ShiftKind;
  constexpr uint32_t a = TaReg::kA, x = TaReg::kX, b0 = TaReg::kB0, l0 = TaReg::kL0;
  constexpr ShiftKind sll = ShiftKind::kLeft, srl = ShiftKind::kRightLogic, sra = ShiftKind::kRightArith;
  static const std::map<std::string, ArithModel> models = {
      {"?add32_l0_l0_l1", &m::WithL1<m::Add>},
      {"?sub32_l0_l0_l1", &m::WithL1<m::Sub>},
      {"?mul32_l0_l0_l1", &m::WithL1<m::Mul>},
      {"?and32_l0_l0_l1", &m::WithL1<m::And>},
      {"?or32_l0_l0_l1", &m::WithL1<m::Or>},
      {"?xor32_l0_l0_l1", &m::WithL1<m::Xor>},
      {"?add32_l0_l0_dl", &m::WithData<l0, m::Add>},
      {"?sub32_l0_l0_dl", &m::WithData<l0, m::Sub>},
      {"?mul32_l0_l0_dl", &m::WithData<l0, m::Mul>},
      {"?sub32_l0_dl_l1", &m::DataMinusL1},
      {"?and16_x_x_dw", &m::WithData<x, m::And>},
      {"?or16_x_x_dw", &m::WithData<x, m::Or>},
      {"?xor16_x_x_dw", &m::WithData<x, m::Xor>},
      {"?mul16_x_x_w0", &m::Mul16},
      {"?neg32_l0_l0", &m::Neg32},
      {"?not32_l0_l0", &m::Not32},
      {"?sext32_l0_x", &m::Sext32FromX},
      {"?sext32_l0_a", &m::Sext32FromA},
      {"?sext16_x_a", &m::Sext16},
      {"?add32_l0_l0_0x", &m::WithAtX<m::Add>},
      {"?sub32_l0_l0_0x", &m::WithAtX<m::Sub>},
      {"?mul32_l0_l0_0x", &m::WithAtX<m::Mul>},
      {"?and32_l0_l0_0x", &m::WithAtX<m::And>},
      {"?or32_l0_l0_0x", &m::WithAtX<m::Or>},
      {"?xor32_l0_l0_0x", &m::WithAtX<m::Xor>},
      {"?signextend32_l0_l0_a", &m::SignExtendField},
      {"?ucmp32_c_l0_l1", &m::CompareL1},
      {"?scmp32_c_l0_l1", &m::CompareL1},
      {"?ucmp32_c_l0_0x", &m::CompareAtX},
      {"?scmp32_c_l0_0x", &m::CompareAtX},
      {"?ucmp24_c_0x_e0", &m::Compare24},
      {"?sdiv8_xl_a_b0", &m::Sdiv8},
      {"?smod8_a_b0_a", &m::Smod8},
      {"?sdiv16_x_x_y", &m::Sdiv16},
      {"?smod16_y_x_y", &m::Smod16},
      {"?sdiv32_l0_l0_l1", &m::Divide32<m::ModelSignedDivide32, m::L0Of, m::L1Of>},
      {"?smod32_l1_l0_l1", &m::Divide32<m::ModelSignedDivide32, m::L0Of, m::L1Of>},
      {"?udiv32_l0_l0_l1", &m::Divide32<m::ModelUnsignedDivide32, m::L0Of, m::L1Of>},
      {"?umod32_l1_l0_l1", &m::Divide32<m::ModelUnsignedDivide32, m::L0Of, m::L1Of>},
      {"?sdiv32_l0_l0_dl", &m::Divide32<m::ModelSignedDivide32, m::L0Of, m::DataOf>},
      {"?smod32_l1_l0_dl", &m::Divide32<m::ModelSignedDivide32, m::L0Of, m::DataOf>},
      {"?udiv32_l0_l0_dl", &m::Divide32<m::ModelUnsignedDivide32, m::L0Of, m::DataOf>},
      {"?umod32_l1_l0_dl", &m::Divide32<m::ModelUnsignedDivide32, m::L0Of, m::DataOf>},
      {"?sdiv32_l0_dl_l1", &m::Divide32<m::ModelSignedDivide32, m::DataOf, m::L1Of>},
      {"?smod32_l1_dl_l1", &m::Divide32<m::ModelSignedDivide32, m::DataOf, m::L1Of>},
      {"?udiv32_l0_dl_l1", &m::Divide32<m::ModelUnsignedDivide32, m::DataOf, m::L1Of>},
      {"?umod32_l1_dl_l1", &m::Divide32<m::ModelUnsignedDivide32, m::DataOf, m::L1Of>},
      {"?sll8_a_a_b0", &m::ByRegister<sll, a, 8, b0>},
      {"?srl8_a_a_b0", &m::ByRegister<srl, a, 8, b0>},
      {"?sra8_a_a_b0", &m::ByRegister<sra, a, 8, b0>},
      {"?sll16_x_x_a", &m::ByRegister<sll, x, 16, a>},
      {"?srl16_x_x_a", &m::ByRegister<srl, x, 16, a>},
      {"?sra16_x_x_a", &m::ByRegister<sra, x, 16, a>},
      {"?sll32_l0_l0_a", &m::ByRegister<sll, l0, 32, a>},
      {"?srl32_l0_l0_a", &m::ByRegister<srl, l0, 32, a>},
      {"?sra32_l0_l0_a", &m::ByRegister<sra, l0, 32, a>},
      {"?sll32_l0_l0_db", &m::L0ByData<sll>},
      {"?srl32_l0_l0_db", &m::L0ByData<srl>},
      {"?sra32_l0_l0_db", &m::L0ByData<sra>},
      {"?sll32_0x_0x_a", &m::AtXByA<sll>},
      {"?srl32_0x_0x_a", &m::AtXByA<srl>},
      {"?sra32_0x_0x_a", &m::AtXByA<sra>},
  };
  const auto found = models.find(name);
  return found == models.end() ? nullptr : found->second;
}
