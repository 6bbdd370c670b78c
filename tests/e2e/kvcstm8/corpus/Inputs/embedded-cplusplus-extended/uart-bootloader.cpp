/* A UART boot loader's receive side in the extended language: the UART's registers are a
   structure placed at its address, received bytes enter a ring buffer from the receive
   interrupt, a record parser (a class with an enumeration of states) assembles address, length,
   data and checksum fields, the node's identity and the last good image's length live in
   EEPROM, the parser's error counters sit in the tiny memory, and a const table of command
   handlers is searched by command byte. */
#include <stdint.h>

struct UartRegisters {
  volatile uint8_t SR;
  volatile uint8_t DR;
  volatile uint8_t BRR1;
  volatile uint8_t BRR2;
  volatile uint8_t CR1;
  volatile uint8_t CR2;
};

__no_init UartRegisters uart1 @ 0x5230;

struct Identity {
  uint8_t node;
  uint8_t hardware;
  uint16_t imageLength;
};

__eeprom __no_init Identity identity;

__tiny uint8_t checksumErrors;
__tiny uint8_t overruns;

class RingBuffer {
public:
  enum { size = 32 };
  RingBuffer() : head_(0), tail_(0) {}
  bool put(uint8_t b) {
    uint8_t next = (uint8_t)((head_ + 1) & (size - 1));
    if (next == tail_)
      return false;
    data_[head_] = b;
    head_ = next;
    return true;
  }
  bool get(uint8_t &b) {
    if (head_ == tail_)
      return false;
    b = data_[tail_];
    tail_ = (uint8_t)((tail_ + 1) & (size - 1));
    return true;
  }

private:
  uint8_t data_[size];
  volatile uint8_t head_;
  volatile uint8_t tail_;
};

RingBuffer received;

#pragma vector = 20
__interrupt void uart1_receive(void) {
  uint8_t status = uart1.SR;
  uint8_t byte = uart1.DR;
  if ((status & 0x08) != 0 || !received.put(byte))
    ++overruns;
}

struct Record {
  uint8_t command;
  uint16_t address;
  uint8_t length;
  uint8_t data[16];
};

class RecordParser {
public:
  enum State { sync, command, addressHigh, addressLow, length, data, checksum };

  RecordParser() : state_(sync), sum_(0), at_(0) {}

  /* Answers true when a whole record with a good checksum has arrived. */
  bool feed(uint8_t b) {
    switch (state_) {
    case sync:
      if (b == 0x7E) {
        state_ = command;
        sum_ = 0;
      }
      return false;
    case command:
      record_.command = b;
      state_ = addressHigh;
      break;
    case addressHigh:
      record_.address = (uint16_t)(b << 8);
      state_ = addressLow;
      break;
    case addressLow:
      record_.address = (uint16_t)(record_.address | b);
      state_ = length;
      break;
    case length:
      if (b > sizeof record_.data) {
        state_ = sync;
        return false;
      }
      record_.length = b;
      at_ = 0;
      state_ = b == 0 ? checksum : data;
      break;
    case data:
      record_.data[at_++] = b;
      if (at_ == record_.length)
        state_ = checksum;
      break;
    case checksum:
      state_ = sync;
      if ((uint8_t)(sum_ + b) != 0) {
        ++checksumErrors;
        return false;
      }
      return true;
    }
    sum_ = (uint8_t)(sum_ + b);
    return false;
  }

  const Record &record() const { return record_; }

private:
  State state_;
  uint8_t sum_;
  uint8_t at_;
  Record record_;
};

uint8_t image[64];

uint8_t writeBlock(const Record &r) {
  if (r.address + r.length > sizeof image)
    return 2;
  for (uint8_t i = 0; i < r.length; ++i)
    image[r.address + i] = r.data[i];
  if (r.address + r.length > identity.imageLength)
    identity.imageLength = (uint16_t)(r.address + r.length);
  return 0;
}

uint8_t identify(const Record &) { return identity.node; }

struct Command {
  uint8_t code;
  uint8_t (*run)(const Record &);
};

static const Command commands[2] = {{0x31, writeBlock}, {0x02, identify}};

uint8_t dispatch(const Record &r) {
  for (uint8_t i = 0; i < sizeof commands / sizeof commands[0]; ++i)
    if (commands[i].code == r.command)
      return commands[i].run(r);
  return 0xFF;
}

void inject(const uint8_t *bytes, uint8_t count) {
  for (uint8_t i = 0; i < count; ++i)
    received.put(bytes[i]);
}

int main() {
  static const uint8_t write[] = {0x7E, 0x31, 0x00, 0x04, 0x03, 0xAA, 0xBB, 0xCC, 0x00};
  static const uint8_t query[] = {0x7E, 0x02, 0x00, 0x00, 0x00, 0xFE};
  static const uint8_t broken[] = {0x7E, 0x02, 0x00, 0x00, 0x00, 0x11};
  uint8_t frame[sizeof write];
  for (uint8_t i = 0; i < sizeof write; ++i)
    frame[i] = write[i];
  uint8_t sum = 0;
  for (uint8_t i = 1; i < sizeof write - 1; ++i)
    sum = (uint8_t)(sum + write[i]);
  frame[sizeof write - 1] = (uint8_t)(0x100 - sum);
  inject(frame, sizeof frame);
  inject(query, sizeof query);
  inject(broken, sizeof broken);

  RecordParser parser;
  uint8_t answers[4];
  uint8_t count = 0;
  uint8_t b;
  while (received.get(b))
    if (parser.feed(b) && count < sizeof answers)
      answers[count++] = dispatch(parser.record());
  return count == 2 && answers[0] == 0 && answers[1] == 0x21 && image[5] == 0xBB && checksumErrors == 1 &&
                 identity.imageLength == 7
             ? 0
             : 1;
}
