// The allocator the rule routines call, and the default that stops until the allocator's
// routines are linked in.
#include "compiler_core/stm8/select/TaRuleRegal.h"

#include "compiler_core/util/FatalGeneralError.h"

namespace {

class PendingRegal final : public TaRuleRegal {
public:
  C01::reg_node* NewRegvar(int32_t, bool) override { Stop("new_regvar_C01"); }
  C01::reg_node* NewRegvarValue(int32_t, bool, int64_t) override { Stop("new_regvar_value_C01"); }
  void Defines(C01::reg_node*, C01::reg_node*, int64_t) override { Stop("defines_C01"); }
  void Activate(C01::reg_node*) override { Stop("activate_C01"); }
  void Release(C01::reg_node*) override { Stop("release_C01"); }
  void AddPref(C01::reg_node*, int32_t, int64_t) override { Stop("add_pref_C01"); }
  void AddCost(C01::reg_node*, int64_t) override { Stop("add_cost_C01"); }
  int32_t GetNextReg() override { Stop("get_next_reg_C01"); }
  int32_t GetRegvar(const C01::reg_node*) override { Stop("get_regvar_C01"); }

private:
  [[noreturn]] static void Stop(const char* routine) { FatalGeneralErrorF("%s: not built yet", routine); }
};

PendingRegal pending;
TaRuleRegal* current = &pending;

}  // namespace

TaRuleRegal& TaRuleRegal::Current() { return *current; }

void TaRuleRegal::Install(TaRuleRegal* regal) { current = regal ? regal : &pending; }
