// The rule routines of the test target's grammar. Until the rewriter's phases run them for
// real, they record each call (routine, input record, output record), so that tests can see
// which routines a derivation step runs and in what order.
#pragma once

#include <string>
#include <vector>

struct T8ActionCall {
  std::string routine;
  void* input;
  void* output;
};

std::vector<T8ActionCall>& T8ActionLog();
