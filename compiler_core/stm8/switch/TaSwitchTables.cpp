// The switch generators with a table after the function: value-lookup tables of 8-bit and
// 16-bit values searched by a library routine, and a table of addresses indexed by the value.
// Each leaves the chosen address in X and jumps through it.
#include "compiler_core/stm8/switch/TaSwitchGenerators.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaGenSettings.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaCondition.h"
#include "compiler_core/stm8/model/TaOutput.h"
#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/stm8/switch/TaSwitch.h"

#include <string>

namespace TaSwitch {
namespace Generators {
namespace {

using Style = TtSwitchAnalyzer::Style;
using F = TaInstrFactory;

constexpr uint64_t kLargestIndexRange = 32768;

TaOp Reg(uint32_t number) { return TaOp::FromRegisterIndex(number); }

// A table's address entry of a label.
std::string AddressLine(EbkLabel* label) {
  return "DC16      " + TaOp::LabelImm(16, label, 0).SetOperator(TaOp::kLwrd).ToText();
}

// Where the tables cannot go: above the 64 KiB the labels reach, or with far data.
bool TablesDeclined(const TtSwitchAnalyzer& analyzer, uint32_t bits) {
  return analyzer.Width() != bits || IsHugeFunction() || TaIsLargeDataModel();
}

bool IsRamfunc() {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  return settings && settings->IsRamfunc();
}

void JumpThroughX() { F::JP(TaOp::MakeInd(0, Reg(TaReg::kX), false)); }

// The value-lookup tables: entries of value and address in ascending unsigned order, then
// the default's entry with the value 0. The routine is called far wherever library calls
// are, which the estimates count.
// The routine's cycles: `kFewest` for a match in the first entry, `kPerCase` for each entry
// searched, `kMost` besides them for the default.
template <class Generator, uint32_t kBits, uint32_t kFewest, uint32_t kPerCase, uint32_t kMost>
class LookupTable : public Cloning<Generator> {
public:
  using Cloning<Generator>::Cloning;
  void CanServe(bool& signedOrder, bool& unsignedOrder) const final {
    signedOrder = false;
    unsignedOrder = true;
  }
  bool SizeEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& code, uint32_t& data) const final {
    if (TablesDeclined(analyzer, kBits)) return false;
    code = CodeBytes();
    data = EntryBytes() * (analyzer.Count() + 1);
    return true;
  }
  // A search is too slow for a function that runs from RAM for speed.
  bool SpeedEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& fewest, uint32_t& typical,
                     uint32_t& most) const final {
    if (TablesDeclined(analyzer, kBits) || IsRamfunc()) return false;
    const uint32_t far = TaGenCallsAreFar() ? 1 : 0;
    fewest = kFewest + far;
    most = kPerCase * analyzer.Count() + kMost + far;
    typical = (fewest + most) / 2;
    return true;
  }

protected:
  static constexpr uint32_t EntryBytes() { return kBits / 8 + 2; }
  static uint32_t CodeBytes() { return (kBits == 8 ? 7 : 8) + (TaGenCallsAreFar() ? 1 : 0); }

  uint32_t Code(const char* name, const TaLibfun::Base& routine) {
    const TtSwitchAnalyzer& analyzer = this->Checked(name, "DoGenerateCode", kBits);
    EbkLabel* table = NewTableLabel();
    F::LDW(Reg(kBits == 8 ? TaReg::kX : TaReg::kY), TaOp::LabelImm(16, table, 0));
    TaGen::LibCall(routine, false, true);
    JumpThroughX();
    EmitTable(*this, table, EntryBytes() * (analyzer.Count() + 1));
    return uint32_t(CodeBytes());
  }

  uint32_t Data(const char* name, TaLineSink& sink) {
    const TtSwitchAnalyzer& analyzer = this->Checked(name, "DoGenerateData", kBits);
    const std::string value = kBits == 8 ? "DC8       " : "DC16      ";
    auto entry = [&](uint64_t number, EbkLabel* label) {
      sink.EmitLine(value + TaOp::MakeImm(kBits, int64_t(number)).ToText(), kBits / 8);
      sink.EmitLine(AddressLine(label), 2);
    };
    for (auto at = analyzer.Begin(Style::kPlain); at != analyzer.End(Style::kPlain); at.Advance())
      entry(at.Value(), at.Label());
    entry(0, analyzer.DefaultLabel());
    return uint32_t(EntryBytes() * (analyzer.Count() + 1));
  }
};

class TaTableSwitch8VLT final : public LookupTable<TaTableSwitch8VLT, 8, 16, 7, 18> {
public:
  using LookupTable::LookupTable;
  int Kind() const override { return 4; }
  uint32_t DoGenerateCode() override { return Code("TaTableSwitch8VLT", TaLibfun::Switch8Lookup()); }
  uint32_t DoGenerateData(TaLineSink& sink) override { return Data("TaTableSwitch8VLT", sink); }
};

class TaTableSwitch16VLT final : public LookupTable<TaTableSwitch16VLT, 16, 27, 12, 22> {
public:
  using LookupTable::LookupTable;
  int Kind() const override { return 5; }
  uint32_t DoGenerateCode() override { return Code("TaTableSwitch16VLT", TaLibfun::Switch16Lookup()); }
  uint32_t DoGenerateData(TaLineSink& sink) override { return Data("TaTableSwitch16VLT", sink); }
};

// One address for every value from the smallest case to the largest. Ranges above 32,768
// entries would overflow the doubled index and the near code segment.
class TaIndexSwitch16 final : public Cloning<TaIndexSwitch16> {
public:
  using Cloning::Cloning;
  int Kind() const override { return 6; }
  void CanServe(bool& signedOrder, bool& unsignedOrder) const override {
    signedOrder = false;
    unsignedOrder = true;
  }
  bool SizeEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& code, uint32_t& data) const override {
    if (Declined(analyzer)) return false;
    code = 14;
    data = uint32_t(2 * analyzer.ValueRange());
    return true;
  }
  bool SpeedEstimate(const TtSwitchAnalyzer& analyzer, uint32_t& fewest, uint32_t& typical,
                     uint32_t& most) const override {
    if (Declined(analyzer)) return false;
    fewest = 6;
    typical = most = 11;
    return true;
  }

  uint32_t DoGenerateCode() override {
    const TtSwitchAnalyzer& analyzer = Checked("TaIndexSwitch16", "DoGenerateCode", 16);
    const TaOp x = Reg(TaReg::kX);
    EbkLabel* table = NewTableLabel();
    const uint64_t minimum = analyzer.Minimum();
    if (minimum != 0) F::SUBW(x, TaOp::MakeImm(16, int64_t(minimum)));
    F::CPW(x, TaOp::MakeImm(16, int64_t(analyzer.ValueRange())));
    Branch(TaCondition::kNc, analyzer.DefaultLabel());
    F::SLLW(x);
    F::LDW(x, TaOp::MakeInd(16, TaOp::MakePlus(16, 24, TaOp::LabelImm(16, table, 0), x), false));
    JumpThroughX();
    EmitTable(*this, table, uint32_t(2 * analyzer.ValueRange()));
    // SUBW 3, CPW 3, JRNC 2, SLLW 1, LDW 3, JP 1.
    return uint32_t(minimum != 0 ? 13 : 10);
  }

  uint32_t DoGenerateData(TaLineSink& sink) override {
    const TtSwitchAnalyzer& analyzer = Checked("TaIndexSwitch16", "DoGenerateData", 16);
    const std::string fallback = AddressLine(analyzer.DefaultLabel());
    uint64_t expected = analyzer.Minimum();
    for (auto at = analyzer.Begin(Style::kPlain); at != analyzer.End(Style::kPlain); at.Advance()) {
      for (; expected < at.Value(); ++expected) {
        sink.SetMode(9);
        sink.EmitLine(fallback, 2);
      }
      sink.SetMode(9);
      sink.EmitLine(AddressLine(at.Label()), 2);
      expected = at.Value() + 1;
    }
    return uint32_t(2 * analyzer.ValueRange());
  }

private:
  static bool Declined(const TtSwitchAnalyzer& analyzer) {
    return TablesDeclined(analyzer, 16) || analyzer.ValueRange() > kLargestIndexRange;
  }
};

}  // namespace

const TtSwitchGenerator& TableSwitch8VLT() {
  static const TaTableSwitch8VLT prototype(nullptr);
  return prototype;
}

const TtSwitchGenerator& TableSwitch16VLT() {
  static const TaTableSwitch16VLT prototype(nullptr);
  return prototype;
}

const TtSwitchGenerator& IndexSwitch16() {
  static const TaIndexSwitch16 prototype(nullptr);
  return prototype;
}

}  // namespace Generators
}  // namespace TaSwitch
