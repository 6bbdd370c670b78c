// The IDE's folders for the tests of saved locations: a text that begins with a known
// variable gets its folder instead.
#pragma once

#include "platform/orvikcore/IfArgVarExpander.h"

#include <map>
#include <string>

class IdeFolders final : public IfArgVarExpander {
public:
  bool Expand(std::string& text) override {
    for (const auto& [variable, folder] : folders)
      if (text.rfind(variable, 0) == 0) {
        text = folder + text.substr(variable.size());
        return true;
      }
    return false;
  }
  std::map<std::string, std::string> folders;
};
