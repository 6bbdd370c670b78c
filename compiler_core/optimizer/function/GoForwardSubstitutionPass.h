// Installs forward substitution in the pass registry.
#pragma once

class GoPassRegistry;

void GoInstallForwardSubstitutionPass(GoPassRegistry& registry);
