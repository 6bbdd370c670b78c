// The 32-bit increment and decrement of one virtual register in place: ?inc32_l2_l2 adds one
// to ?l2 through X, which it changes with the four flags.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <map>
#include <memory>
#include <string>

namespace {

class ImplIncDec32 final : public ta_libfun::Impl {
public:
  ImplIncDec32(const char* member, const char* prefix, uint32_t reg, bool increments)
      : reg_(reg), increments_(increments) {
    if (reg < TaReg::kL0 || reg > TaReg::kL3)
      FatalGeneralErrorF("`anonymous-namespace'::%s::%s: bad reg", member, member);
    const std::string n = TaReg(reg).LibfunName();
    name_ = prefix + n + "_" + n;
  }

  std::string RoutineName() const override { return name_; }
  int32_t StackDelta() const override { return 0; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    used.Insert(reg_);
    for (uint32_t changed : {reg_, uint32_t(TaReg::kX), uint32_t(TaReg::kFlagC), uint32_t(TaReg::kFlagZ),
                             uint32_t(TaReg::kFlagN), uint32_t(TaReg::kFlagV)})
      defined.Insert(changed);
    return true;
  }
  bool DoApply(EctInputContext& input, EctOutputContext& output) const override {
    const EctValueNumberRef value = input.GetValue(reg_), one = EctValueNumberRef::FromConstant(1u);
    output.SetValue(reg_, increments_ ? value + one : value - one);
    return true;
  }

private:
  uint32_t reg_;
  bool increments_;
  std::string name_;
};

const TaLibfun::Base& IncDecInstance(std::map<uint32_t, std::unique_ptr<ImplIncDec32>>& instances, const char* member,
                                     const char* prefix, uint32_t reg, bool increments) {
  std::unique_ptr<ImplIncDec32>& instance = instances[reg];
  if (!instance) instance = std::make_unique<ImplIncDec32>(member, prefix, reg, increments);
  return *instance;
}

}  // namespace

namespace TaLibfun {

const Base& Inc32(uint32_t reg) {
  static std::map<uint32_t, std::unique_ptr<ImplIncDec32>> instances;
  return IncDecInstance(instances, "ImplInc32_LN", "?inc32_", reg, true);
}

const Base& Dec32(uint32_t reg) {
  static std::map<uint32_t, std::unique_ptr<ImplIncDec32>> instances;
  return IncDecInstance(instances, "ImplDec32_LN", "?dec32_", reg, false);
}

}  // namespace TaLibfun
