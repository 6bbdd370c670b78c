/* A packet reader that reports malformed input by throwing: error classes derived from a common
   base carry the offset and a code, the reader throws them from deep inside the field parsers,
   a buffer lease (a guard object) is given back during the unwinding, handlers catch by
   reference to the derived class, then the base, then anything, and one handler records the
   error and rethrows it to the caller's handler. */
#include <stdint.h>

class ParseError {
public:
  ParseError(uint8_t offset, uint8_t code) : offset_(offset), code_(code) {}
  virtual ~ParseError() {}
  uint8_t offset() const { return offset_; }
  uint8_t code() const { return code_; }
  virtual bool recoverable() const { return false; }

private:
  uint8_t offset_;
  uint8_t code_;
};

class Truncated : public ParseError {
public:
  explicit Truncated(uint8_t offset) : ParseError(offset, 1) {}
  virtual bool recoverable() const { return true; }
};

class BadChecksum : public ParseError {
public:
  BadChecksum(uint8_t offset, uint8_t expected) : ParseError(offset, 2), expected_(expected) {}
  uint8_t expected() const { return expected_; }

private:
  uint8_t expected_;
};

static uint8_t leasesOut = 0;
static uint8_t lastError = 0;

class BufferLease {
public:
  BufferLease() { ++leasesOut; }
  ~BufferLease() { --leasesOut; }
};

struct Packet {
  uint8_t type;
  uint8_t length;
  uint8_t payload[8];
};

class Reader {
public:
  Reader(const uint8_t *bytes, uint8_t size) : bytes_(bytes), size_(size), at_(0) {}

  uint8_t byte() {
    if (at_ >= size_)
      throw Truncated(at_);
    return bytes_[at_++];
  }

  Packet packet() {
    BufferLease lease;
    Packet p;
    p.type = byte();
    p.length = byte();
    if (p.length > sizeof p.payload)
      throw ParseError((uint8_t)(at_ - 1), 3);
    uint8_t sum = (uint8_t)(p.type + p.length);
    for (uint8_t i = 0; i < p.length; ++i) {
      p.payload[i] = byte();
      sum = (uint8_t)(sum + p.payload[i]);
    }
    uint8_t check = byte();
    if (check != (uint8_t)~sum)
      throw BadChecksum((uint8_t)(at_ - 1), (uint8_t)~sum);
    return p;
  }

private:
  const uint8_t *bytes_;
  uint8_t size_;
  uint8_t at_;
};

static uint8_t readLogged(Reader &reader, Packet &out) {
  try {
    out = reader.packet();
    return 0;
  } catch (const ParseError &error) {
    lastError = error.code();
    throw;
  }
}

static int8_t classify(const uint8_t *bytes, uint8_t size) {
  Reader reader(bytes, size);
  Packet packet;
  try {
    readLogged(reader, packet);
    return (int8_t)packet.length;
  } catch (const Truncated &error) {
    return error.recoverable() ? -1 : -9;
  } catch (const BadChecksum &error) {
    return error.expected() == 0 ? -9 : -2;
  } catch (const ParseError &error) {
    return (int8_t)-(int8_t)error.code();
  } catch (...) {
    return -8;
  }
}

int main() {
  const uint8_t good[] = {0x10, 2, 0x20, 0x30, (uint8_t)~(0x10 + 2 + 0x20 + 0x30)};
  const uint8_t shortOne[] = {0x10, 4, 1};
  const uint8_t corrupt[] = {0x10, 1, 0x55, 0x00};
  const uint8_t tooLong[] = {0x10, 9};

  if (classify(good, sizeof good) != 2 || lastError != 0 || leasesOut != 0)
    return 1;
  if (classify(shortOne, sizeof shortOne) != -1 || lastError != 1 || leasesOut != 0)
    return 2;
  if (classify(corrupt, sizeof corrupt) != -2 || lastError != 2)
    return 3;
  if (classify(tooLong, sizeof tooLong) != -3 || leasesOut != 0)
    return 4;
  return 0;
}
