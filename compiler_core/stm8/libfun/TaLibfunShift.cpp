// The shift routines: five families with the count in a register or after the call (8 bits
// in A, 16 in X, 32 in memory at X, 32 in ?l0 by A or by a data byte), whose conventions are
// their rows of the contract table, and the routines with the count fixed in the name
// (?sll8_a_a_5, ?sra16_x_x_12), which read and change their value and the four flags.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

using TaLibfun::ShiftKind;

void InsertShiftFlags(SmallBitSet& defined) {
  for (uint32_t flag : {TaReg::kFlagC, TaReg::kFlagZ, TaReg::kFlagN, TaReg::kFlagV}) defined.Insert(flag);
}

const char* Mnemonic(ShiftKind kind) {
  switch (kind) {
    case ShiftKind::kLeft: return "sll";
    case ShiftKind::kRightLogic: return "srl";
    case ShiftKind::kRightArith: return "sra";
  }
  return "";
}

// A routine with the count in its name, of one register; the family's class name goes into
// the message for a count the library has no routine for.
class ImplShiftConstant final : public ta_libfun::Impl {
public:
  ImplShiftConstant(const char* member, const char* prefix, ShiftKind kind, uint32_t reg, int32_t count, int32_t lowest,
                    int32_t highest)
      : name_(prefix + std::to_string(count)), kind_(kind), reg_(reg), count_(count) {
    if (count < lowest || count > highest)
      FatalGeneralErrorF("`anonymous-namespace'::%s::%s: bad count", member, member);
  }

  std::string RoutineName() const override { return name_; }
  int32_t StackDelta() const override { return 0; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    used.Insert(reg_);
    defined.Insert(reg_);
    InsertShiftFlags(defined);
    return true;
  }
  bool DoApply(EctInputContext& input, EctOutputContext& output) const override {
    const EctValueNumberRef count = EctValueNumberRef::FromConstant(uint64_t(count_));
    output.SetValue(reg_, ta_libfun::Shifted(kind_, input.GetValue(reg_), count, TaReg(reg_).SizeInBits()));
    return true;
  }

private:
  std::string name_;
  ShiftKind kind_;
  uint32_t reg_;
  int32_t count_;
};

// One shared instance per routine name, made on its first request.
const TaLibfun::Base& Shared(const std::string& name, const std::function<std::unique_ptr<TaLibfun::Base>()>& make) {
  static std::map<std::string, std::unique_ptr<TaLibfun::Base>> instances;
  std::unique_ptr<TaLibfun::Base>& instance = instances[name];
  if (!instance) instance = make();
  return *instance;
}

// The variable-count routines answer from their rows of the contract table.
const TaLibfun::Base& Variable(ShiftKind kind, const char* form) {
  return ta_libfun::ContractRoutine("?" + std::string(Mnemonic(kind)) + form);
}

struct ConstantMember {
  const char* member;
  const char* prefix;
  int32_t lowest;
  int32_t highest;
};

const TaLibfun::Base& Constant(const ConstantMember& member, ShiftKind kind, uint32_t reg, int32_t count) {
  return Shared(member.prefix + std::to_string(count), [&] {
    return std::make_unique<ImplShiftConstant>(member.member, member.prefix, kind, reg, count, member.lowest,
                                               member.highest);
  });
}

}  // namespace

EctValueNumberRef ta_libfun::Shifted(ShiftKind kind, const EctValueNumberRef& value, const EctValueNumberRef& count,
                                     uint32_t bits) {
  switch (kind) {
    case ShiftKind::kLeft: return value << count;
    case ShiftKind::kRightLogic: return value >> count;
    case ShiftKind::kRightArith: return value.Asr(count, bits);
  }
  return {};
}

namespace TaLibfun {

const Base& ShiftVariable8(ShiftKind kind) { return Variable(kind, "8_a_a_b0"); }
const Base& ShiftVariable16(ShiftKind kind) { return Variable(kind, "16_x_x_a"); }
const Base& ShiftMemory32(ShiftKind kind) { return Variable(kind, "32_0x_0x_a"); }
const Base& ShiftL0ByA(ShiftKind kind) { return Variable(kind, "32_l0_l0_a"); }
const Base& ShiftL0ByByte(ShiftKind kind) { return Variable(kind, "32_l0_l0_db"); }

const Base& ShiftConstant8(ShiftKind kind, int32_t count) {
  static constexpr std::array<ConstantMember, 3> kMembers{{{"ImplSll8_A_A_K", "?sll8_a_a_", 5, 6},
                                                           {"ImplSrl8_A_A_K", "?srl8_a_a_", 5, 6},
                                                           {"ImplSra8_A_A_K", "?sra8_a_a_", 4, 7}}};
  return Constant(kMembers[size_t(kind)], kind, TaReg::kA, count);
}

const Base& ShiftConstant16(ShiftKind kind, int32_t count) {
  static constexpr std::array<ConstantMember, 3> kMembers{{{"ImplSll16_X_X_K", "?sll16_x_x_", 4, 15},
                                                           {"ImplSrl16_X_X_K", "?srl16_x_x_", 4, 15},
                                                           {"ImplSra16_X_X_K", "?sra16_x_x_", 4, 15}}};
  return Constant(kMembers[size_t(kind)], kind, TaReg::kX, count);
}

}  // namespace TaLibfun
