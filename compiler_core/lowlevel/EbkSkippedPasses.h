// The low-level optimisation passes that are not built yet: each is registered here, answers
// that it changed nothing and shows in the phase trace as "skipped <pass>: not built yet".
#pragma once

enum class EbkSkippedPass {
  kCrossCallGroupAnalysis,
};

// Answers false: nothing changed.
bool EbkSkip(EbkSkippedPass pass);
