// What stands between columns (separator strings) and between rows (a line
// spacing) when a table is rendered as plain text.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace GeTextTable2 {

class Seps {
public:
  virtual ~Seps() = default;
  // The width of the boundary after index.
  virtual int Value(std::size_t index) const = 0;
};

class HSeps : public Seps {
public:
  explicit HSeps(std::vector<std::string> separators) : separators_(std::move(separators)) {}
  // String j between column j and j + 1; the last string past the end; empty
  // when there is none.
  const std::string& Separator(std::size_t index) const;
  int Value(std::size_t index) const override { return static_cast<int>(Separator(index).size()); }

private:
  std::vector<std::string> separators_;
};

class VSeps : public Seps {
public:
  explicit VSeps(int spacing) : spacing_(spacing) {}
  int Value(std::size_t) const override { return spacing_; }

private:
  int spacing_;
};

}  // namespace GeTextTable2
