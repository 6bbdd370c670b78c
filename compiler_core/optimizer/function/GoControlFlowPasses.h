// The control-flow operations as passes of the pipelines' registry.
#pragma once

class GoPassRegistry;

void GoInstallControlFlowPasses(GoPassRegistry& registry);
