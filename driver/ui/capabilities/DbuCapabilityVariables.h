// The capability variables through which the host learns what the target can do
// while it runs ("$LIVE_READ_SUPPORTED$" and its siblings): each is answered
// "TRUE" or "FALSE" through the host's argument-variable expansion, as it
// expands "$PROJ_DIR$". They exist from the library's load.
#pragma once

#include "platform/orvikcore/IfArgVarExpander.h"

#include <atomic>
#include <string>

// Answers exactly one variable, written with its dollar signs.
class FeatureExpander : public IfArgVarExpander {
public:
  FeatureExpander(std::string name, bool value) : name_(std::move(name)), value_(value) {}
  bool Expand(std::string& text) override;
  void Set(bool value) { value_ = value; }

private:
  std::string name_;
  std::atomic<bool> value_;
};

void SetLiveReadSupported(bool on);
void SetLiveMemorySupported(bool on);
void SetResetWhileExecutingSupported(bool on);
