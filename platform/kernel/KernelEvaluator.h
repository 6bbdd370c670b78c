// The kernel's small expression language: integers (decimal, 0x hexadecimal),
// symbol names, "string" host texts, sizeof of a type name or an expression, the
// unary operators & * + -, the binary + -, the comparisons == != < > <= >=,
// assignment to an integer or pointer object (so that breakpoint actions can
// change the program's data) and parentheses, with C's meaning on the STM8 types.
#pragma once

#include "platform/kernel/KernelValues.h"

#include <memory>
#include <string>

namespace platform::kernel {

class Kernel;

// The parsed expression, or nothing and the error text.
std::shared_ptr<const ExpressionNode> CompileExpressionText(Kernel& kernel, const std::string& text, std::string& error);
// The value of the expression; false and the error text when it has none.
bool EvaluateExpressionTree(Kernel& kernel, const ExpressionNode& expression, ValueRecord& result, std::string& error);

// An object's contents as an integer or pointer value; false when memory cannot
// be read or the object is not a scalar.
bool LoadScalar(Kernel& kernel, const ValueRecord& object, ValueRecord& loaded, std::string& error);
// The value into the scalar object's place, cut to the object's size; false when the
// object is not an integer or pointer or memory cannot be written.
bool StoreScalar(Kernel& kernel, const ValueRecord& object, int64_t value);
// The value as text in a display format (0 natural, 1 decimal, 2 hexadecimal,
// 3 octal, 4 binary, 5 character).
bool FormatValueText(Kernel& kernel, const ValueRecord& value, int32_t format, std::string& text, std::string& error);

}  // namespace platform::kernel
