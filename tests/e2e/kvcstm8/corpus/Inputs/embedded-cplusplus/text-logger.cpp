/* A log line built in a fixed-capacity text buffer: the buffer class has a copy constructor and
   an assignment operator, const and non-const subscripts, and comparison with a string; a
   logger streams text, numbers in decimal and hexadecimal and single characters through
   chained shift operators overloaded on the argument type, and a sink keeps the last lines. */
#include <stdint.h>

// Builds log lines in fixed buffers without a heap and keeps the newest three. A line starts with
// begin(), which replaces the old text with a level prefix, grows through the shift operators, and
// reaches the Sink only when end() is called and the level passes the threshold. Sink copies the
// line, so the Logger can reuse its own buffer at once. Text that does not fit is dropped silently
// at every stage.
class Text {
public:
  enum { Capacity = 24 };
  Text() : length_(0) { data_[0] = '\0'; }
  Text(const char *s) : length_(0) {
    data_[0] = '\0';
    append(s);
  }
  Text(const Text &other) : length_(0) {
    data_[0] = '\0';
    append(other.data_);
  }
  Text &operator=(const Text &other) {
    // Without this test, assigning a Text to itself would empty the source before it is copied.
    if (this != &other) {
      length_ = 0;
      data_[0] = '\0';
      append(other.data_);
    }
    return *this;
  }
  Text &append(const char *s) {
    // Stopping at Capacity leaves the extra element of data_ for the terminator, so length_ never
    // passes 24 here and data_[length_] is always '\0'.
    while (*s != '\0' && length_ < Capacity)
      data_[length_++] = *s++;
    data_[length_] = '\0';
    return *this;
  }
  Text &append(char c) {
    if (length_ < Capacity) {
      data_[length_++] = c;
      data_[length_] = '\0';
    }
    return *this;
  }
  // Unchecked, unlike the const form, which gives '\0' past the end. A write here does not change
  // length_, so the index should stay below it.
  char &operator[](uint8_t i) { return data_[i]; }
  char operator[](uint8_t i) const { return i < length_ ? data_[i] : '\0'; }
  uint8_t length() const { return length_; }
  const char *c_str() const { return data_; }
  bool operator==(const char *s) const {
    const char *p = data_;
    while (*p != '\0' && *p == *s) {
      ++p;
      ++s;
    }
    return *p == *s;
  }
  bool operator!=(const char *s) const { return !(*this == s); }

private:
  char data_[Capacity + 1];
  uint8_t length_;
};

struct Hex {
  explicit Hex(uint16_t v, uint8_t d = 4) : value(v), digits(d) {}
  uint16_t value;
  uint8_t digits;
};

class Sink {
public:
  enum { Lines = 3 };
  Sink() : next_(0), total_(0) {}
  void put(const Text &line) {
    lines_[next_] = line;
    next_ = (uint8_t)((next_ + 1) % Lines);
    ++total_;
  }
  // next_ is the slot to be written next, so the newest line sits one before it. After two puts
  // next_ is 2, and last(1) gives (2 + 3 - 1 - 1) % 3 = 0, the first line. back must be below
  // Lines, and the reference shows new text once put() reuses the slot.
  const Text &last(uint8_t back = 0) const { return lines_[(next_ + Lines - 1 - back) % Lines]; }
  uint16_t total() const { return total_; }

private:
  Text lines_[Lines];
  uint8_t next_;
  uint16_t total_;
};

class Logger {
public:
  enum Level { Debug, Info, Error };
  Logger(Sink &sink, Level threshold = Info) : sink_(sink), threshold_(threshold), level_(Info) {}
  Logger &begin(Level level) {
    level_ = level;
    line_ = level == Error ? "E: " : level == Info ? "I: " : "D: ";
    return *this;
  }
  Logger &operator<<(const char *s) {
    line_.append(s);
    return *this;
  }
  Logger &operator<<(char c) {
    line_.append(c);
    return *this;
  }
  Logger &operator<<(int16_t value) {
    char digits[7];
    uint8_t n = 0;
    uint16_t magnitude = value < 0 ? (uint16_t)-value : (uint16_t)value;
    // Digits come out lowest first and are appended in reverse. The body runs at least once so
    // that 0 prints as "0".
    do {
      digits[n++] = (char)('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
      line_.append('-');
    while (n > 0)
      line_.append(digits[--n]);
    return *this;
  }
  Logger &operator<<(const Hex &hex) {
    static const char symbols[] = "0123456789ABCDEF";
    // shift is signed so that the loop can end below zero. Hex(7, 2) uses shifts 4 and 0 and gives
    // "07"; higher digits of a larger value would be left out.
    for (int8_t shift = (int8_t)((hex.digits - 1) * 4); shift >= 0; shift -= 4)
      line_.append(symbols[(hex.value >> shift) & 0xF]);
    return *this;
  }
  void end() {
    // Relies on Level being declared in rising order of severity.
    if (level_ >= threshold_)
      sink_.put(line_);
  }

private:
  Sink &sink_;
  Level threshold_;
  Level level_;
  Text line_;
};

int main() {
  Sink sink;
  Logger log(sink);
  log.begin(Logger::Info) << "temp " << (int16_t)-42 << 'C';
  log.end();
  if (sink.last() != "I: temp -42C")
    return 1;

  log.begin(Logger::Debug) << "hidden";
  log.end();
  log.begin(Logger::Error) << "reg " << Hex(0x5A3) << '/' << Hex(7, 2);
  log.end();
  // The total is 2 because the Debug line was built but stayed below the Info threshold.
  if (sink.total() != 2 || sink.last() != "E: reg 05A3/07" || sink.last(1) != "I: temp -42C")
    return 2;

  Text copy(sink.last());
  copy[0] = 'W';
  Text other;
  other = copy;
  const Text &view = other;
  if (view[0] != 'W' || view[40] != '\0' || sink.last()[0] != 'E')
    return 3;

  for (int16_t i = 0; i < 4; ++i) {
    log.begin(Logger::Info) << "n=" << i << " of a very long line that is cut";
    log.end();
  }
  return sink.last().length() == Text::Capacity && sink.last()[2] == ' ' && sink.total() == 6 ? 0 : 4;
}
