// Separator widths between columns (strings) and between rows (a fixed number) of a text
// table's plain-text form.
#pragma once

#include <string>
#include <vector>

namespace GeTextTable2 {

class Seps {
 public:
  virtual ~Seps() = default;
  // The width of the boundary after column (or row) index.
  virtual int Width(std::size_t index) const = 0;
};

class HSeps : public Seps {
 public:
  explicit HSeps(const std::vector<std::string>& separators) : separators_(separators) {}
  // String index, or the last one beyond the end, or an empty string for an empty list.
  const std::string& Separator(std::size_t index) const;
  int Width(std::size_t index) const override { return static_cast<int>(Separator(index).size()); }

 private:
  const std::vector<std::string>& separators_;
};

class VSeps : public Seps {
 public:
  explicit VSeps(int spacing) : spacing_(spacing) {}
  int Width(std::size_t) const override { return spacing_; }

 private:
  int spacing_;
};

}  // namespace GeTextTable2
