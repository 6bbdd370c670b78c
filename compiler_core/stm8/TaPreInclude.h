// The header text the front end reads ahead of every translation unit: the runtime routine
// prototypes, inside a C-linkage block for C++.
#pragma once

#include <string>

class TaPreInclude {
 public:
  static const TaPreInclude& Instance();
  const std::string& Text() const { return text_; }

 private:
  TaPreInclude();
  std::string text_;
};
