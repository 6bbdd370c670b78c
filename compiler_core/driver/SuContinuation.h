// The continuation a setup hook calls once, between registering its options and applying
// their values; the chain of continuations ends in the step that parses the command line.
#pragma once

class SuContinuation {
public:
  virtual ~SuContinuation() = default;
  virtual void Run() = 0;
};
