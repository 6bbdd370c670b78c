// The switch generators without a table: a compare chain for 8- and 16-bit values, one for
// 32-bit values in ?l0 compared by halves, and a chain that subtracts the differences between
// consecutive case values, each ending in a jump to the default.
#include "compiler_core/stm8/switch/TaSwitchGenerators.h"

#include "compiler_core/lowlevel/EbkLabel.h"
#include "compiler_core/stm8/data/TcType.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace TaSwitch {
namespace Generators {
namespace {

using Style = TtSwitchAnalyzer::Style;
using F = TaInstrFactory;

uint32_t Bytes(const TtSwitchAnalyzer& analyzer) { return uint32_t(TcType::Size(analyzer.TypeCode())); }

// The switch value's register: A for 8 bits, X for 16.
TaOp Value(uint32_t bits) { return TaOp::FromRegisterIndex(bits == 8 ? TaReg::kA : TaReg::kX); }

// Compares the register with each case value in turn. The compare only sets flags, so the register
// still holds the switch value for the next case, and since only equality is tested, any order of
// the cases works.
class TaIfSwitch8_16 final : public Cloning<TaIfSwitch8_16> {
public:
  using Cloning::Cloning;
  int Kind() const override { return 1; }
  void CanServe(bool& signedOrder, bool& unsignedOrder) const override { signedOrder = unsignedOrder = true; }

  // Each case costs a compare of s + 1 bytes and a two-byte branch, and the final jump adds two.
  // Ten 16-bit cases give 10 * 5 + 2 = 52. For other sizes the result is false and the outputs are
  // left unset.
  bool SizeEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& code, uint32_t& data) const override {
    const uint32_t s = Bytes(analyzer);
    if (s != 1 && s != 2) return false;
    code = analyzer.Count() * (s + 3) + 2;
    data = 0;
    return true;
  }
  // For ten 16-bit cases this gives fewest 4, typical 3 * 5 + 1 = 16 and most 32. The halving is
  // an integer division, so nine cases count as four in the typical figure.
  bool SpeedEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& fewest, uint32_t& typical,
                     uint32_t& most) const override {
    const uint32_t s = Bytes(analyzer), n = analyzer.Count();
    if (s != 1 && s != 2) return false;
    fewest = s + 2;
    typical = (s + 1) * (n / 2) + 1;
    most = (s + 1) * n + 2;
    return true;
  }

  // The byte count returned is computed from the number of cases, not measured. It repeats the
  // formula of SizeEstimate, so a change to the emitted sequence has to be made in both places.
  // With no cases, only the jump to the default is emitted.
  uint32_t DoGenerateCode() override {
    const TtSwitchAnalyzer& analyzer = Checked("TaIfSwitch8_16", "DoGenerateCode", 8, 16);
    const uint32_t bits = analyzer.Width();
    for (auto at = analyzer.Begin(Style::kPlain); at != analyzer.End(Style::kPlain); at.Advance()) {
      if (bits == 8)
        F::CP(Value(8), TaOp::MakeImm(8, int64_t(at.Value())));
      else
        F::CPW(Value(16), TaOp::MakeImm(16, int64_t(at.Value())));
      Branch(TaCondition::kEq, at.Label());
    }
    Jump(analyzer.DefaultLabel());
    return uint32_t(analyzer.Count() * (bits == 8 ? 4 : 5) + 2);
  }
};

// Tests the low half of ?l0 first and the high half only if the low one matches. The halves go
// through X, which is overwritten, while ?l0 keeps the switch value for the next case.
class TaIfSwitch32 final : public Cloning<TaIfSwitch32> {
public:
  using Cloning::Cloning;
  int Kind() const override { return 2; }
  void CanServe(bool& signedOrder, bool& unsignedOrder) const override { signedOrder = unsignedOrder = true; }

  // Each half takes a two-byte load, a three-byte compare and a two-byte branch, so a case costs
  // 14 bytes. Three cases give 3 * 14 + 2 = 44.
  bool SizeEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& code, uint32_t& data) const override {
    if (Bytes(analyzer) != 4) return false;
    code = 14 * analyzer.Count() + 2;
    data = 0;
    return true;
  }
  // For four cases: fewest 11, typical 6 * 2 + 1 = 13, most 42. The typical figure charges less
  // per case because a mismatch in the low half skips the second compare.
  bool SpeedEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& fewest, uint32_t& typical,
                     uint32_t& most) const override {
    if (Bytes(analyzer) != 4) return false;
    fewest = 11;
    typical = 6 * (analyzer.Count() / 2) + 1;
    most = 10 * analyzer.Count() + 2;
    return true;
  }

  uint32_t DoGenerateCode() override {
    const TtSwitchAnalyzer& analyzer = Checked("TaIfSwitch32", "DoGenerateCode", 32);
    const TaOp value = TaOp::FromRegisterIndex(TaReg::kL0);
    const TaOp x = TaOp::FromRegisterIndex(TaReg::kX);
    for (auto at = analyzer.Begin(Style::kPlain); at != analyzer.End(Style::kPlain); at.Advance()) {
      // Each case needs its own label, which a low-half mismatch jumps to in order to reach the
      // next case.
      auto* next = new EbkLabel(0);
      // X must be loaded anew for each case, as it holds the low or the high half depending on
      // where the previous case failed.
      F::LDW(x, value.Low());
      // For the case value 0x00012345 this compares with 0x2345, and the second compare below uses
      // 0x0001.
      F::CPW(x, TaOp::MakeImm(16, int64_t(at.Value() & 0xFFFF)));
      Branch(TaCondition::kNe, next);
      F::LDW(x, value.High());
      F::CPW(x, TaOp::MakeImm(16, int64_t((at.Value() >> 16) & 0xFFFF)));
      Branch(TaCondition::kEq, at.Label());
      F::Label(next);
    }
    Jump(analyzer.DefaultLabel());
    return uint32_t(14 * analyzer.Count() + 2);
  }
};

// The bytes of one step of the subtract chain: the value's distance from the previous case.
uint32_t SubtractBytes(uint64_t distance, uint32_t bits) { return distance <= 1 ? 1 : bits == 8 ? 2 : 3; }

// Turns the switch value into zero step by step, which makes small gaps cheap: a distance of 1
// needs a one-byte decrement instead of a compare with an immediate.
class TaSubSwitch8_16 final : public Cloning<TaSubSwitch8_16> {
public:
  using Cloning::Cloning;
  int Kind() const override { return 3; }
  // Only unsigned order is served, because the distances are unsigned 64-bit differences between
  // neighbours. If 0 came after 0xFF, the subtraction would wrap to a huge distance.
  void CanServe(bool& signedOrder, bool& unsignedOrder) const override {
    signedOrder = false;
    unsignedOrder = true;
  }

  // Follows the same walk as DoGenerateCode. The 8-bit cases 3, 4 and 10 have the distances 3, 1
  // and 6, so the steps take 2, 1 and 2 bytes; with three branches and the final jump the sum is 5
  // + 6 + 2 = 13.
  bool SizeEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& code, uint32_t& data) const override {
    const uint32_t bits = analyzer.Width();
    if (bits != 8 && bits != 16) return false;
    uint64_t previous = 0;
    code = 2;
    for (auto at = analyzer.Begin(Style::kPlain); at != analyzer.End(Style::kPlain); at.Advance()) {
      code += SubtractBytes(at.Value() - previous, bits) + 2;
      previous = at.Value();
    }
    data = 0;
    return true;
  }
  // Unlike the size estimate this ignores the distances and charges every step as a full
  // subtraction. Ten 8-bit cases give fewest 3, typical 2 * 5 + 1 = 11 and most 22.
  bool SpeedEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& fewest, uint32_t& typical,
                     uint32_t& most) const override {
    const uint32_t bits = analyzer.Width(), n = analyzer.Count();
    if (bits != 8 && bits != 16) return false;
    const uint32_t step = bits == 8 ? 2 : 3;
    fewest = step + 1;
    typical = step * (n / 2) + 1;
    most = step * n + 2;
    return true;
  }

  // After each step the register holds the switch value minus the current case value, so a
  // match falls to the branch of its case.
  uint32_t DoGenerateCode() override {
    const TtSwitchAnalyzer& analyzer = Checked("TaSubSwitch8_16", "DoGenerateCode", 8, 16);
    const uint32_t bits = analyzer.Width();
    const TaOp value = Value(bits);
    // Starting from 0 makes the first distance the first case value itself.
    uint64_t previous = 0;
    uint32_t bytes = 2;
    for (auto at = analyzer.Begin(Style::kPlain); at != analyzer.End(Style::kPlain); at.Advance()) {
      // For the cases 5, 6 and 9 the steps subtract 5, 1 and 3. A switch value of 9 becomes 4,
      // then 3, then 0, and the third branch is taken.
      const uint64_t distance = at.Value() - previous;
      // A distance of 0 occurs when the first case value is 0. Nothing is subtracted then, so a
      // test instruction has to set the zero flag for the branch.
      if (distance == 1)
        bits == 8 ? F::DEC(value) : F::DECW(value);
      else if (distance == 0)
        bits == 8 ? F::TNZ(value) : F::TNZW(value);
      else if (bits == 8)
        F::SUB(value, TaOp::MakeImm(8, int64_t(distance)), true);
      else
        F::SUBW(value, TaOp::MakeImm(16, int64_t(distance)));
      Branch(TaCondition::kEq, at.Label());
      bytes += SubtractBytes(distance, bits) + 2;
      previous = at.Value();
    }
    // The chain has altered the register by now: it holds the switch value minus the last case
    // value, so code at the default label cannot read the switch value from it.
    Jump(analyzer.DefaultLabel());
    return uint32_t(bytes);
  }
};

}  // namespace

// The prototype has no analyzer. Its kind, orders and estimates work without one, since the
// estimates get theirs as an argument, but DoGenerateCode on it would stop in Checked.
const TtSwitchGenerator& IfSwitch8_16() {
  static const TaIfSwitch8_16 prototype(nullptr);
  return prototype;
}

const TtSwitchGenerator& IfSwitch32() {
  static const TaIfSwitch32 prototype(nullptr);
  return prototype;
}

const TtSwitchGenerator& SubSwitch8_16() {
  static const TaSubSwitch8_16 prototype(nullptr);
  return prototype;
}

}  // namespace Generators
}  // namespace TaSwitch
