// Routines by name: the virtual-register moves "?mov_<dst>_<src>".
#include "tools/stm8/emitprobe/TaRoutineNames.h"

#include "compiler_core/stm8/libfun/TaLibfun.h"
#include "compiler_core/stm8/model/TaReg.h"

namespace {

// A name of the form "?mov_<dst>_<src>" is split at the underscore after the prefix, both halves
// are looked up among the virtual registers by their library names, and the register width picks
// the move expansion.
TaReg VirtualNamed(const std::string& name) {
  for (uint32_t n = TaReg::kB0; n < TaReg::kCount; ++n)
    if (TaReg(n).IsVirtual() && TaReg(n).LibfunName() == name) return TaReg(n);
  return TaReg();
}

}  // namespace

const TaLibfun::Base* TaRoutineNamed(const std::string& name) {
  const std::string prefix = "?mov_";
  const size_t separator = name.find('_', prefix.size());
  // A name shorter than the prefix also gives npos, so the substr calls below stay in range.
  if (name.rfind(prefix, 0) != 0 || separator == std::string::npos) return nullptr;
  const TaReg dst = VirtualNamed(name.substr(prefix.size(), separator - prefix.size()));
  const TaReg src = VirtualNamed(name.substr(separator + 1));
  // An unknown half comes back as the none register.
  if (dst.IsNone() || src.IsNone() || dst == src || dst.SizeInBits() != src.SizeInBits()) return nullptr;
  switch (dst.SizeInBits()) {
    case 16: return &TaLibfun::MoveVreg16(dst.Number(), src.Number());
    case 24: return &TaLibfun::MoveVreg24(dst.Number(), src.Number());
    case 32: return &TaLibfun::MoveVreg32(dst.Number(), src.Number());
    default: return nullptr;
  }
}
