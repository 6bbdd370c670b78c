/* A character LCD driver: a text buffer class whose member functions return the object for
   chained calls, default arguments for the row and column, inline member functions defined
   after the class, a const string table, and a dirty flag per row so only changed rows are
   sent to the display. */
#include <stdint.h>

class TextBuffer {
public:
  enum { Rows = 2, Columns = 16 };

  TextBuffer();
  TextBuffer &clear();
  TextBuffer &moveTo(uint8_t row, uint8_t column = 0);
  TextBuffer &print(const char *text);
  TextBuffer &print(uint16_t value, uint8_t width = 5);
  bool rowDirty(uint8_t row) const;
  const char *row(uint8_t row) const { return cells_[row]; }
  void sent(uint8_t row) { dirty_ &= (uint8_t)~(1u << row); }

private:
  void put(char c);

  char cells_[Rows][Columns + 1];
  uint8_t row_;
  uint8_t column_;
  uint8_t dirty_;
};

inline bool TextBuffer::rowDirty(uint8_t row) const { return (dirty_ & (1u << row)) != 0; }

inline void TextBuffer::put(char c) {
  if (column_ >= Columns)
    return;
  if (cells_[row_][column_] != c) {
    cells_[row_][column_] = c;
    dirty_ |= (uint8_t)(1u << row_);
  }
  ++column_;
}

TextBuffer::TextBuffer() : row_(0), column_(0), dirty_(0) { clear(); }

TextBuffer &TextBuffer::clear() {
  for (uint8_t r = 0; r < Rows; ++r) {
    for (uint8_t c = 0; c < Columns; ++c)
      cells_[r][c] = ' ';
    cells_[r][Columns] = '\0';
  }
  dirty_ = (1u << Rows) - 1;
  return moveTo(0);
}

TextBuffer &TextBuffer::moveTo(uint8_t row, uint8_t column) {
  row_ = row < Rows ? row : Rows - 1;
  column_ = column;
  return *this;
}

TextBuffer &TextBuffer::print(const char *text) {
  while (*text)
    put(*text++);
  return *this;
}

TextBuffer &TextBuffer::print(uint16_t value, uint8_t width) {
  char digits[5];
  uint8_t n = 0;
  do {
    digits[n++] = (char)('0' + value % 10);
    value /= 10;
  } while (value && n < sizeof digits);
  while (width > n) {
    put(' ');
    --width;
  }
  while (n)
    put(digits[--n]);
  return *this;
}

static const char *const labels[] = {"Temp", "Volt"};

TextBuffer display;

int main() {
  for (uint8_t r = 0; r < TextBuffer::Rows; ++r)
    display.sent(r);
  display.moveTo(0).print(labels[0]).print((uint16_t)215, 6);
  display.moveTo(1, 2).print(labels[1]).print((uint16_t)3300);
  uint8_t dirty = 0;
  for (uint8_t r = 0; r < TextBuffer::Rows; ++r)
    if (display.rowDirty(r)) {
      ++dirty;
      display.sent(r);
    }
  return dirty == 2 && display.row(0)[9] == '2' ? 0 : 1;
}
