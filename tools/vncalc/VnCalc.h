// vncalc: a calculator over value numbers for trying them by hand and for tests. It reads
// one command a line, keeps named handles, and prints what the numbers answer. Never part
// of the compiler.
#pragma once

#include "compiler_core/lowlevel/ect/EctValueNumber.h"

#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

class VnCalc {
public:
  // A line that cannot be carried out.
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit VnCalc(std::ostream& out) : out_(out) {}
  // Carries out one line; blank lines and lines starting with '#' do nothing.
  void Run(const std::string& line);

private:
  using Words = std::vector<std::string>;

  EctValueNumberRef Make(const Words& words, size_t first);
  EctValueNumberRef MakeOperator(const Words& words, size_t first);
  const EctValueNumberRef& Named(const std::string& name) const;
  void Show(const std::string& command, const std::string& name, const Words& words);

  std::ostream& out_;
  std::map<std::string, EctValueNumberRef> names_;
};
