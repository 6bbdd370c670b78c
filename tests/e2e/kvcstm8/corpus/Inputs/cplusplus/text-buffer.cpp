/* A fixed-capacity text buffer for a status display: a class with a user copy constructor and
   assignment, appends chained through returned references, insertion operators overloaded for
   text, numbers and a padding manipulator, const and non-const subscripts, buffers returned by
   value from formatting functions, comparisons, and a lock guard around the shared line. */
#include <stdint.h>
#include <string.h>

namespace text {

// Counts copy constructions only, not assignments; copies elided on return by value do not appear.
static uint8_t copies = 0;

// Keeps length_ at or below capacity and a terminator at data_[length_], which c_str() and the
// comparisons rely on.
class Buffer {
public:
  enum { capacity = 20 };

  Buffer() : length_(0) { data_[0] = '\0'; }
  Buffer(const char *s) : length_(0) {
    data_[0] = '\0';
    append(s);
  }
  // The extra byte carries the terminator; storage beyond it is left unset.
  Buffer(const Buffer &other) : length_(other.length_) {
    memcpy(data_, other.data_, length_ + 1);
    ++copies;
  }
  Buffer &operator=(const Buffer &other) {
    if (this != &other) {
      length_ = other.length_;
      memcpy(data_, other.data_, length_ + 1);
    }
    return *this;
  }

  // When the buffer is full the character is dropped silently and the chain carries on, so longer
  // text is cut at 20 characters.
  Buffer &append(char c) {
    if (length_ < capacity) {
      data_[length_++] = c;
      data_[length_] = '\0';
    }
    return *this;
  }
  Buffer &append(const char *s) {
    while (*s != '\0')
      append(*s++);
    return *this;
  }
  // Digits come out lowest first and are appended in reverse. Five places hold 65535, and the do
  // loop prints a zero as "0". Spaces pad on the left up to width, which never shortens a number:
  // 9 with width 2 gives " 9".
  Buffer &append(uint16_t value, uint8_t width = 0) {
    char digits[5];
    uint8_t count = 0;
    do {
      digits[count++] = (char)('0' + value % 10);
      value = (uint16_t)(value / 10);
    } while (value != 0);
    while (width > count) {
      append(' ');
      --width;
    }
    while (count != 0)
      append(digits[--count]);
    return *this;
  }

  // Unchecked, and writing through it leaves length_ unchanged; the const overload returns '\0'
  // from length_ onwards.
  char &operator[](uint8_t i) { return data_[i]; }
  char operator[](uint8_t i) const { return i < length_ ? data_[i] : '\0'; }
  uint8_t length() const { return length_; }
  const char *c_str() const { return data_; }
  bool operator==(const Buffer &other) const { return strcmp(data_, other.data_) == 0; }
  bool operator!=(const Buffer &other) const { return !(*this == other); }

private:
  char data_[capacity + 1];
  uint8_t length_;
};

struct Pad {
  explicit Pad(uint8_t w) : width(w) {}
  uint8_t width;
};

class Writer {
public:
  explicit Writer(Buffer &out) : out_(out), width_(0) {}
  Writer &operator<<(const char *s) {
    out_.append(s);
    return *this;
  }
  Writer &operator<<(char c) {
    out_.append(c);
    return *this;
  }
  // The width applies to one number and is then cleared; text and characters written before that
  // number leave it pending.
  Writer &operator<<(uint16_t value) {
    out_.append(value, width_);
    width_ = 0;
    return *this;
  }
  Writer &operator<<(const Pad &pad) {
    width_ = pad.width;
    return *this;
  }

private:
  Buffer &out_;
  uint8_t width_;
};

} // namespace text

static bool lineBusy = false;
static uint8_t collisions = 0;

// Only the guard that found the line free releases it. A nested guard counts a collision and
// leaves the flag alone when destroyed.
class LineLock {
public:
  LineLock() : owner_(!lineBusy) {
    if (owner_)
      lineBusy = true;
    else
      ++collisions;
  }
  ~LineLock() {
    if (owner_)
      lineBusy = false;
  }
  bool owns() const { return owner_; }

private:
  bool owner_;
};

text::Buffer statusLine;

text::Buffer temperature(int16_t tenths) {
  text::Buffer b("T=");
  // The sign is written separately so that it survives the division: -5 gives "-0.5", where -5 /
  // 10 alone would be 0.
  if (tenths < 0) {
    b.append('-');
    tenths = (int16_t)-tenths;
  }
  text::Writer(b) << (uint16_t)(tenths / 10) << '.' << (uint16_t)(tenths % 10) << 'C';
  return b;
}

text::Buffer clock(uint8_t hours, uint8_t minutes) {
  text::Buffer b;
  text::Writer w(b);
  w << text::Pad(2) << (uint16_t)hours << ':';
  // Pad fills with spaces, so the leading zero of the minutes is written by hand: 9 and 5 give "
  // 9:05".
  if (minutes < 10)
    w << '0';
  w << (uint16_t)minutes;
  return b;
}

// Returns false without touching statusLine if the line is already held; otherwise joins both
// parts with a space and assigns only on a change.
bool show(const text::Buffer &left, const text::Buffer &right) {
  LineLock lock;
  if (!lock.owns())
    return false;
  text::Buffer line = left;
  line.append(' ').append(right.c_str());
  if (line != statusLine)
    statusLine = line;
  return true;
}

int main() {
  show(temperature(-57), clock(9, 5));
  // The const reference selects the bounds-checked subscript, so index 40 yields '\0'.
  const text::Buffer &shown = statusLine;
  bool ok = shown == text::Buffer("T=-5.7C  9:05") && shown[2] == '-' && shown[40] == '\0';
  statusLine[0] = 't';
  return ok && collisions == 0 && !lineBusy ? 0 : 1;
}
