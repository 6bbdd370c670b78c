// Branch and flag rewriting: a flag variable set to 1 on one arm of a branch and to 0 on the
// other becomes one assignment of the branch's truth value; chains of branches that && and ||
// leave behind become one test; two tests of bits of one load become one mask test; two
// bounds of one value become one unsigned range test. The per-function pipelines run rounds
// of it, alternating with forward substitution, while a round asks for another.
#pragma once

class GoFunction;

class GoRewriteRound {
public:
  // One round over the function; answers whether another round may find more.
  static bool Run(GoFunction& function);
};
