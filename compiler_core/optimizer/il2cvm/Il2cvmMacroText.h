// The text of a macro directive taken apart for the debug records: the name, the parameter
// list with its parentheses, and the body.
#pragma once

#include <string>

struct Il2cvmMacroParts {
  std::string name;
  std::string parameters;
  std::string body;
};

// `text` is a "#define" directive (or "#undef" when `isDefine` is false). A text that is no
// such directive is answered whole as the name.
Il2cvmMacroParts SplitMacroText(const std::string& text, bool isDefine);
