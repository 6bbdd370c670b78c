// Where the assembler's call-frame directives report their errors: the directive handler
// implements it over the assembler's own messages.
#pragma once

#include <string>

class CfiDirectiveReport {
 public:
  virtual ~CfiDirectiveReport() = default;
  virtual void Error(const std::string& text) = 0;
};
