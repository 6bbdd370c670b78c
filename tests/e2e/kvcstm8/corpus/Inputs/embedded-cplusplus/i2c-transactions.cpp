/* An interrupt-driven I2C master as a state machine: the transaction is a struct describing
   the address, the bytes to write and the buffer to read into; the master class steps through
   its states on each event the peripheral reports, counts errors per kind in an array indexed
   by an enumeration, and a polling loop drives it with a scripted sequence of events. */
#include <stdint.h>

struct Transaction {
  uint8_t address;
  const uint8_t *writeData;
  uint8_t writeLength;
  uint8_t *readData;
  uint8_t readLength;
};

class I2cMaster {
public:
  enum State { Idle, Start, Address, Writing, Restart, Reading, Stop };
  enum Event { StartSent, AddressAcked, ByteSent, ByteReceived, Nack, StopSent };
  enum Error { NoAck, Protocol, ErrorKinds };

  I2cMaster() : state_(Idle), current_(0), index_(0), lastByte_(0) {
    for (uint8_t i = 0; i < ErrorKinds; ++i)
      errors_[i] = 0;
  }

  bool begin(const Transaction &t) {
    if (state_ != Idle)
      return false;
    current_ = &t;
    index_ = 0;
    state_ = Start;
    return true;
  }

  void received(uint8_t byte) { lastByte_ = byte; }

  void onEvent(Event event) {
    if (event == Nack) {
      fail(NoAck);
      return;
    }
    switch (state_) {
    case Start:
      expect(event, StartSent, Address);
      break;
    case Address:
      if (expect(event, AddressAcked, current_->writeLength ? Writing : Reading) && state_ == Reading)
        index_ = 0;
      break;
    case Writing:
      if (event != ByteSent) {
        fail(Protocol);
      } else if (++index_ == current_->writeLength) {
        index_ = 0;
        state_ = current_->readLength ? Restart : Stop;
      }
      break;
    case Restart:
      expect(event, StartSent, Reading);
      break;
    case Reading:
      if (event != ByteReceived) {
        fail(Protocol);
      } else {
        current_->readData[index_] = lastByte_;
        if (++index_ == current_->readLength)
          state_ = Stop;
      }
      break;
    case Stop:
      expect(event, StopSent, Idle);
      break;
    default:
      fail(Protocol);
      break;
    }
  }

  State state() const { return state_; }
  uint8_t errors(Error kind) const { return errors_[kind]; }

private:
  bool expect(Event event, Event wanted, State next) {
    if (event != wanted) {
      fail(Protocol);
      return false;
    }
    state_ = next;
    return true;
  }
  void fail(Error kind) {
    ++errors_[kind];
    state_ = Idle;
  }

  State state_;
  const Transaction *current_;
  uint8_t index_;
  uint8_t lastByte_;
  uint8_t errors_[ErrorKinds];
};

static const uint8_t registerIndex[1] = {0x0F};
static uint8_t whoAmI[2];

int main() {
  I2cMaster master;
  Transaction readId = {0x1D, registerIndex, 1, whoAmI, 2};
  master.begin(readId);
  static const I2cMaster::Event script[] = {I2cMaster::StartSent, I2cMaster::AddressAcked, I2cMaster::ByteSent,
                                            I2cMaster::StartSent, I2cMaster::ByteReceived, I2cMaster::ByteReceived,
                                            I2cMaster::StopSent};
  for (uint8_t i = 0; i < sizeof script / sizeof script[0]; ++i) {
    master.received((uint8_t)(0x40 + i));
    master.onEvent(script[i]);
  }
  return master.state() == I2cMaster::Idle && master.errors(I2cMaster::Protocol) == 0 && whoAmI[1] == 0x45 ? 0 : 1;
}
