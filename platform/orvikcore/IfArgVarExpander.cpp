// Argument-variable expanders of the framework stand-in.
#include "platform/orvikcore/IfArgVarExpander.h"

#include "platform/win32/CallJournal.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<IfArgVarExpander*>& Expanders() {
  static std::vector<IfArgVarExpander*> expanders;
  return expanders;
}
}  // namespace

IfArgVarExpander::IfArgVarExpander() { Expanders().push_back(this); }

IfArgVarExpander::~IfArgVarExpander() { std::erase(Expanders(), this); }

bool IfExpandSingleArgVars(std::string& text) {
  std::vector<IfArgVarExpander*> expanders = Expanders();
  for (auto expander = expanders.rbegin(); expander != expanders.rend(); ++expander)
    if ((*expander)->Expand(text)) return true;
  platform::JournalRecord("IfExpandSingleArgVars " + text + ": unknown");
  return false;
}
