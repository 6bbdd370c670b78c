// Installs the peephole pass in the pass registry.
#pragma once

class GoPassRegistry;

void GoInstallPeepholePass(GoPassRegistry& registry);
