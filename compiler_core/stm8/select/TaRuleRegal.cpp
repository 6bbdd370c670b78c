// The allocator the rule routines call: by default the code generator's register allocator;
// tests install one of their own.
#include "compiler_core/stm8/select/TaRuleRegal.h"

#include "compiler_core/codegen/regal/CgRegal.h"
#include "compiler_core/stm8/model/TaOp.h"
#include "compiler_core/util/FatalGeneralError.h"

#include <string>

namespace {

// An adapter without state of its own: each override hands its arguments unchanged to the matching
// _C01 routine, so the nodes and the register queue live in the code generator's allocator.
class AllocatorRegal final : public TaRuleRegal {
public:
  C01::reg_node* NewRegvar(int32_t cls, bool activate) override { return new_regvar_C01(cls, activate); }
  C01::reg_node* NewRegvarValue(int32_t cls, bool activate, int64_t benefit) override {
    return new_regvar_value_C01(cls, activate, benefit);
  }
  void Defines(C01::reg_node* destination, C01::reg_node* source, int64_t weight) override {
    defines_C01(destination, source, weight);
  }
  void Activate(C01::reg_node* vertex) override { activate_C01(vertex); }
  void Release(C01::reg_node* list) override { release_C01(list); }
  void Interferes(C01::reg_node* a, C01::reg_node* b) override { interferes_C01(a, b); }
  void AddPref(C01::reg_node* vertex, int32_t cls, int64_t weight) override { add_pref_C01(vertex, cls, weight); }
  void AddCost(C01::reg_node* vertex, int64_t weight) override { add_cost_C01(vertex, weight); }
  C01::reg_node* Ref(C01::reg_node* node) override { return ref_node_C01(node); }
  // Each call uses up one turn of the queue, so an emission must ask as often, and in the same
  // order, as its allocation made nodes.
  int32_t GetNextReg() override { return get_next_reg_C01(); }
  int32_t GetRegvar(const C01::reg_node* vertex) override { return get_regvar_C01(vertex); }
  C01::reg_node* Cons(C01::reg_node* a, C01::reg_node* b) override { return cons_C01(a, b); }
  C01::reg_node* DynamicRegsList(const BeCvm& call) override { return dynamic_regs_list_C01(call); }
  void Dynamic(C01::reg_node* list) override { dynamic_C01(list); }
  void GetDynamicRegs(const BeCvm& call) override { get_dynamic_regs_C01(call); }
  int32_t GetDynamicRegisterClass(const BeCvm& argument, int32_t n) override {
    return get_dynamic_register_class_C01(argument, n);
  }
};

AllocatorRegal allocator;
// One pointer for the whole program: an allocator installed by a test serves every later Current()
// call until another is installed.
TaRuleRegal* current = &allocator;

}  // namespace

TaRuleRegal& TaRuleRegal::Current() { return *current; }

// Only the pointer is kept, so the caller still owns its allocator and must restore the default
// with Install(nullptr) before destroying it.
void TaRuleRegal::Install(TaRuleRegal* regal) { current = regal ? regal : &allocator; }

// For a node the rule cannot do without. A scratch register that may be refused is asked for
// through GetNextReg() directly, as MoveThroughX does for A and X, because a null operand is an
// ordinary answer there.
TaOp* TaNextRegister(const char* routine) {
  TaOp* reg = TaOp::FromRegisterObject(TaRuleRegal::Current().GetNextReg());
  if (!reg) FatalGeneralError((std::string(routine) + ": a register the rule needs was not given").c_str());
  return reg;
}

C01::reg_node* TaChangedCopy(int32_t cls, C01::reg_node* source, int64_t weight) {
  TaRuleRegal& regal = TaRuleRegal::Current();
  // Made inactive, because at this point the source still lives and an active result would be kept
  // out of its register.
  C01::reg_node* result = regal.NewRegvar(cls, false);
  regal.Defines(result, source, weight);
  // The release must come before Activate below: if this was the source's last use, its register
  // is free again by then and the result can take it over.
  regal.Release(source);
  // No longer a copy: it interferes with every holder of the source's value that still lives.
  regal.Activate(result);
  return result;
}

// A skipped turn must still have received a register, since each goes through TaNextRegister. In
// the near long update, one skip passes over A and the next turn is the index register.
void TaSkipRegisters(int count, const char* routine) {
  for (int i = 0; i < count; ++i) TaNextRegister(routine);
}
