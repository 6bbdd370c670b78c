// The pushes, pops and library epilogues of wide virtual registers: ?push_w3 leaves the
// register's bytes at SP + 1 upwards in memory order, ?pop_w3 takes them back, and
// ?epilogue_l2_w6 pops ?w6 then ?l2 and returns from the function that jumped to it.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/stm8/model/TaReg.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// Models a push or a pop of one register, with push_ choosing the direction in every answer that
// depends on it. StackDelta, UseDef, the memory queries and Apply describe the same transfer, so a
// change to one usually needs the others changed too.
class ImplStackMove final : public ta_libfun::Impl {
public:
  ImplStackMove(bool push, uint32_t reg) : push_(push), reg_(reg) {
    const TaReg r(reg);
    // Only the wide virtual registers pass; the name is built after this test, from a register
    // known to fit.
    if (!r.IsVirtual32() && !r.IsVirtual24() && !r.IsVirtual16())
      FatalGeneralError(push ? "`anonymous-namespace'::ImplPush::ImplPush: bad reg"
                             : "`anonymous-namespace'::ImplPop::ImplPop: bad reg");
    name_ = (push ? "?push_" : "?pop_") + r.LibfunName();
  }

  std::string RoutineName() const override { return name_; }
  int32_t StackDelta() const override {
    const int32_t n = int32_t(TaReg(reg_).SizeInBytes());
    // The stack grows downwards, so pushing a four-byte register gives -4 and popping it gives 4.
    return push_ ? -n : n;
  }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    used.Insert(TaReg::kSP);
    if (push_) used.Insert(reg_);
    else defined.Insert(reg_);
    defined.Insert(TaReg::kSP);
    // Goes with ClobberFlags in Apply: the flags are reported as defined here and dropped as known
    // values there.
    ta_libfun::InsertFlagClobber(defined);
    return true;
  }
  bool ReadsMemory() const override { return !push_; }
  bool WritesMemory() const override { return push_; }

  bool Apply(EctInputContext& input, EctOutputContext& output, const TaOp&) const override {
    ta_libfun::ClobberFlags(output);
    const uint32_t n = TaReg(reg_).SizeInBytes();
    const EctValueNumberRef sp = input.GetValue(TaReg::kSP);
    if (push_) {
      // SP points at the free byte below the stack, so the lowest byte written is SP - (n - 1).
      // With n = 4 and SP = 0x100 the bytes fill 0xFD to 0x100 and SP becomes 0xFC.
      const EctValueNumberRef at = ta_libfun::Address24(sp - EctValueNumberRef::FromConstant(int32_t(n) - 1));
      output.Memory(0)->StoreInd(n, at, input.GetValue(reg_), false);
      output.SetValue(TaReg::kSP, sp - EctValueNumberRef::FromConstant(int32_t(n)));
    } else {
      // Mirrors the push: from SP = 0xFC the four bytes are read at 0xFD upwards and SP returns to
      // 0x100.
      const EctValueNumberRef at = ta_libfun::Address24(sp + EctValueNumberRef::FromConstant(1));
      output.SetValue(reg_, input.Memory(0)->LoadInd(n, at, false));
      output.SetValue(TaReg::kSP, sp + EctValueNumberRef::FromConstant(int32_t(n)));
    }
    return true;
  }

private:
  bool push_;
  uint32_t reg_;
  std::string name_;
};

// Models the restoring of one or two registers at the end of a function. The second register may
// be kNone, which the name, the stack delta, UseDef and DoApply must each allow for.
class ImplEpilogue final : public ta_libfun::Impl {
public:
  ImplEpilogue(uint32_t first, uint32_t second) : first_(first), second_(second) {
    name_ = "?epilogue_" + TaReg(first).LibfunName();
    if (second != TaReg::kNone) name_ += "_" + TaReg(second).LibfunName();
  }

  std::string RoutineName() const override { return name_; }
  int32_t StackDelta() const override {
    // Counts the register bytes alone, not the return address: ?l2 with ?w6 gives 4 + 2 = 6.
    return int32_t(TaReg(first_).SizeInBytes() + (second_ == TaReg::kNone ? 0 : TaReg(second_).SizeInBytes()));
  }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    used.Insert(TaReg::kSP);
    defined.Insert(first_);
    if (second_ != TaReg::kNone) defined.Insert(second_);
    defined.Insert(TaReg::kSP);
    ta_libfun::InsertFlagClobber(defined);
    return true;
  }
  bool ReadsMemory() const override { return true; }

  bool DoApply(EctInputContext& input, EctOutputContext& output) const override {
    ta_libfun::ClobberFlags(output);
    EctValueNumberRef p = ta_libfun::Address24(input, TaReg::kSP);
    // The second register lies nearest to SP and comes off first, the reverse of the order in the
    // name. For ?epilogue_l2_w6, ?w6 is read at SP + 1 and ?l2 at SP + 3.
    for (uint32_t reg : {second_, first_}) {
      if (reg == TaReg::kNone) continue;
      const uint32_t n = TaReg(reg).SizeInBytes();
      output.SetValue(reg, input.Memory(0)->LoadInd(n, p + EctValueNumberRef::FromConstant(1), false));
      p = p + EctValueNumberRef::FromConstant(n);
    }
    // The pointer was advanced as a 24-bit address, while SP holds 16 bits, so it is narrowed
    // before it is stored.
    output.SetValue(TaReg::kSP, p.Cast(16, 24, false));
    return true;
  }

private:
  uint32_t first_;
  uint32_t second_;
  std::string name_;
};

// The width test comes before the lookup, so a wrong entry point stops even if the register's
// object already exists.
const TaLibfun::Base& StackMove(const char* where, uint32_t bits, bool push, uint32_t reg) {
  if (TaReg(reg).SizeInBits() != bits) FatalGeneralErrorF("TaLibfun::%s: bad reg size.", where);
  static std::map<uint32_t, std::unique_ptr<ImplStackMove>> instances[2];
  // A bool picks the map: index 0 holds the pops, 1 the pushes. The maps own the objects for the
  // program's lifetime, so the returned references stay valid.
  std::unique_ptr<ImplStackMove>& instance = instances[push][reg];
  if (!instance) instance = std::make_unique<ImplStackMove>(push, reg);
  return *instance;
}

}  // namespace

namespace TaLibfun {

const Base& Push16(uint32_t reg) { return StackMove("Push16", 16, true, reg); }
const Base& Push24(uint32_t reg) { return StackMove("Push24", 24, true, reg); }
const Base& Push32(uint32_t reg) { return StackMove("Push32", 32, true, reg); }
const Base& Pop16(uint32_t reg) { return StackMove("Pop16", 16, false, reg); }
const Base& Pop24(uint32_t reg) { return StackMove("Pop24", 24, false, reg); }
const Base& Pop32(uint32_t reg) { return StackMove("Pop32", 32, false, reg); }

// The ordered pair is the key, so swapping the two registers gives a different routine with
// another pop order.
const Base& Epilogue(uint32_t first, uint32_t second) {
  static std::map<std::pair<uint32_t, uint32_t>, std::unique_ptr<ImplEpilogue>> instances;
  std::unique_ptr<ImplEpilogue>& instance = instances[{first, second}];
  if (!instance) instance = std::make_unique<ImplEpilogue>(first, second);
  return *instance;
}

}  // namespace TaLibfun
