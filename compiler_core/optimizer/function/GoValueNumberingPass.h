// Installs value numbering in the pass registry.
#pragma once

class GoPassRegistry;

void GoInstallValueNumberingPass(GoPassRegistry& registry);
