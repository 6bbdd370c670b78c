// Prints a parsed name as C++ text: declarators in C++ order ("void (*)(int)"), qualifiers
// after what they qualify, template parameters as the captured arguments.
#pragma once

#include <string>

#include "compiler_core/util/demangle/DemangleNodes.h"

namespace demangle {

// Appends the text of root to out; false when the name cannot be printed (a template
// parameter beyond its argument list, or a text that would exceed the printing limits).
bool RenderName(const Node* root, const NodeList* captured, std::string& out);

}  // namespace demangle
