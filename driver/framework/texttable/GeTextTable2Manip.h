// Manipulators that write a text table's escape sequences (byte 0x01, an
// optional decimal number and a command letter), ends of rows, and text that
// cannot start an escape sequence. They can be written into any stream.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace GeTextTable2 {

enum HorizontalAlignment { Left = 0, Center = 1, Right = 2 };
enum VerticalAlignment { Top = 0, Middle = 1, Bottom = 2 };

// One escape sequence, ready to be written; nothing for the letter 0.
class Escape {
public:
  explicit Escape(char letter, std::string number = std::string()) : letter_(letter), number_(std::move(number)) {}
  friend std::ostream& operator<<(std::ostream& out, const Escape& escape);

private:
  char letter_;
  std::string number_;
};

// Another alignment value is an internal error.
Escape HAlign(int alignment);
Escape VAlign(int alignment);
// The current column's mode: 0 plain, 1 overflow by the widest line, 2 by the
// first line, 3 break; another mode writes nothing.
Escape ColumnMode(int mode);
Escape ColSpan(int columns);
Escape RowSpan(int rows);
Escape MinWidth(int width);
Escape MaxWidth(int width);

// The current cell is a header (ruled below) or footer (ruled above), and so is
// the rest of the row; Fill repeats the current cell's text across it.
std::ostream& Header(std::ostream& out);
std::ostream& Footer(std::ostream& out);
std::ostream& Fill(std::ostream& out);
std::ostream& EndRow(std::ostream& out);

// Text with every 0x01 byte written as ".".
struct Literal {
  Literal(const char* t, std::size_t n) : text(t), length(n) {}
  const char* text;
  std::size_t length;
};
std::ostream& operator<<(std::ostream& out, const Literal& literal);

}  // namespace GeTextTable2
