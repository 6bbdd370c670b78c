// The function object's seams to the control-flow and data-flow objects, which come with
// their own issues: nothing holds either object yet, so none of these is reached by a run
// that the pipelines' loud stops have not ended first.
#include "compiler_core/optimizer/function/GoFunctionSeams.h"

#include "compiler_core/diag/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

void GoCtrlFlowDeleter::operator()(GoCtrlFlow*) const { FatalGeneralError("GoCtrlFlow::~GoCtrlFlow: not built yet"); }

void GoDataFlowDeleter::operator()(GoDataFlowImpl*) const {
  FatalGeneralError("GoDataFlowImpl::~GoDataFlowImpl: not built yet");
}

const GoLabelCvm* GoExitLabelOf(const GoCtrlFlow*) { FatalGeneralError("GoCtrlFlow::ExitBlock: not built yet"); }
