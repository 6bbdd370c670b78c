// The value models of the integer routines: what each leaves in the registers it sets, as
// value numbers of what it read and of the constant after the call. The tracker removes and
// keeps code on their strength; the library bench holds every routine to its model. Routines
// without one (the divisions, whose zero divisor the value numbers do not fold as the
// routines answer it, and those that work on memory) answer "not modelled".
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"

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

// The flags of the subtraction ?l0 - ?l1, which the compares leave and nothing else.
void Compare32(EctInputContext& input, EctOutputContext& output, const TaOp&) {
  const Vn a = input.GetValue(kL0), b = input.GetValue(kL1), r = a - b;
  const Vn borrow = Vn::Carry(EctValueConstants::kSub, 32, a, b, r);
  output.SetValue(TaReg::kFlagC, borrow);
  output.SetValue(TaReg::kFlagV, Vn::Carry(EctValueConstants::kSub, 31, a, b, r) ^ borrow);
  output.SetValue(TaReg::kFlagZ, r.LowBitsZero(32));
  output.SetValue(TaReg::kFlagN, r.SignBit(32));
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
// The shifts of the 4 bytes at (0,X) leave only their count known.
void CountInA(EctInputContext&, EctOutputContext& output, const TaOp&) { output.SetValue(TaReg::kA, Zero()); }

}  // namespace ta_libfun_models

ta_libfun::ArithModel ta_libfun::ArithModelOf(const std::string& name) {
  namespace m = ta_libfun_models;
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
      {"?ucmp32_c_l0_l1", &m::Compare32},
      {"?scmp32_c_l0_l1", &m::Compare32},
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
      {"?sll32_0x_0x_a", &m::CountInA},
      {"?srl32_0x_0x_a", &m::CountInA},
      {"?sra32_0x_0x_a", &m::CountInA},
  };
  const auto found = models.find(name);
  return found == models.end() ? nullptr : found->second;
}
