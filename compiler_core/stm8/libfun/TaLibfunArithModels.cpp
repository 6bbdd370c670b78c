// The value models of the integer routines: what each leaves in the registers it sets, as
// value numbers of what it read. The tracker removes and keeps code on their strength; the
// library bench holds every routine to its model. Routines without one answer "not modelled".
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"

#include <map>

namespace ta_libfun_models {

using Vn = EctValueNumberRef;
constexpr uint32_t kL0 = TaReg::kL0, kL1 = TaReg::kL0 + 1;

Vn Zero() { return Vn::FromConstant(0u); }

// ?l0 = ?l0 op ?l1; ?l1 stays.
template <Vn (*op)(const Vn&, const Vn&)>
void WithL1(EctInputContext& input, EctOutputContext& output) {
  output.SetValue(kL0, op(input.GetValue(kL0), input.GetValue(kL1)));
}
Vn Add(const Vn& a, const Vn& b) { return a + b; }
Vn Sub(const Vn& a, const Vn& b) { return a - b; }
Vn Mul(const Vn& a, const Vn& b) { return a * b; }
Vn And(const Vn& a, const Vn& b) { return a & b; }
Vn Or(const Vn& a, const Vn& b) { return a | b; }
Vn Xor(const Vn& a, const Vn& b) { return a ^ b; }

void Neg32(EctInputContext& input, EctOutputContext& output) { output.SetValue(kL0, input.GetValue(kL0).Negate()); }
void Not32(EctInputContext& input, EctOutputContext& output) { output.SetValue(kL0, ~input.GetValue(kL0)); }
void Sext32FromX(EctInputContext& input, EctOutputContext& output) {
  output.SetValue(kL0, input.GetValue(TaReg::kX).Cast(32, 16, true));
}
void Sext32FromA(EctInputContext& input, EctOutputContext& output) {
  output.SetValue(kL0, input.GetValue(TaReg::kA).Cast(32, 8, true));
}
void Sext16(EctInputContext& input, EctOutputContext& output) {
  output.SetValue(TaReg::kX, input.GetValue(TaReg::kA).Cast(16, 8, true));
}
// The variable-count shifts count their register down to 0; the value itself is not claimed.
void CountInB0(EctInputContext&, EctOutputContext& output) { output.SetValue(TaReg::kB0, Zero()); }
void CountInA(EctInputContext&, EctOutputContext& output) { output.SetValue(TaReg::kA, Zero()); }

}  // namespace ta_libfun_models

ta_libfun::ArithModel ta_libfun::ArithModelOf(const std::string& name) {
  namespace m = ta_libfun_models;
  static const std::map<std::string, ArithModel> models = {
      {"?add32_l0_l0_l1", &m::WithL1<m::Add>},  {"?sub32_l0_l0_l1", &m::WithL1<m::Sub>},
      {"?mul32_l0_l0_l1", &m::WithL1<m::Mul>},  {"?and32_l0_l0_l1", &m::WithL1<m::And>},
      {"?or32_l0_l0_l1", &m::WithL1<m::Or>},    {"?xor32_l0_l0_l1", &m::WithL1<m::Xor>},
      {"?neg32_l0_l0", &m::Neg32},              {"?not32_l0_l0", &m::Not32},
      {"?sext32_l0_x", &m::Sext32FromX},        {"?sext32_l0_a", &m::Sext32FromA},
      {"?sext16_x_a", &m::Sext16},              {"?sll8_a_a_b0", &m::CountInB0},
      {"?srl8_a_a_b0", &m::CountInB0},          {"?sra8_a_a_b0", &m::CountInB0},
      {"?sll16_x_x_a", &m::CountInA},           {"?srl16_x_x_a", &m::CountInA},
      {"?sra16_x_x_a", &m::CountInA},           {"?sll32_0x_0x_a", &m::CountInA},
      {"?srl32_0x_0x_a", &m::CountInA},         {"?sra32_0x_0x_a", &m::CountInA},
      {"?sll32_l0_l0_a", &m::CountInA},         {"?srl32_l0_l0_a", &m::CountInA},
      {"?sra32_l0_l0_a", &m::CountInA},
  };
  const auto found = models.find(name);
  return found == models.end() ? nullptr : found->second;
}
