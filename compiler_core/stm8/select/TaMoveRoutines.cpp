// Moves between register classes: the destination is a new node defined from the source with a
// preference of the move's weight, steered toward the classes the move's users read from; the
// emission takes the destination's register and transfers the source into it, which is nothing
// when the allocator gave both one register. A register variable read into a working register
// also raises the variable's cost of staying in memory; a store into a register variable is a move
// into the variable's own register, which makes no node and takes none.
#include "compiler_core/codegen/CgSelectionRecord.h"
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/stm8/select/TaAction.h"
#include "compiler_core/stm8/select/TaRuleRecords.h"
#include "compiler_core/stm8/select/TaRuleRegal.h"
#include "compiler_core/stm8/select/TaRuleRoutines.h"

#include <initializer_list>

namespace {

struct Preference {
  bool onSource;
  int32_t cls;
  int64_t weight;
};

C01::reg_node* Node(void* value) { return static_cast<C01::reg_node*>(value); }

void AllocateMove(void* input, void* output, int32_t cls, int64_t weight, std::initializer_list<Preference> prefs) {
  auto* in = static_cast<CgSelectionRecord*>(input);
  auto* out = static_cast<CgSelectionRecord*>(output);
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* destination = regal.NewRegvar(cls, false);
  out->value = destination;
  regal.Defines(destination, Node(in->value), weight);
  for (const Preference& pref : prefs)
    regal.AddPref(pref.onSource ? Node(in->value) : destination, pref.cls, pref.weight);
  regal.Release(Node(in->value));
}

void AllocateRead(void* input, void* output, int32_t cls, int64_t cost, int64_t weight) {
  auto* in = static_cast<CgSelectionRecord*>(input);
  auto* out = static_cast<CgSelectionRecord*>(output);
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* destination = regal.NewRegvar(cls, false);
  out->value = destination;
  regal.AddCost(Node(in->value), cost);
  regal.Defines(destination, Node(in->value), weight);
  regal.Release(Node(in->value));
}

// The value ends here; the variable is defined, which counts one use of it, and that use ends
// with the store: the variable stays live while later reads are pending and dies here when the
// store is its last use (a variable written and never read again).
void AllocateRegvarStore(void* input, int64_t cost, int64_t weight) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  C01::reg_node* variable = TaChildNode(input);
  C01::reg_node* value = TaChildNode(input, true);
  regal.AddCost(variable, cost);
  regal.Defines(variable, value, weight);
  regal.Release(value);
  regal.Release(variable);
}

}  // namespace

#define TA_MOVE(action, cls, weight, ...) \
  void Stm8AllocateMove##action(void* input, void* output) { AllocateMove(input, output, cls, weight, {__VA_ARGS__}); }
#define TA_READ(action, cls, cost, weight) \
  void Stm8AllocateRead##action(void* input, void* output) { AllocateRead(input, output, cls, cost, weight); }
#define TA_STORE(action, cost, weight) \
  void Stm8AllocateRegvarStore##action(void* input, void*) { AllocateRegvarStore(input, cost, weight); }
#include "compiler_core/stm8/select/TaMoves.def"

void Stm8EmitMove(void* input, void* output) {
  auto* in = static_cast<CgSelectionRecord*>(input);
  auto* out = static_cast<CgSelectionRecord*>(output);
  TaOp* destination = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  out->value = destination;
  const TaOp* source = static_cast<const TaOp*>(in->value);
  if (!destination || !source) FatalGeneralError("Stm8EmitMove: a move without a register");
  TaAction::Transfer(*destination, *source);
}

void Stm8EmitRegvarStore(void* input, void*) {
  TaAction::Transfer(TaChildOperand(input, false, "Stm8EmitRegvarStore"),
                     TaChildOperand(input, true, "Stm8EmitRegvarStore"));
}
