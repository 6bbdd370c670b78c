// Installs variable shattering in the pass registry.
#pragma once

class GoPassRegistry;

void GoInstallVariableShatteringPass(GoPassRegistry& registry);
