// The register-allocation phase's seam.
#include "compiler_core/codegen/phases/CgRegalPhase.h"

#include "compiler_core/util/FatalGeneralError.h"

void CgRunRegalPhase(CgForestPhaseRunner&, CgFlowGraph&, const CgBlockLiveness&) {
  FatalGeneralError("CgRegalPhase: not built yet");
}
