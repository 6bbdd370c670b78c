// The bound of every repeat-until-no-change loop of the machine-level passes: a pass that
// keeps reporting a change stops after this many rounds, the same way in every run, and the
// phase trace says so. The code stays correct: each round leaves a correct graph.
#pragma once

#include <functional>

constexpr int kTaMaxRounds = 16;

// Runs `round` until it reports no change or the bound is reached; `bound` is the trace line
// for the latter. Answers whether any round changed something.
bool TaRepeatRounds(const char* bound, const std::function<bool()>& round);
