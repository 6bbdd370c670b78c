// Canonicalisation as the pass of the pipelines' registry.
#pragma once

class GoPassRegistry;

void GoInstallCanonicalizePass(GoPassRegistry& registry);
