// The virtual-register moves: ?mov_l1_l0 copies ?l0 into ?l1 and changes nothing else, not
// even the flags, so the tracker keeps all it knew but the destination.
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/libfun/TaLibfunImpl.h"

#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/model/TaReg.h"

#include <map>
#include <memory>

namespace {

// Builds one shared routine object per register pair. The MoveVreg16, MoveVreg24 and MoveVreg32
// entry points pass their width to MoveVreg, which checks both registers and makes or finds the
// object in a static map. The object then answers for its name, register use and effect on values
// from the two stored register numbers.
class ImplMoveVreg final : public ta_libfun::Impl {
public:
  ImplMoveVreg(uint32_t dst, uint32_t src) : dst_(dst), src_(src) {
    if (TaReg(dst).SizeInBits() != TaReg(src).SizeInBits())
      FatalGeneralError("`anonymous-namespace'::ImplMoveVreg::ImplMoveVreg: size mismatch.");
    // MoveVreg does not compare the registers itself, so a request with equal ones is stopped here
    // while its object is being made.
    if (dst == src) FatalGeneralError("`anonymous-namespace'::ImplMoveVreg::ImplMoveVreg: degenerate vreg move.");
  }

  std::string RoutineName() const override {
    return "?mov_" + TaReg(dst_).LibfunName() + "_" + TaReg(src_).LibfunName();
  }
  int32_t StackDelta() const override { return 0; }
  bool UseDef(SmallBitSet& used, SmallBitSet& defined) const override {
    used.Insert(src_);
    defined.Insert(dst_);
    return true;
  }
  bool DoApply(EctInputContext& input, EctOutputContext& output) const override {
    // The destination takes the source's value number, so the tracker sees both registers as equal
    // afterwards.
    output.SetValue(dst_, input.GetValue(src_));
    return true;
  }

private:
  uint32_t dst_;
  uint32_t src_;
};

const TaLibfun::Base& MoveVreg(const char* where, uint32_t bits, uint32_t dst, uint32_t src) {
  if (TaReg(dst).SizeInBits() != bits) FatalGeneralErrorF("TaLibfun::%s: bad dst size.", where);
  if (TaReg(src).SizeInBits() != bits) FatalGeneralErrorF("TaLibfun::%s: bad src size.", where);
  static std::map<uint32_t, std::unique_ptr<ImplMoveVreg>> instances;
  // The key keeps pairs apart while src stays below 65536: dst 3 and src 5 give 196613.
  std::unique_ptr<ImplMoveVreg>& instance = instances[dst * 65536 + src];
  if (!instance) instance = std::make_unique<ImplMoveVreg>(dst, src);
  return *instance;
}

}  // namespace

namespace TaLibfun {

const Base& MoveVreg16(uint32_t dst, uint32_t src) { return MoveVreg("MoveVreg16", 16, dst, src); }
const Base& MoveVreg24(uint32_t dst, uint32_t src) { return MoveVreg("MoveVreg24", 24, dst, src); }
const Base& MoveVreg32(uint32_t dst, uint32_t src) { return MoveVreg("MoveVreg32", 32, dst, src); }

}  // namespace TaLibfun
