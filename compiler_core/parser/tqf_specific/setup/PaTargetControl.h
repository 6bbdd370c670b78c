// The object through which the front end asks the target its questions; the target setup
// gives one to the front-end setup before the command line has been applied.
#pragma once

class PaTargetControl {
 public:
  virtual ~PaTargetControl() = default;
};
