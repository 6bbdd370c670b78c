// The shift routines: five families with the count in a register or after the call (8 bits
// in A, 16 in X, 32 in memory at X, 32 in ?l0 by A or by a data byte) and the routines with
// the count fixed in the name (?sll8_a_a_5, ?sra16_x_x_12). Each reads its value and count
// and changes the value, the count register of the variable forms and the four flags.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// A routine of a variable-count family: its registers by number, its data and memory use.
class ImplShiftVariable final : public ta_libfun::Impl {
public:
  ImplShiftVariable(std::string name, std::vector<uint32_t> used, std::vector<uint32_t> defined, uint32_t dataBits,
                    bool memory)
      : name_(std::move(name)), used_(std::move(used)), defined_(std::move(defined)), dataBits_(dataBits),
        memory_(memory) {}

  std::string RoutineName() const override { return name_; }
  uint32_t InlineDataBits() const override { return dataBits_; }
  int32_t StackDelta() const override { return 0; }
  bool ReadsMemory() const override { return memory_; }
  bool WritesMemory() const override { return memory_; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    for (uint32_t reg : used_) used.Insert(reg);
    for (uint32_t reg : defined_) defined.Insert(reg);
    InsertShiftFlags(defined);
    return true;
  }

private:
  std::string name_;
  std::vector<uint32_t> used_;
  std::vector<uint32_t> defined_;
  uint32_t dataBits_;
  bool memory_;
};

// A routine with the count in its name, of one register; the family's class name goes into
// the message for a count the library has no routine for.
class ImplShiftConstant final : public ta_libfun::Impl {
public:
  ImplShiftConstant(const char* member, const char* prefix, uint32_t reg, int32_t count, int32_t lowest,
                    int32_t highest)
      : name_(prefix + std::to_string(count)), reg_(reg) {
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
private:
  std::string name_;
  uint32_t reg_;
};

// One shared instance per routine name, made on its first request.
const TaLibfun::Base& Shared(const std::string& name, const std::function<std::unique_ptr<TaLibfun::Base>()>& make) {
  static std::map<std::string, std::unique_ptr<TaLibfun::Base>> instances;
  std::unique_ptr<TaLibfun::Base>& instance = instances[name];
  if (!instance) instance = make();
  return *instance;
}

const TaLibfun::Base& Variable(const std::string& name, std::vector<uint32_t> used, std::vector<uint32_t> defined,
                               uint32_t dataBits = 0, bool memory = false) {
  return Shared(name, [&] {
    return std::make_unique<ImplShiftVariable>(name, std::move(used), std::move(defined), dataBits, memory);
  });
}

struct ConstantMember {
  const char* member;
  const char* prefix;
  int32_t lowest;
  int32_t highest;
};

const TaLibfun::Base& Constant(const ConstantMember& member, uint32_t reg, int32_t count) {
  return Shared(member.prefix + std::to_string(count), [&] {
    return std::make_unique<ImplShiftConstant>(member.member, member.prefix, reg, count, member.lowest, member.highest);
  });
}

}  // namespace

namespace TaLibfun {

const Base& ShiftVariable8(ShiftKind kind) {
  const uint32_t b0 = TaReg::kB0;
  return Variable("?" + std::string(Mnemonic(kind)) + "8_a_a_b0", {TaReg::kA, b0}, {TaReg::kA, b0});
}

const Base& ShiftVariable16(ShiftKind kind) {
  return Variable("?" + std::string(Mnemonic(kind)) + "16_x_x_a", {TaReg::kA, TaReg::kX}, {TaReg::kX, TaReg::kA});
}

const Base& ShiftMemory32(ShiftKind kind) {
  return Variable("?" + std::string(Mnemonic(kind)) + "32_0x_0x_a", {TaReg::kA, TaReg::kX}, {TaReg::kA}, 0, true);
}

const Base& ShiftL0ByA(ShiftKind kind) {
  return Variable("?" + std::string(Mnemonic(kind)) + "32_l0_l0_a", {TaReg::kA, TaReg::kL0},
                  {TaReg::kA, TaReg::kX, TaReg::kL0});
}

const Base& ShiftL0ByByte(ShiftKind kind) {
  return Variable("?" + std::string(Mnemonic(kind)) + "32_l0_l0_db", {TaReg::kL0}, {TaReg::kA, TaReg::kX, TaReg::kL0},
                  8);
}

const Base& ShiftConstant8(ShiftKind kind, int32_t count) {
  static constexpr std::array<ConstantMember, 3> kMembers{{{"ImplSll8_A_A_K", "?sll8_a_a_", 5, 6},
                                                           {"ImplSrl8_A_A_K", "?srl8_a_a_", 5, 6},
                                                           {"ImplSra8_A_A_K", "?sra8_a_a_", 4, 7}}};
  return Constant(kMembers[size_t(kind)], TaReg::kA, count);
}

const Base& ShiftConstant16(ShiftKind kind, int32_t count) {
  static constexpr std::array<ConstantMember, 3> kMembers{{{"ImplSll16_X_X_K", "?sll16_x_x_", 4, 15},
                                                           {"ImplSrl16_X_X_K", "?srl16_x_x_", 4, 15},
                                                           {"ImplSra16_X_X_K", "?sra16_x_x_", 4, 15}}};
  return Constant(kMembers[size_t(kind)], TaReg::kX, count);
}

}  // namespace TaLibfun
