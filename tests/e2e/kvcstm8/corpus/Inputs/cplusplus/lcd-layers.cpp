/* A character display in layers: a frame buffer class with overloaded drawing members, a text
   layer that adds its own overloads and keeps the buffer's through using-declarations, a status
   bar built privately on the buffer that makes a few of its members public again, a number
   formatter whose routines a using-declaration brings into the view's namespace beside an
   overload of the view's own, and an output stream with insertion operators. */
#include <stdint.h>

namespace fmt {
char digit(uint8_t d) { return (char)(d < 10 ? '0' + d : 'A' + d - 10); }
uint8_t put(char *out, uint16_t value) {
  char tmp[5];
  uint8_t n = 0;
  do {
    tmp[n++] = digit((uint8_t)(value % 10));
    value /= 10;
  } while (value && n < 5);
  for (uint8_t i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}
}  // namespace fmt

class FrameBuffer {
public:
  enum { columns = 16, rows = 2 };
  FrameBuffer() { clear(); }
  void clear() {
    for (uint8_t r = 0; r < rows; ++r)
      for (uint8_t c = 0; c < columns; ++c) cells_[r][c] = ' ';
    dirty_ = 0x03;
  }
  void draw(uint8_t row, uint8_t col, char ch) {
    if (row < rows && col < columns && cells_[row][col] != ch) {
      cells_[row][col] = ch;
      dirty_ |= (uint8_t)(1 << row);
    }
  }
  void draw(uint8_t row, uint8_t col, const char *text) {
    while (*text) draw(row, col++, *text++);
  }
  char at(uint8_t row, uint8_t col) const { return cells_[row][col]; }
  uint8_t dirty() const { return dirty_; }
  void flushed() { dirty_ = 0; }

protected:
  char cells_[rows][columns];
  uint8_t dirty_;
};

struct Glyph {
  uint8_t row, col;
  char ch;
};

class TextLayer : public FrameBuffer {
public:
  using FrameBuffer::draw;
  void draw(const Glyph &g) { draw(g.row, g.col, g.ch); }
  void draw(uint8_t row, const char *text) {
    uint8_t len = 0;
    while (text[len]) ++len;
    draw(row, (uint8_t)((columns - len) / 2), text);
  }
};

class StatusBar : private FrameBuffer {
public:
  using FrameBuffer::dirty;
  using FrameBuffer::flushed;
  using FrameBuffer::at;
  void show(const char *label, uint16_t value);
};

namespace view {
using fmt::put;
// The view's own overload: a value with a fixed number of decimals.
uint8_t put(char *out, uint16_t value, uint8_t decimals) {
  uint8_t n = put(out, value);
  if (decimals == 0 || decimals >= n) return n;
  for (uint8_t i = n; i > n - decimals; --i) out[i] = out[i - 1];
  out[n - decimals] = '.';
  return (uint8_t)(n + 1);
}

class Stream {
public:
  explicit Stream(char *buffer, uint8_t size) : buffer_(buffer), size_(size), used_(0) {}
  Stream &operator<<(const char *text) {
    while (*text && used_ + 1 < size_) buffer_[used_++] = *text++;
    buffer_[used_] = 0;
    return *this;
  }
  Stream &operator<<(uint16_t value) {
    char digits[6];
    uint8_t n = put(digits, value);
    digits[n] = 0;
    return *this << digits;
  }
  uint8_t used() const { return used_; }

private:
  char *buffer_;
  uint8_t size_, used_;
};
}  // namespace view

void StatusBar::show(const char *label, uint16_t value) {
  char line[columns + 1];
  view::Stream s(line, sizeof line);
  s << label << ": " << value;
  clear();
  draw(1, 0, line);
}

static TextLayer screen;
static StatusBar status;

int main() {
  screen.draw(0, "READY");
  Glyph cursor = {1, 0, '>'};
  screen.draw(cursor);
  screen.draw(1, 2, 'x');
  char temperature[8];
  uint8_t n = view::put(temperature, 2315, 2);
  temperature[n] = 0;
  screen.draw(1, 4, temperature);
  status.show("RPM", 1200);
  uint8_t pending = (uint8_t)(screen.dirty() | status.dirty());
  screen.flushed();
  status.flushed();
  return pending + (status.at(1, 0) == 'R');
}
