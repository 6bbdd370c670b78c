/* A byte-stream decoder for framed requests (address, function, length, payload, 16-bit CRC):
   a parser class whose nested enumeration drives a switch-based state machine fed one byte at
   a time, CRC updates overloaded for a byte and for a block, a class-scope const table of the
   functions each with its payload limit, a local static statistics object built on first use,
   and replies assembled into the caller's buffer through a reference to its length. */
#include <stdint.h>

// Takes framed requests apart one byte at a time and checks them against a CRC, with a small
// builder that makes frames to exercise the decoder. feedAll passes bytes to Decoder::feed, which
// steps through address, function, length, payload and CRC, and answers true on the byte that ends
// a good frame. The caller then reads the function, payload and length through the accessors,
// before the next frame overwrites them. Every decoder adds to the single Statistics object behind
// statistics().
class Crc16 {
public:
  Crc16() : value_(0xFFFF) {}
  void update(uint8_t byte) {
    value_ ^= byte;
    for (uint8_t bit = 0; bit < 8; ++bit)
      value_ = (value_ & 1) ? (uint16_t)((value_ >> 1) ^ 0xA001) : (uint16_t)(value_ >> 1);
  }
  void update(const uint8_t *bytes, uint8_t length) {
    while (length-- > 0)
      update(*bytes++);
  }
  uint16_t value() const { return value_; }

private:
  uint16_t value_;
};

struct Statistics {
  Statistics() : frames(0), crcErrors(0), rejected(0) {}
  uint16_t frames;
  uint16_t crcErrors;
  uint16_t rejected;
};

static Statistics &statistics() {
  static Statistics counts;
  return counts;
}

class Decoder {
public:
  enum { MaxPayload = 8 };
  struct Function {
    uint8_t code;
    uint8_t maxLength;
  };
  static const Function functions[3];

  explicit Decoder(uint8_t address) : address_(address) { reset(); }

  /* Answers true when the byte completed a frame addressed to us. */
  bool feed(uint8_t byte) {
    switch (state_) {
    case WaitAddress:
      if (byte != address_)
        return false;
      // Each frame needs a fresh CRC; otherwise the remainder of the previous frame would carry
      // over and the comparison at the end would fail.
      crc_ = Crc16();
      crc_.update(byte);
      state_ = WaitFunction;
      break;
    case WaitFunction:
      function_ = find(byte);
      if (function_ == 0) {
        ++statistics().rejected;
        reset();
        return false;
      }
      crc_.update(byte);
      state_ = WaitLength;
      break;
    case WaitLength:
      // This is the only bound on the payload. It has to be checked before length_ is stored,
      // because WaitPayload writes to payload_ without a test of its own.
      if (byte > function_->maxLength) {
        ++statistics().rejected;
        reset();
        return false;
      }
      crc_.update(byte);
      length_ = byte;
      received_ = 0;
      // An empty payload must skip WaitPayload: that state stores a byte before it compares, so
      // received_ would already be 1 and would miss a length_ of 0.
      state_ = length_ == 0 ? WaitCrcLow : WaitPayload;
      break;
    case WaitPayload:
      payload_[received_++] = byte;
      if (received_ == length_) {
        // The three header bytes are already in the CRC, so adding the payload as a block here
        // keeps the order in which the bytes arrived.
        crc_.update(payload_, length_);
        state_ = WaitCrcLow;
      }
      break;
    case WaitCrcLow:
      crcLow_ = byte;
      state_ = WaitCrcHigh;
      break;
    case WaitCrcHigh: {
      // The low byte arrives first: 0x34 followed by 0x12 gives 0x1234.
      uint16_t sent = (uint16_t)(crcLow_ | (byte << 8));
      bool good = sent == crc_.value();
      // Only the state goes back, not the whole of reset(), so function_, length_ and payload_ can
      // still be read after feed answers true.
      state_ = WaitAddress;
      if (!good) {
        ++statistics().crcErrors;
        return false;
      }
      ++statistics().frames;
      return true;
    }
    }
    return false;
  }

  uint8_t function() const { return function_ ? function_->code : 0; }
  const uint8_t *payload() const { return payload_; }
  uint8_t length() const { return length_; }

private:
  enum State { WaitAddress, WaitFunction, WaitLength, WaitPayload, WaitCrcLow, WaitCrcHigh };
  static const Function *find(uint8_t code) {
    for (uint8_t i = 0; i < sizeof functions / sizeof functions[0]; ++i)
      if (functions[i].code == code)
        return &functions[i];
    return 0;
  }
  void reset() {
    state_ = WaitAddress;
    function_ = 0;
    length_ = received_ = 0;
  }

  uint8_t address_;
  State state_;
  const Function *function_;
  uint8_t length_;
  uint8_t received_;
  uint8_t crcLow_;
  uint8_t payload_[MaxPayload];
  Crc16 crc_;
};

// No maxLength may exceed MaxPayload, or feed would accept more bytes than payload_ holds.
const Decoder::Function Decoder::functions[3] = {{0x03, 2}, {0x06, 4}, {0x10, Decoder::MaxPayload}};

static void frame(uint8_t *out, uint8_t &length, uint8_t address, uint8_t function, const uint8_t *data, uint8_t count) {
  length = 0;
  out[length++] = address;
  out[length++] = function;
  out[length++] = count;
  for (uint8_t i = 0; i < count; ++i)
    out[length++] = data[i];
  Crc16 crc;
  // Covers count + 3 bytes. It must run before the CRC bytes are appended, since they are not part
  // of their own sum.
  crc.update(out, length);
  out[length++] = (uint8_t)(crc.value() & 0xFF);
  out[length++] = (uint8_t)(crc.value() >> 8);
}

static uint8_t feedAll(Decoder &decoder, const uint8_t *bytes, uint8_t length) {
  uint8_t frames = 0;
  for (uint8_t i = 0; i < length; ++i)
    if (decoder.feed(bytes[i]))
      ++frames;
  return frames;
}

int main() {
  Decoder decoder(0x11);
  uint8_t buffer[16];
  uint8_t length;
  const uint8_t write[] = {0x00, 0x2A, 0x01, 0x02};

  frame(buffer, length, 0x11, 0x06, write, sizeof write);
  if (feedAll(decoder, buffer, length) != 1 || decoder.function() != 0x06 || decoder.payload()[1] != 0x2A)
    return 1;

  // Index 4 is the second payload byte. The header stays valid, so the frame runs to its end and
  // counts as a CRC error, not a rejection.
  buffer[4] ^= 0xFF;
  if (feedAll(decoder, buffer, length) != 0 || statistics().crcErrors != 1)
    return 2;

  frame(buffer, length, 0x22, 0x06, write, sizeof write);
  if (feedAll(decoder, buffer, length) != 0)
    return 3;

  // Three bytes exceed the limit of 2 for 0x03, so the frame is rejected at its length byte.
  frame(buffer, length, 0x11, 0x03, write, 3);
  feedAll(decoder, buffer, length);
  frame(buffer, length, 0x11, 0x10, 0, 0);
  if (feedAll(decoder, buffer, length) != 1 || decoder.length() != 0)
    return 4;
  return statistics().frames == 2 && statistics().rejected == 1 ? 0 : 5;
}
