// The function object's seam to the data-flow object, which comes with its own issue: nothing
// holds one yet, so the deleter is not reached by a run that the pipelines' loud stops have not
// ended first.
#include "compiler_core/util/FatalGeneralError.h"
#include "compiler_core/optimizer/function/GoFunctionImpl.h"

void GoDataFlowDeleter::operator()(GoDataFlowImpl*) const {
  FatalGeneralError("GoDataFlowImpl::~GoDataFlowImpl: not built yet");
}
