// The register transfer pseudo instructions: a copy between two registers of one width,
// chosen once both registers are known. Machine registers move directly or through A; virtual
// registers byte by byte or, when not compiled for speed, by a library routine.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/emit/TaGen.h"
#include "compiler_core/stm8/emit/TaGenSettings.h"
#include "compiler_core/stm8/emit/TaInstrFactory.h"
#include "compiler_core/stm8/emit/TaPseudo.h"
#include "compiler_core/stm8/emit/TaPseudoCopy.h"
#include "compiler_core/stm8/emit/TaPseudoFlags.h"
#include "compiler_core/stm8/emit/TaTransceiver.h"
#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaInstr.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace {

const TaLibfun::Base& MoveRoutine(uint32_t bits, uint32_t dst, uint32_t src) {
  switch (bits) {
    case 16: return TaLibfun::MoveVreg16(dst, src);
    case 24: return TaLibfun::MoveVreg24(dst, src);
    case 32: return TaLibfun::MoveVreg32(dst, src);
    default: FatalGeneralError("`anonymous-namespace'::Move: Unimplemented");
  }
}

// One MOV per byte, lowest byte first.
void MoveBytes(const TaOp& dst, const TaOp& src, uint32_t bits) {
  switch (bits) {
    case 8: TaInstrFactory::MOV(dst, src); return;
    case 16: MoveBytes(dst.Low(), src.Low(), 8); MoveBytes(dst.High(), src.High(), 8); return;
    case 24: MoveBytes(dst.Low(), src.Low(), 16); MoveBytes(dst.High(), src.High(), 8); return;
    case 32: MoveBytes(dst.Low(), src.Low(), 16); MoveBytes(dst.High(), src.High(), 16); return;
    default: FatalGeneralError("`anonymous-namespace'::Move: Unimplemented");
  }
}

bool IsHighIndexByte(uint32_t reg) { return reg == TaReg::kXH || reg == TaReg::kYH; }

// Bringing the high byte of X or Y into A rotates the low byte too, so between the two bytes of
// one word the low byte goes through A instead.
int32_t TransferKind(uint32_t d, uint32_t s, bool speed) {
  const int32_t kind = TaReg::TransferKind(d, s, speed);
  const bool sameWord = (kind == 3 || kind == 4) && TaReg(d).Parent() == TaReg(s).Parent();
  if (sameWord && kind == 3 && IsHighIndexByte(s)) return 4;
  if (sameWord && kind == 4 && IsHighIndexByte(d)) return 3;
  return kind;
}

void Move(const TaOp& dst, const TaOp& src, bool far, bool speed) {
  const uint32_t d = dst.RegisterIndex(), s = src.RegisterIndex(), bits = TaReg(s).SizeInBits();
  const TaOp a = TaOp::MakeRealRegister(TaReg::kA);
  switch (TransferKind(d, s, speed)) {
    case 1:
      if (bits == 8) return void(TaInstrFactory::LD(dst, src));
      if (bits == 16) return void(TaInstrFactory::LDW(dst, src));
      FatalGeneralError("`anonymous-namespace'::Move: We have no rregs larger than 16 bits...");
    case 2:
      return MoveBytes(dst, src, bits);
    case 3:
      // A and the other byte of the word keep their values.
      TaGen::Twist(src);
      Move(dst, a, far, speed);
      return TaGen::Untwist(src);
    case 4:
      TaGen::Twist(dst);
      Move(a, src, far, speed);
      return TaGen::Untwist(dst);
    case 5: {
      // A far transfer reaches the routine by a far call whatever the function; any other by
      // the function's call kind.
      const TaLibfun::Base& routine = MoveRoutine(bits, d, s);
      if (far || TaGenCallsAreFar()) return void(TaInstrFactory::P_LIBCALLF(routine, true));
      return void(TaInstrFactory::P_LIBCALL(routine, true));
    }
    default:
      FatalGeneralError("`anonymous-namespace'::Move: Unexpected transfer kind.");
  }
}

class P_TRANSFER final : public TaPseudoCopy {
public:
  P_TRANSFER(const char* name, bool far, bool speed) : name_(name), far_(far), speed_(speed) {}

  std::string Name() const override { return name_; }
  bool IsKind(uint32_t mask) const override { return mask & TaPseudo::kTransfer; }
  void Expand(const TaInstr& instruction, EbkTransceiver& sink) const override {
    const TaTransceiver::Scope scope(&sink);
    Move(instruction.Operand0(), instruction.Operand1(), far_, speed_);
  }
  // A load or store through A sets N and Z; a move between machine registers, MOV, EXG and the
  // move routines keep them.
  bool UseDef(const TaInstr& instruction, SmallBitSet& used, SmallBitSet& defined) const override {
    UseDefOfCopy(instruction, used, defined);
    TaPseudoFlagsOfExpansion(instruction, used, defined);
    return true;
  }

private:
  const char* name_;
  bool far_;
  bool speed_;
};

}  // namespace

namespace TaPseudo {

const Base& Transfer(bool far, bool speed) {
  static const P_TRANSFER variants[2][2] = {{{"P_TFR", false, false}, {"P_TFR_SPEED", false, true}},
                                            {{"P_TFRF", true, false}, {"P_TFRF_SPEED", true, true}}};
  return variants[far][speed];
}

}  // namespace TaPseudo
