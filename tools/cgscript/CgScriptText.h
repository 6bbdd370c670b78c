// The text cgscript reads: one tree a line as an S-expression, "(KIND[:TYPE] operand...)"; a
// variable leaf names its variable, "(43 NAME[:TYPE][@REGISTER])", a constant leaf its value,
// "(39 VALUE[:TYPE])". "#" starts a comment.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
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

// Builds a tree bottom-up with an explicit stack: `make` gets each expression with the results
// of its operands.
template <class T, class Make>
T BuildPostOrder(const Expression& top, Make make) {
  std::vector<std::pair<const Expression*, size_t>> stack{{&top, 0}};
  std::vector<T> built;
  while (!stack.empty()) {
    auto& [expression, next] = stack.back();
    if (next < expression->operands.size()) {
      const Expression* operand = &expression->operands[next++];
      stack.emplace_back(operand, 0);
      continue;
    }
    const size_t count = expression->operands.size();
    std::vector<T> operands(built.end() - count, built.end());
    built.resize(built.size() - count);
    built.push_back(make(*expression, operands));
    stack.pop_back();
  }
  return built.back();
}

}  // namespace cgscript
