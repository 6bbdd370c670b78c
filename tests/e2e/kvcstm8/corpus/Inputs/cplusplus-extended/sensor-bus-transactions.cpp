// A sensor bus with exceptions on: placed bus registers, an interrupt lock taken by a guard
// object that gives the saved interrupt state back when a transfer throws, bus errors thrown
// from a completion callback reached through a function pointer and through a virtual
// function, a retrying reader that catches and rethrows, the error counters in the EEPROM and
// a receive buffer that is never initialized.
#include <stdint.h>

typedef unsigned char __istate_t;
__intrinsic __istate_t __get_interrupt_state(void);
__intrinsic void __set_interrupt_state(__istate_t state);
__intrinsic void __disable_interrupt(void);
__intrinsic void __enable_interrupt(void);

__no_init volatile uint8_t BUS_SR @ 0x5217;
__no_init volatile uint8_t BUS_DR @ 0x5216;
__no_init volatile uint8_t BUS_CR @ 0x5211;

namespace bus {

enum Fault { NoAck = 1, Timeout, Overrun, BadCrc };

struct Error {
  Fault fault;
  uint8_t address;
  Error(Fault f, uint8_t a) : fault(f), address(a) {}
  virtual ~Error() {}
  virtual bool retryable() const { return fault != NoAck; }
};

struct CrcError : Error {
  uint8_t expected, got;
  CrcError(uint8_t a, uint8_t e, uint8_t g) : Error(BadCrc, a), expected(e), got(g) {}
  bool retryable() const { return true; }
};

class InterruptLock {
public:
  InterruptLock() : saved_(__get_interrupt_state()) { __disable_interrupt(); ++depth; }
  ~InterruptLock() { --depth; __set_interrupt_state(saved_); }
  static uint8_t depth;

private:
  __istate_t saved_;
  InterruptLock(const InterruptLock &);
  InterruptLock &operator=(const InterruptLock &);
};

uint8_t InterruptLock::depth;

__eeprom __no_init uint16_t faultCounts[5];
__no_init uint8_t receiveBuffer[16];

class Enable {
public:
  explicit Enable(uint8_t bits) : bits_(bits) { BUS_CR |= bits_; }
  ~Enable() { BUS_CR &= (uint8_t)(0xFFu ^ bits_); }

private:
  uint8_t bits_;
};

typedef void (*Completion)(uint8_t address, const uint8_t *data, uint8_t length);

uint8_t crc8(const uint8_t *p, uint8_t n) {
  uint8_t crc = 0xFF;
  while (n--) {
    crc ^= *p++;
    for (uint8_t b = 0; b < 8; ++b)
      crc = (crc & 0x80) ? (uint8_t)((crc << 1) ^ 0x31) : (uint8_t)(crc << 1);
  }
  return crc;
}

void checkCrc(uint8_t address, const uint8_t *data, uint8_t length) {
  uint8_t c = crc8(data, (uint8_t)(length - 1));
  if (c != data[length - 1])
    throw CrcError(address, c, data[length - 1]);
}

uint8_t readByte(uint8_t address) {
  for (uint16_t spin = 0; spin < 1000; ++spin)
    if (BUS_SR & 0x40)
      return BUS_DR;
  throw Error(Timeout, address);
}

void transfer(uint8_t address, uint8_t length, Completion done) {
  InterruptLock lock;
  Enable enable(0x01);
  BUS_DR = (uint8_t)(address << 1 | 1);
  if (BUS_SR & 0x04)
    throw Error(NoAck, address);
  for (uint8_t i = 0; i < length; ++i)
    receiveBuffer[i] = readByte(address);
  if (done)
    done(address, receiveBuffer, length);
}

class Sensor {
public:
  Sensor(uint8_t address, uint8_t length) : address_(address), length_(length) {}
  virtual ~Sensor() {}
  void sample() { transfer(address_, length_, 0); decode(receiveBuffer); }
  uint8_t address() const { return address_; }

protected:
  virtual void decode(const uint8_t *data) = 0;

private:
  uint8_t address_, length_;
};

class Humidity : public Sensor {
public:
  Humidity() : Sensor(0x40, 3), percent_(0) {}
  uint8_t percent() const { return percent_; }

protected:
  void decode(const uint8_t *data) {
    checkCrc(address(), data, 3);
    uint16_t raw = (uint16_t)(data[0] << 8 | data[1]);
    if (raw > 0xFF00)
      throw Error(Overrun, address());
    percent_ = (uint8_t)((raw * 100UL) >> 16);
  }

private:
  uint8_t percent_;
};

void count(const Error &e) {
  if (e.fault < 5)
    ++faultCounts[e.fault];
}

bool sampleWithRetries(Sensor &s, uint8_t tries) {
  for (;;) {
    try {
      s.sample();
      return true;
    } catch (const CrcError &e) {
      count(e);
      if (--tries == 0)
        throw;
    } catch (const Error &e) {
      count(e);
      if (!e.retryable() || --tries == 0)
        return false;
    }
  }
}

}  // namespace bus

#pragma vector = 21
__interrupt void busEvent() {
  BUS_SR = 0;
}

int main() {
  __enable_interrupt();
  bus::Humidity h;
  int result = 0;
  try {
    if (bus::sampleWithRetries(h, 3))
      result = h.percent();
    bus::transfer(0x48, 2, bus::checkCrc);
  } catch (const bus::CrcError &e) {
    result = -(int)e.got;
  } catch (...) {
    result = -1;
  }
  return result + bus::InterruptLock::depth;
}
