// The variables that accesses and calls report to the data-flow analyses as possibly read or
// written: a recorded variable with the sets the variable model relates to it and the memory
// behind pointers it may be, the points-to answer otherwise, and for calls their effects and the
// variables their arguments point at.
#include "compiler_core/optimizer/ir/GoAccessContext.h"
#include "compiler_core/optimizer/ir/GoAccessNodes.h"
#include "compiler_core/optimizer/ir/GoAddressWalk.h"
#include "compiler_core/optimizer/ir/GoVar.h"

namespace {

bool Writes(int32_t kind) {
  return (kind >= go_add_assign && kind <= go_rem_assign) || kind == go_shr_assign || kind == go_shl_assign ||
         (kind >= go_and_assign && kind <= go_xor_assign) || kind == go_bit_store || kind == go_store ||
         (kind >= go_post_inc && kind <= go_addr_sub_assign) || (kind >= go_bit_post_inc && kind <= go_bit_last_assign) ||
         kind == go_dependent_store || kind == go_paired_store;
}

// Everything but a plain store reads what it touches.
bool Reads(int32_t kind) { return kind != go_store && kind != go_bit_store && kind != go_dependent_store && kind != go_paired_store; }

// The variable and its parts; a parked variable has no number and is left out.
void AddVariable(const GoVar* variable, GoVariableSet& set) {
  if (variable->Number() >= 0) set.Add(static_cast<uint32_t>(variable->Number()));
  set.Add(variable->SubVariableNumbers());
}

}  // namespace

void GoIndExprCvm::CollectAccesses(GoAccessContext& context, GoVariableSet& read, GoVariableSet& write) const {
  GoVariableSet touched;
  if (Kind() == go_volatile_use && Variable()) {
    if (Variable()->Number() >= 0) touched.Add(static_cast<uint32_t>(Variable()->Number()));
  } else if (!Variable() || Variable()->IsIndirectMemory()) {
    context.ExpressionAccess(touched, associated_, this);
    // Memory tied to the one variable its pointer reaches lies in that variable, whose address
    // may no longer count as escaping: the alias answer alone would leave both out.
    if (const GoVar::Common* related = Variable() ? Variable()->CommonPart()->RelatedVariable() : nullptr) {
      AddVariable(Variable(), touched);
      AddVariable(related, touched);
      context.IndirectAliases(touched, *related);
    }
  } else {
    AddVariable(Variable(), touched);
    context.IndirectAliases(touched, *Variable());
  }
  if (Reads(Kind())) read.Add(touched);
  if (!Writes(Kind())) return;
  write.Add(touched);
  // Once a pointer changes, the memory behind it is other memory.
  if (Variable() && Variable()->HasIndirectVariables()) write.Add(Variable()->IndirectVariableNumbers());
}

void GoCallCvm::CollectAccesses(GoAccessContext& context, GoVariableSet& read, GoVariableSet& write) const {
  context.CallEffects(this, read, write);
  // Whatever the callee is called, it may write through an argument: the unit may define its
  // own routine of a library name, and the run-time library provides no string compare.
  const GoExprCvm* list = Kind() == go_icall || Kind() == go_vcall ? Op1() : Op2();
  for (const GoExprCvm* cell = list; cell && cell->Kind() == go_arg; cell = cell->Op1()) {
    const GoVar* variable = GoAddressedVariable(cell->Op2());
    if (!variable) continue;
    AddVariable(variable, read);
    AddVariable(variable, write);
  }
}

void GoAsmArgCvm::CollectAccesses(GoVariableSet& read, GoVariableSet& write) const {
  const GoVar* variable = operand_.inMemory ? GoAddressedVariable(Op2()) : nullptr;
  if (!variable) return;
  if (operand_.input) AddVariable(variable, read);
  if (operand_.output) AddVariable(variable, write);
}

void GoAsmCvm::CollectAccesses(GoAccessContext&, GoVariableSet& read, GoVariableSet& write) const {
  for (const GoExprCvm* link = Op1(); link; link = link->Op1())
    if (const GoAsmArgCvm* argument = link->AsAsmArg()) argument->CollectAccesses(read, write);
}
