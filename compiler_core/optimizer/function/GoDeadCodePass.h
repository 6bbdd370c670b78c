// Installs dead code elimination in the pass registry.
#pragma once

class GoPassRegistry;

void GoInstallDeadCodePass(GoPassRegistry& registry);
