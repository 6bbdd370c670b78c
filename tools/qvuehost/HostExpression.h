// C expressions over the program's debug information, as print takes them: the locals
// and parameters of the selected frame, then the globals; member and element access,
// pointer dereference and address, casts to the program's types, and C's unary and
// binary operators with its promotions on the target's types (int of 16 bits).
#pragma once

#include "tools/qvuehost/HostValues.h"

#include <string>

namespace qvuehost {

enum class ExpressionResult { Value, Error, UnknownName };

// The value of `text` in `frame`; Error with the reason, or UnknownName when a name is
// not in the debug information (the caller may ask the kernel's symbols instead).
ExpressionResult EvaluateExpression(const std::string& text, const ValueReader& values, const FrameState& frame,
                                    HostValue& value, std::string& error);

}  // namespace qvuehost
