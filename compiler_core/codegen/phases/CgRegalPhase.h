// The register-allocation phase: the pass over every tree, in goal mode, whose rule actions
// build the interference graph. It comes with the register allocator; until then running it
// stops the compilation loudly.
#pragma once

class CgBlockLiveness;
class CgFlowGraph;
class CgForestPhaseRunner;

[[noreturn]] void CgRunRegalPhase(CgForestPhaseRunner& runner, CgFlowGraph& blocks, const CgBlockLiveness& liveness);
