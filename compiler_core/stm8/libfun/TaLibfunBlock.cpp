// The block copies, the data EEPROM writers and the copies of long arguments onto the stack.
// The copies between 16-bit addresses tell the tracker which bytes moved when the count is
// known, and what the routine leaves in its registers; the others are not modelled.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/data/TaModel.h"
#include "compiler_core/stm8/function/TaTargetSettings.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using ta_libfun::Convention;
using ta_libfun::ImplFixed;

constexpr uint32_t kA = TaReg::kA, kX = TaReg::kX, kY = TaReg::kY, kSP = TaReg::kSP;
constexpr uint32_t kW0 = TaReg::kW0, kW2 = TaReg::kW0 + 2, kE0 = TaReg::kE0, kE1 = TaReg::kE0 + 1;
constexpr uint32_t kL0 = TaReg::kL0, kL1 = TaReg::kL0 + 1;

// The copies from Y to X of 16-bit addresses: the count the caller pushed (`fromStack`) or A.
class ImplMove16 final : public ImplFixed {
public:
  ImplMove16(const char* name, bool fromStack, Convention convention)
      : ImplFixed(name, std::move(convention)), fromStack_(fromStack) {}

  bool DoApply(EctInputContext& input, EctOutputContext& output) const override {
    ta_libfun::ClobberFlags(output);
    const EctValueNumberRef one = EctValueNumberRef::FromConstant(1);
    const EctValueNumberRef count =
        fromStack_ ? input.Memory(0)->LoadInd(2, ta_libfun::Address24(input, kSP) + one, false) : input.GetValue(kA);
    const EctValueNumberRef destination = ta_libfun::Address24(input, kX);
    const EctValueNumberRef source = ta_libfun::Address24(input, kY);
    int32_t n = 0;
    if (count.GetConstantInRange(n, 0, fromStack_ ? 65535 : 255)) {
      for (int32_t i = 0; i < n; ++i) {
        const EctValueNumberRef offset = EctValueNumberRef::FromConstant(i);
        output.Memory(0)->StoreInd(1, destination + offset, input.Memory(0)->LoadInd(1, source + offset, false), false);
      }
    } else {
      input.Memory(0)->UseAliasedMemory();
      output.Memory(0)->DefAliasedMemory();
    }
    const EctValueNumberRef wide = count.Cast(24, fromStack_ ? 16 : 8, false);
    if (fromStack_) {
      output.SetValue(kY, (destination + wide).Cast(16, 24, false));
      output.SetValue(kX, count);
      output.SetValue(kW0, source.Cast(16, 24, false));
    } else {
      output.SetValue(kX, (source + wide).Cast(16, 24, false));
      output.SetValue(kY, (destination + wide).Cast(16, 24, false));
      output.SetValue(kA, EctValueNumberRef::FromConstant(0).Cast(8, 8, false));
    }
    return true;
  }

private:
  bool fromStack_;
};

Convention Copy(std::vector<uint32_t> used, std::vector<uint32_t> defined) {
  return Convention{std::move(used), std::move(defined), 0, true, true, false};
}

Convention EepromWrite(std::vector<uint32_t> used) {
  return Convention{std::move(used), {kA, kX, kY, kL0, kL1}, 0, false, true, true};
}

// Whether the function being generated reaches library routines by far calls.
bool CalledFar() {
  const TaTargetSettings* settings = TaTargetSettings::Instance();
  return TaIsFarCodeModel() || (settings && settings->IsFar());
}

// The far flavour keeps the top byte of its return address in a byte beside the source
// pointer while it pushes: ?b2 beside ?w0, ?b0 beside ?e0.
class ImplLongArg final : public ImplFixed {
public:
  ImplLongArg(std::string name, Convention convention, uint32_t kept)
      : ImplFixed(std::move(name), std::move(convention)), kept_(kept) {}

  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    ImplFixed::UseDef(used, defined);
    if (CalledFar()) defined.Insert(kept_);
    return true;
  }

private:
  uint32_t kept_;
};

const TaLibfun::Base& LongArg(const char* name, std::vector<uint32_t> used, uint32_t kept, int32_t byteCount,
                              std::map<int32_t, std::unique_ptr<ImplLongArg>>& instances) {
  std::unique_ptr<ImplLongArg>& instance = instances[byteCount];
  if (!instance)
    instance = std::make_unique<ImplLongArg>(name, Convention{std::move(used), {kA, kX, kY, kSP}, -byteCount, true, true,
                                                              false},
                                             kept);
  return *instance;
}

}  // namespace

namespace TaLibfun {

const Base& Move1616() {
  static const ImplMove16 instance("?move1616_v_x_y_tos16", true, Copy({kX, kY, kSP}, {kX, kY, kW0}));
  return instance;
}

const Base& Move1616Small() {
  static const ImplMove16 instance("?move1616_v_x_y_a", false, Copy({kX, kY, kA}, {kX, kY, kA}));
  return instance;
}

const Base& Move1624() {
  static const ImplFixed instance("?move1624_v_x_e0_y", Copy({kX, kY, kE0}, {kX, kY, kW2}));
  return instance;
}

const Base& Move2416() {
  static const ImplFixed instance("?move2416_v_e0_x_y", Copy({kX, kY, kE0}, {kX, kY, kW2}));
  return instance;
}

const Base& Move2424() {
  static const ImplFixed instance("?move2424_v_e0_e1_x", Copy({kX, kE0, kE1}, {kX}));
  return instance;
}

const Base& EepromWrite8() {
  static const ImplFixed instance("__eeprom_write_8", EepromWrite({kA, kX}));
  return instance;
}

const Base& EepromWrite16() {
  static const ImplFixed instance("__eeprom_write_16", EepromWrite({kX, kY}));
  return instance;
}

const Base& EepromWrite24() {
  static const ImplFixed instance("__eeprom_write_24", EepromWrite({kX, kE0}));
  return instance;
}

const Base& EepromWrite32() {
  static const ImplFixed instance("__eeprom_write_32", EepromWrite({kX, kL0}));
  return instance;
}

const Base& EepromWriteMany() {
  // A copy into the EEPROM: it reads its source as well.
  static const ImplFixed instance("__eeprom_write_many", Convention{{kX, kY, kE0}, {kA, kX, kY, kL0, kL1}, 0, true, true, false});
  return instance;
}

const Base& LongArg16(int32_t byteCount) {
  static std::map<int32_t, std::unique_ptr<ImplLongArg>> instances;
  return LongArg("?longfarg16_v_w0_x", {kX, kW0, kSP}, TaReg::kB0 + 2, byteCount, instances);
}

const Base& LongArg16Small(int32_t byteCount) {
  static std::map<int32_t, std::unique_ptr<ImplLongArg>> instances;
  return LongArg("?longfarg16_v_w0_a", {kA, kX, kW0, kSP}, TaReg::kB0 + 2, byteCount, instances);
}

const Base& LongArg24(int32_t byteCount) {
  static std::map<int32_t, std::unique_ptr<ImplLongArg>> instances;
  return LongArg("?longfarg24_v_e0_x", {kX, kE0, kSP}, TaReg::kB0, byteCount, instances);
}

const Base& Switch8Lookup() {
  static const ImplFixed instance("?switch8vlt_0x_a_0x", Convention{{kA, kX}, {kX}, 0, false, false, true});
  return instance;
}

const Base& Switch16Lookup() {
  static const ImplFixed instance("?switch16vlt_0x_x_0y", Convention{{kX, kY}, {kX, kW0}, 0, false, false, true});
  return instance;
}

}  // namespace TaLibfun
