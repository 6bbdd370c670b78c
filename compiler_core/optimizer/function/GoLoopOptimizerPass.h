// Installs the loop optimizer's three steps in the pass registry: making the state object,
// one run, and the after-step that removes recorded latch tests and releases the object.
#pragma once

class GoPassRegistry;

void GoInstallLoopOptimizerPass(GoPassRegistry& registry);
