// The registry's data-flow pass: a fresh data-flow object for the function, computed at once;
// it describes the statements and changes none of them.
#include "compiler_core/optimizer/function/GoDataFlowPass.h"

#include "compiler_core/optimizer/dataflow/GoDataFlowImpl.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"
#include "compiler_core/optimizer/function/GoPassRegistry.h"

void GoDataFlowDeleter::operator()(GoDataFlowImpl* dataFlow) const { delete dataFlow; }

void GoInstallDataFlowPass(GoPassRegistry& registry) {
  registry.Install(GoPassId::data_flow, [](GoFunctionImpl& function, const GoPassArgs&) {
    function.AdoptDataFlow(new GoDataFlowImpl(function));
    function.DataFlow()->Compute();
    return false;
  });
}
