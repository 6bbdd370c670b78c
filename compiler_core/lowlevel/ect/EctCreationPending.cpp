// Creation with folding and the algebraic rules is not built yet: each entry stops the run
// loudly until it is.
#include "compiler_core/lowlevel/ect/EctValueNumber.h"

#include "compiler_core/diag/FatalGeneralError.h"

using Ref = EctValueNumberRef;

Ref EctValueNumber::Create(int, const Ref&, unsigned) { FatalGeneralError("EctValueNumber::Create: not built yet"); }

Ref EctValueNumber::Create(int, uint32_t, const Ref&, const Ref&, unsigned) {
  FatalGeneralError("EctValueNumber::Create: not built yet");
}

Ref EctValueNumber::CreateWidest(int, const Ref&, const Ref&, unsigned) {
  FatalGeneralError("EctValueNumber::Create: not built yet");
}

Ref EctValueNumber::Create(int, uint32_t, const Ref&, const Ref&, const Ref&) {
  FatalGeneralError("EctValueNumber::Create: not built yet");
}

EctValueNumberFactory::BinaryFactory* EctValueNumber::GetFactory(int) {
  FatalGeneralError("EctValueNumber::GetFactory: not built yet");
}

Ref EctValueNumber::FoldConstants(int, uint32_t, const Ref&, const Ref&) {
  FatalGeneralError("EctValueNumber::FoldConstants: not built yet");
}

bool EctValueNumber::OrderOperands(Ref&, Ref&) { FatalGeneralError("EctValueNumber::OrderOperands: not built yet"); }

void EctValueNumber::ResizeIfConstant(uint32_t, Ref&) {
  FatalGeneralError("EctValueNumber::ResizeIfConstant: not built yet");
}

void EctValueNumber::ReassociateConstants(int, uint32_t, Ref&, Ref&) {
  FatalGeneralError("EctValueNumber::ReassociateConstants: not built yet");
}

Ref EctValueNumber::CreateCast(uint32_t, uint32_t, bool, const Ref&, unsigned) {
  FatalGeneralError("EctValueNumber::CreateCast: not built yet");
}

Ref EctValueNumber::CreateLowBits(const Ref&, unsigned, unsigned) {
  FatalGeneralError("EctValueNumber::CreateLowBits: not built yet");
}

Ref EctValueNumberFactory::CreateCarry(int, uint32_t, const Ref&, const Ref&, const Ref&) {
  FatalGeneralError("EctValueNumberFactory::CreateCarry: not built yet");
}
