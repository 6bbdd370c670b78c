// Unroll-and-jam of a two-level nest: each outer trip runs two outer iterations, the second's
// statements each behind its first's, inside the inner loop too; a copy of the nest behind
// it finishes the iterations left when fewer than two remain.
#pragma once

class GoLoop;
class GoLoopInfo;
class GoLoopOptimizerState;

// Answers whether the nest under `outer` was jammed.
bool GoUnrollAndJamLoop(GoLoop* outer, GoLoopInfo& info, GoLoopOptimizerState& state);
