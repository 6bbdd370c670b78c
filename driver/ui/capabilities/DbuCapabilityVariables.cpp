// The capability variables as one argument-variable expander of the host, made with the
// first value set and kept for the process.
#include "driver/ui/capabilities/DbuCapabilityVariables.h"

#include "platform/orvikcore/IfArgVarExpander.h"

#include <map>

namespace {

class CapabilityExpander final : public IfArgVarExpander {
public:
  bool Expand(std::string& text) override {
    const auto found = values_.find(text);
    if (found == values_.end())
      return false;
    text = std::to_string(found->second);
    return true;
  }
  void Set(const std::string& variable, int value) { values_[variable] = value; }

private:
  std::map<std::string, int> values_;
};

CapabilityExpander& Capabilities() {
  static CapabilityExpander expander;
  return expander;
}

}  // namespace

void SetCapabilityValue(const std::string& variable, int value) { Capabilities().Set(variable, value); }
