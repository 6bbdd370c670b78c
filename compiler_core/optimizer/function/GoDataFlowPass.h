// The data-flow computation as the pass of the pipelines' registry.
#pragma once

class GoPassRegistry;

void GoInstallDataFlowPass(GoPassRegistry& registry);
