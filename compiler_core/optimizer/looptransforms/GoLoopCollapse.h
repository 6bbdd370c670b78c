// Loop collapse: a nest of two counted loops whose counters are used only as the index
// `i * M + j` into one array runs as one loop of N * M trips over a combined counter.
#pragma once

class GoLoop;
class GoLoopInfo;
class GoLoopOptimizerState;

// Answers whether the nest under `outer` (one inner loop, itself without loops) was collapsed.
bool GoCollapseLoops(GoLoop* outer, GoLoopInfo& info, GoLoopOptimizerState& state);
