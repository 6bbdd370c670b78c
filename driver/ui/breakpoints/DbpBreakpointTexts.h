// The pieces of text with which the simulator family's breakpoints describe themselves.
#pragma once

#include <string>

class DkUle;

namespace Dbp {

// "main.c:12.5" for a source location (the file's last path component), else the
// expression's own text.
std::string LocationText(const DkUle& location);
// " " + LocationText, then " [size N]" unless N is below 2 and the size is automatic.
void AppendLocation(std::string& text, const DkUle& location);

}  // namespace Dbp
