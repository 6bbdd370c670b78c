// The target's part in the setup sequence: its hook runner is called by the target
// continuation and runs the target's hooks around the innermost step that parses the
// command line.
#pragma once

class SuContinuation;
class SuPostSetupState;
class SuSetup;

class SuTargetSetupSystem {
public:
  virtual void Run(SuSetup& setup, SuContinuation& next) = 0;
  // After the whole chain has returned.
  virtual void PostSetup(SuSetup&, const SuPostSetupState&) {}
  virtual ~SuTargetSetupSystem() = default;
};
