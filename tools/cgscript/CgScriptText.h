// The text cgscript reads: one tree a line as an S-expression, "(KIND[:TYPE] operand...)"; a
// variable leaf names its variable, "(43 NAME[:TYPE][@REGISTER])", a constant leaf its value,
// "(39 VALUE[:TYPE])". "#" starts a comment.
#pragma once

#include <string>
#include <vector>

namespace cgscript {

struct Expression {
  std::string head;  // the kind (with its type)
  std::string leaf;  // a variable name or a value, with its type and register
  std::vector<Expression> operands;
};

struct SyntaxError {
  std::string text;
};

// Throws SyntaxError naming the column.
Expression ReadExpression(const std::string& line);

}  // namespace cgscript
