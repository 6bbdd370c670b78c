// The registry's peephole pass: one run over the function, reporting whether the IR changed;
// statements whose restart budget ran out, and facts the sweep budget cut short, show in the
// pass trace.
#include "compiler_core/optimizer/function/GoPeepholePass.h"

#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"
#include "compiler_core/optimizer/function/GoPassTrace.h"
#include "compiler_core/optimizer/peephole/GoPeephole.h"
#include "compiler_core/optimizer/peephole/GoPeepholeImpl.h"

void GoInstallPeepholePass(GoPassRegistry& registry) {
  registry.Install(GoPassId::peephole, [](GoFunctionImpl& function, const GoPassArgs&) {
    GoPeephole peephole(function);
    peephole.Optimize();
    const int capped = peephole.Impl().CappedStatements();
    if (std::ostream* trace = GoPassTrace::Stream(); trace && capped > 0)
      *trace << GoPassTrace::FunctionName(function) << ": peephole: capped " << capped << " statements\n";
    if (std::ostream* trace = GoPassTrace::Stream(); trace && peephole.Impl().FactsCapped())
      *trace << GoPassTrace::FunctionName(function) << ": peephole: capped the variables' facts after "
             << GoPeepholeImpl::kSweepBudget << " sweeps\n";
    return peephole.Impl().Changed();
  });
}
