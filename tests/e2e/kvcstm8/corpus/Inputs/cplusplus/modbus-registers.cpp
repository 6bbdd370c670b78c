/* A Modbus RTU slave's register map: the protocol's types live in a namespace whose free
   functions (the CRC, the encoders, the comparison of addresses) are found through their
   arguments, request frames are built by value by a function returning a named local, a
   register block is a class with overloaded accessors for single registers and ranges, and
   exception responses are values of an enumeration with its own output operator into a frame. */
#include <stdint.h>

namespace modbus {

enum Function { readHolding = 0x03, writeSingle = 0x06, writeMultiple = 0x10 };
enum Exception { none = 0, illegalFunction = 1, illegalAddress = 2, illegalValue = 3 };

struct Address {
  uint16_t value;
};

bool operator<(Address a, Address b) { return a.value < b.value; }

// A byte buffer of fixed size that is filled from the front. Once it holds capacity bytes, further
// ones are dropped without any sign to the caller.
class Frame {
public:
  enum { capacity = 32 };
  Frame() : length_(0) {}
  Frame &operator<<(uint8_t byte) {
    if (length_ < capacity)
      bytes_[length_++] = byte;
    return *this;
  }
  // Sends the high byte first, so 1234 (0x04D2) goes out as 0x04, 0xD2. The casts select the byte
  // overload; without the second one the operator would call itself.
  Frame &operator<<(uint16_t word) { return *this << (uint8_t)(word >> 8) << (uint8_t)word; }
  uint8_t operator[](uint8_t i) const { return bytes_[i]; }
  uint8_t length() const { return length_; }
  // Reads two bytes, high one first, without comparing at to length_, so the caller must know that
  // both were written.
  uint16_t word(uint8_t at) const { return (uint16_t)((uint16_t)bytes_[at] << 8 | bytes_[at + 1]); }
  void truncate(uint8_t length) { length_ = length; }

private:
  uint8_t bytes_[capacity];
  uint8_t length_;
};

// Makes an exception code take exactly one byte in the frame.
Frame &operator<<(Frame &frame, Exception e) { return frame << (uint8_t)e; }

// Each byte is folded into the low half of c, which is then shifted right eight times, with 0xA001
// mixed in whenever a 1 bit drops out. The length is a parameter so that intact() can leave out
// the two CRC bytes at the end.
uint16_t crc(const Frame &frame, uint8_t length) {
  uint16_t c = 0xFFFF;
  for (uint8_t i = 0; i < length; ++i) {
    c ^= frame[i];
    for (uint8_t b = 0; b < 8; ++b)
      c = (c & 1) != 0 ? (uint16_t)((c >> 1) ^ 0xA001) : (uint16_t)(c >> 1);
  }
  return c;
}

// Must be the last write to a frame, because bytes added later would not be covered by the CRC.
void seal(Frame &frame) {
  uint16_t c = crc(frame, frame.length());
  frame << (uint8_t)c << (uint8_t)(c >> 8); /* the CRC goes low byte first */
}

bool intact(const Frame &frame) {
  // Keeps the subtraction below from wrapping and leaves at least two bytes in front of the CRC.
  if (frame.length() < 4)
    return false;
  uint8_t body = (uint8_t)(frame.length() - 2);
  uint16_t c = crc(frame, body);
  return frame[body] == (uint8_t)c && frame[(uint8_t)(body + 1)] == (uint8_t)(c >> 8);
}

// Builds eight bytes: slave, function, two for the address, two for the operand and two for the
// CRC.
Frame request(uint8_t slave, Function function, Address first, uint16_t countOrValue) {
  Frame f;
  f << slave << (uint8_t)function << first.value << countOrValue;
  seal(f);
  return f;
}

} // namespace modbus

class RegisterBlock {
public:
  RegisterBlock(uint16_t base, uint8_t count) : base_(base), count_(count) {
    for (uint8_t i = 0; i < count_; ++i)
      values_[i] = 0;
  }
  bool contains(modbus::Address a, uint16_t n = 1) const {
    // Both end and last lie one past a final register, so equality is allowed: with base 100 and
    // count 8, address 106 and n 2 give last 108, which equals end and is accepted.
    modbus::Address end = {(uint16_t)(base_ + count_)};
    modbus::Address start = {base_};
    modbus::Address last = {(uint16_t)(a.value + n)};
    return !(a < start) && !(end < last);
  }
  // The accessors turn an address into an index without a range check, so callers ask contains()
  // first, as answer() does.
  uint16_t get(modbus::Address a) const { return values_[a.value - base_]; }
  void get(modbus::Address a, uint16_t n, modbus::Frame &out) const {
    for (uint16_t i = 0; i < n; ++i)
      out << values_[a.value - base_ + i];
  }
  void set(modbus::Address a, uint16_t v) { values_[a.value - base_] = v; }

private:
  uint16_t base_;
  uint8_t count_;
  uint16_t values_[16];
};

modbus::Frame answer(const modbus::Frame &in, RegisterBlock &block, uint8_t self) {
  modbus::Frame out;
  // A damaged frame or one for another slave gets no reply at all, which the caller sees as length
  // 0.
  if (!intact(in) || in[0] != self)
    return out;
  uint8_t function = in[1];
  modbus::Address at = {in.word(2)};
  // Holds the register count for a read and the new value for a write.
  uint16_t operand = in.word(4);
  out << self;
  switch (function) {
  case modbus::readHolding:
    if (operand == 0 || operand > 16 || !block.contains(at, operand)) {
      // An exception reply repeats the function code with its top bit set, so 0x03 becomes 0x83,
      // followed by the exception code.
      out << (uint8_t)(function | 0x80) << modbus::illegalAddress;
      break;
    }
    // The byte count comes before the data: two registers give 4, and the first value starts at
    // index 3.
    out << function << (uint8_t)(operand * 2);
    block.get(at, operand, out);
    break;
  case modbus::writeSingle:
    if (!block.contains(at)) {
      out << (uint8_t)(function | 0x80) << modbus::illegalAddress;
      break;
    }
    block.set(at, operand);
    out << function << at.value << block.get(at);
    break;
  default:
    // Codes without a case of their own, writeMultiple among them, are answered here instead of
    // being ignored.
    out << (uint8_t)(function | 0x80) << modbus::illegalFunction;
    break;
  }
  // Normal and exception replies both leave the switch unsealed and get their CRC here.
  seal(out);
  return out;
}

int main() {
  RegisterBlock holding(100, 8);
  modbus::Address setpoint = {102};
  modbus::Address outside = {120};
  modbus::Frame reply = answer(modbus::request(7, modbus::writeSingle, setpoint, 1234), holding, 7);
  // Each check owns one bit of result, so the exit code shows every check that failed.
  int result = intact(reply) && reply.word(4) == 1234 ? 0 : 1;
  reply = answer(modbus::request(7, modbus::readHolding, setpoint, 2), holding, 7);
  result |= intact(reply) && reply[2] == 4 && reply.word(3) == 1234 ? 0 : 2;
  reply = answer(modbus::request(7, modbus::readHolding, outside, 1), holding, 7);
  result |= reply[1] == 0x83 && reply[2] == modbus::illegalAddress ? 0 : 4;
  modbus::Frame other = modbus::request(9, modbus::writeMultiple, setpoint, 1);
  result |= answer(other, holding, 7).length() == 0 ? 0 : 8;
  other.truncate(3);
  result |= intact(other) ? 16 : 0;
  return result;
}
