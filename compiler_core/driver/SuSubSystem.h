// A component's part in the setup sequence. Its hook registers the component's options by
// installing a new root group that holds them and the previous root, publishes what others
// need, calls `next` exactly once (the command line is parsed inside it), then reads the
// values and configures the component. Release runs at the end of the compile run.
#pragma once

class SuContinuation;
class SuSetup;

class SuSubSystem {
public:
  virtual void Setup(SuSetup& setup, SuContinuation& next) = 0;
  virtual void Release() {}
  virtual ~SuSubSystem() = default;
};
