// The S-expression reader of cgscript, with an explicit stack for deep trees.
#include "tools/cgscript/CgScriptText.h"

#include <cctype>

namespace cgscript {

namespace {

bool IsAtomCharacter(char c) { return c != '(' && c != ')' && !std::isspace(static_cast<unsigned char>(c)); }

}  // namespace

Expression ReadExpression(const std::string& line) {
  auto fail = [](size_t column, const std::string& text) -> SyntaxError {
    return SyntaxError{"column " + std::to_string(column + 1) + ": " + text};
  };
  std::vector<Expression> open;
  Expression result;
  bool done = false;
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (done) throw fail(i, "text after the tree");
    if (c == '(') {
      open.emplace_back();
      ++i;
      size_t end = i;
      while (end < line.size() && IsAtomCharacter(line[end])) ++end;
      if (end == i) throw fail(i, "a node starts with its kind");
      open.back().head = line.substr(i, end - i);
      i = end;
      continue;
    }
    if (c == ')') {
      if (open.empty()) throw fail(i, "')' without '('");
      Expression closed = std::move(open.back());
      open.pop_back();
      if (open.empty()) {
        result = std::move(closed);
        done = true;
      } else {
        open.back().operands.push_back(std::move(closed));
      }
      ++i;
      continue;
    }
    if (open.empty()) throw fail(i, "a tree starts with '('");
    size_t end = i;
    while (end < line.size() && IsAtomCharacter(line[end])) ++end;
    if (!open.back().leaf.empty() || !open.back().operands.empty()) throw fail(i, "a leaf has one name or value");
    open.back().leaf = line.substr(i, end - i);
    i = end;
  }
  if (!open.empty()) throw fail(line.size(), "missing ')'");
  if (!done) throw fail(0, "no tree");
  return result;
}

}  // namespace cgscript
