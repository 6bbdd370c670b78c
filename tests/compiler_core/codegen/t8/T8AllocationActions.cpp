// The allocation routines of the test target's rules. Every value a rule leaves in a register
// is a new vertex of the register's class, made live once the rule's operands are used, and
// every one may be spilled, so that running out of registers ends in spill code. Operands that
// hold no register carry no vertex: their value word stays empty, and releasing it is no use.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/codegen/regal/CgRegal.h"
#include "tests/compiler_core/codegen/t8/T8Interface.h"
#include "tests/compiler_core/codegen/t8/T8Moves.h"

namespace {

// Register classes of the grammar.
enum Class : int32_t { kA = 2, kX = 3, kY = 4, kB0 = 6, kW0 = 7 };

CgSelectionRecord& Rec(void* record) { return *static_cast<CgSelectionRecord*>(record); }

C01::reg_node* Held(const CgSelectionRecord* record) {
  return record ? static_cast<C01::reg_node*>(record->value) : nullptr;
}

void Use(const CgSelectionRecord* record) {
  if (C01::reg_node* vertex = Held(record)) release_C01(vertex);
}

C01::reg_node* Temporary(int32_t cls, bool live) {
  C01::reg_node* vertex = new_regvar_C01(cls, live);
  make_spillable_C01(vertex);
  return vertex;
}

// The operand is used up, then the result is written.
void Into(void* input, void* output, int32_t cls) {
  Use(&Rec(input));
  Rec(output).value = Temporary(cls, true);
}

void OperateInto(void* input, void* output, int32_t cls) {
  Use(Rec(input).first);
  Use(Rec(input).second);
  Rec(output).value = Temporary(cls, true);
}

// A call may change A, X, Y and ?w0; the callee keeps ?w1-?w3.
void Clobber() {
  C01NodeList clobbered = nullptr;
  for (int32_t cls : {kA, kX, kY, kW0}) clobbered = cons_C01(Temporary(cls, false), clobbered);
  dynamic_C01(clobbered);
}

}  // namespace

void T8AllocIntoA(void* input, void* output) { Into(input, output, kA); }
void T8AllocIntoX(void* input, void* output) { Into(input, output, kX); }
void T8AllocIntoB0(void* input, void* output) { Into(input, output, kB0); }
void T8AllocIntoW0(void* input, void* output) { Into(input, output, kW0); }
void T8AllocOperateA(void* input, void* output) { OperateInto(input, output, kA); }
void T8AllocOperateX(void* input, void* output) { OperateInto(input, output, kX); }

// An offset folded into an address keeps the address's register, if it has one.
void T8AllocFold(void* input, void* output) { Rec(output).value = Held(Rec(input).first); }

// CLRW X comes before A is read: X is written while A is live.
void T8AllocWiden(void* input, void* output) {
  C01::reg_node* result = Temporary(kX, true);
  Use(Rec(input).first);
  Rec(output).value = result;
}

void T8AllocUse(void* input, void*) {
  Use(Rec(input).first);
  Use(Rec(input).second);
}

void T8AllocAccess(void* input, void*) {
  if (T8AttributesUsed() == T8AttributeUse::kInAllocation) T8UseAttributes(input);
}

void T8AllocStore(void* input, void* output) {
  T8AllocAccess(input, output);
  T8AllocUse(input, output);
}

void T8AllocCall(void* input, void* output) {
  T8AllocUse(input, output);
  Clobber();
  Rec(output).value = Temporary(kA, true);
}

void T8AllocCallStatement(void* input, void* output) {
  T8AllocUse(input, output);
  Clobber();
}
