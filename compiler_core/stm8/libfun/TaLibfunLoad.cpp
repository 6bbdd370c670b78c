// The loads and stores of the 24- and 32-bit virtual registers: ?load32_l2_xsp reads ?l2 from
// SP + X, ?load24_0x_e1 writes ?e1 to the address in X. The stack forms work on 24-bit
// addresses, so SP + offset never wraps at 64 KiB.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <map>
#include <memory>
#include <string>
#include <cctype>
#include <tuple>

namespace {

using TaLibfun::MemoryForm;

const char* FormName(MemoryForm form) {
  switch (form) {
    case MemoryForm::kAtX: return "0x";
    case MemoryForm::kSpPlusA: return "asp";
    case MemoryForm::kSpPlusX: return "xsp";
    case MemoryForm::kSpPlusByte: return "dbsp";
  }
  return "";
}

// The class name that the register check reports: ImplLoad24_V_ASP, ImplLoad32_DBSP_V ...
std::string ClassName(uint32_t bits, MemoryForm form, bool store) {
  std::string memory = FormName(form);
  for (char& c : memory) c = char(std::toupper(static_cast<unsigned char>(c)));
  return "ImplLoad" + std::to_string(bits) + (store ? "_" + memory + "_V" : "_V_" + memory);
}

class ImplLoad final : public ta_libfun::Impl {
public:
  ImplLoad(uint32_t bits, MemoryForm form, bool store, uint32_t reg) : bits_(bits), form_(form), store_(store), reg_(reg) {
    if (TaReg(reg).SizeInBits() != bits || !TaReg(reg).IsVirtual()) {
      const std::string member = ClassName(bits, form, store);
      FatalGeneralErrorF("`anonymous-namespace'::%s::%s: bad reg", member.c_str(), member.c_str());
    }
    const std::string n = TaReg(reg).LibfunName();
    const std::string prefix = "?load" + std::to_string(bits) + "_";
    name_ = store ? prefix + FormName(form) + "_" + n : prefix + n + "_" + FormName(form);
  }

  std::string RoutineName() const override { return name_; }
  uint32_t InlineDataBits() const override { return form_ == MemoryForm::kSpPlusByte ? 8 : 0; }
  int32_t StackDelta() const override { return 0; }
  bool ReadsMemory() const override { return !store_; }
  bool WritesMemory() const override { return store_; }

  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    (store_ ? used : defined).Insert(reg_);
    switch (form_) {
      case MemoryForm::kAtX: used.Insert(TaReg::kX); break;
      case MemoryForm::kSpPlusA:
        used.Insert(TaReg::kA);
        used.Insert(TaReg::kSP);
        defined.Insert(TaReg::kX);
        break;
      case MemoryForm::kSpPlusX:
        used.Insert(TaReg::kX);
        used.Insert(TaReg::kSP);
        defined.Insert(TaReg::kX);
        break;
      case MemoryForm::kSpPlusByte:
        used.Insert(TaReg::kSP);
        defined.Insert(TaReg::kA);
        defined.Insert(TaReg::kX);
        break;
    }
    ta_libfun::InsertFlagClobber(defined);
    return true;
  }

  bool Apply(EctInputContext& input, EctOutputContext& output, const TaOp& data) const override {
    ta_libfun::ClobberFlags(output);
    EctValueNumberRef at;
    switch (form_) {
      case MemoryForm::kAtX: at = ta_libfun::Address24(input, TaReg::kX); break;
      case MemoryForm::kSpPlusA:
        at = ta_libfun::Address24(input, TaReg::kSP) + input.GetValue(TaReg::kA).Cast(24, 8, false);
        break;
      case MemoryForm::kSpPlusX:
        at = ta_libfun::Address24(input, TaReg::kSP) + ta_libfun::Address24(input, TaReg::kX);
        break;
      case MemoryForm::kSpPlusByte:
        at = ta_libfun::Address24(input, TaReg::kSP) + data.Value(true).Cast(24, 8, false);
        break;
    }
    const uint32_t bytes = bits_ / 8;
    if (store_) output.Memory(0)->StoreInd(bytes, at, input.GetValue(reg_), false);
    else output.SetValue(reg_, input.Memory(0)->LoadInd(bytes, at, false));
    return true;
  }

private:
  uint32_t bits_;
  MemoryForm form_;
  bool store_;
  uint32_t reg_;
  std::string name_;
};

const TaLibfun::Base& LoadInstance(const char* where, uint32_t bits, MemoryForm form, bool store, uint32_t reg) {
  if ((bits == 24 && form == MemoryForm::kSpPlusByte) || (bits == 32 && form == MemoryForm::kSpPlusA))
    FatalGeneralErrorF("TaLibfun::%s: no %s form.", where, FormName(form));
  static std::map<std::tuple<uint32_t, MemoryForm, bool, uint32_t>, std::unique_ptr<ImplLoad>> instances;
  std::unique_ptr<ImplLoad>& instance = instances[{bits, form, store, reg}];
  if (!instance) instance = std::make_unique<ImplLoad>(bits, form, store, reg);
  return *instance;
}

}  // namespace

namespace TaLibfun {

const Base& Load24(uint32_t reg, MemoryForm form) { return LoadInstance("Load24", 24, form, false, reg); }
const Base& Store24(uint32_t reg, MemoryForm form) { return LoadInstance("Store24", 24, form, true, reg); }
const Base& Load32(uint32_t reg, MemoryForm form) { return LoadInstance("Load32", 32, form, false, reg); }
const Base& Store32(uint32_t reg, MemoryForm form) { return LoadInstance("Store32", 32, form, true, reg); }

}  // namespace TaLibfun
