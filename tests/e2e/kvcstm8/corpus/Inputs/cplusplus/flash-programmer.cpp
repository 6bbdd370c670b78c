/* A flash programmer for a boot loader: the memory controller is unlocked by a guard object
   that locks it again on every way out, failures are thrown as objects of a small hierarchy
   (a verify failure carries the address and both bytes), the block writer retries a
   recoverable failure, the session counts what it wrote and rethrows what it cannot handle,
   and the caller sorts the failures by catching the derived class before the base. */
#include <stdint.h>

namespace flash {

enum Status { ok = 0, locked = 1, timeout = 2, mismatch = 3, range = 4 };

class Failure {
public:
  explicit Failure(Status status) : status_(status) {}
  virtual ~Failure() {}
  Status status() const { return status_; }
  virtual bool retryable() const { return status_ == timeout; }

private:
  Status status_;
};

class VerifyFailure : public Failure {
public:
  VerifyFailure(uint16_t address, uint8_t wanted, uint8_t found)
      : Failure(mismatch), address_(address), wanted_(wanted), found_(found) {}
  uint16_t address() const { return address_; }
  uint8_t wanted() const { return wanted_; }
  uint8_t found() const { return found_; }

private:
  uint16_t address_;
  uint8_t wanted_;
  uint8_t found_;
};

/* The controller's registers and the memory it programs, kept in RAM so the program runs on
   the host's simulator too. */
struct Controller {
  uint8_t keys;
  uint8_t busyPolls;
  bool unlocked;
  uint8_t memory[64];
};

Controller controller;
uint8_t unlocks = 0;
uint8_t relocks = 0;

class UnlockGuard {
public:
  explicit UnlockGuard(Controller &c) : c_(c) {
    c_.keys = 0xAE;
    c_.keys = 0x56;
    c_.unlocked = true;
    ++unlocks;
  }
  ~UnlockGuard() {
    c_.unlocked = false;
    ++relocks;
  }

private:
  Controller &c_;
  UnlockGuard(const UnlockGuard &);
  UnlockGuard &operator=(const UnlockGuard &);
};

void waitReady(uint8_t limit) {
  uint8_t polls = 0;
  while (controller.busyPolls != 0) {
    --controller.busyPolls;
    if (++polls == limit)
      throw Failure(timeout);
  }
}

void writeByte(uint16_t address, uint8_t value) {
  if (address >= sizeof controller.memory)
    throw Failure(range);
  if (!controller.unlocked)
    throw Failure(locked);
  controller.memory[address] = value;
  waitReady(8);
  if (controller.memory[address] != value)
    throw VerifyFailure(address, value, controller.memory[address]);
}

class Session {
public:
  Session() : written_(0), retries_(0) {}

  void writeBlock(uint16_t address, const uint8_t *bytes, uint8_t count, uint8_t attempts = 2) {
    UnlockGuard guard(controller);
    for (uint8_t i = 0; i < count; ++i) {
      for (uint8_t attempt = 1;; ++attempt) {
        try {
          writeByte((uint16_t)(address + i), bytes[i]);
          ++written_;
          break;
        } catch (const Failure &failure) {
          if (!failure.retryable() || attempt == attempts)
            throw;
          ++retries_;
        }
      }
    }
  }

  uint16_t written() const { return written_; }
  uint8_t retries() const { return retries_; }

private:
  uint16_t written_;
  uint8_t retries_;
};

} // namespace flash

static const uint8_t image[6] = {0x82, 0x00, 0x80, 0x80, 0x9D, 0x81};

int program(flash::Session &session, uint16_t at) {
  using namespace flash;
  try {
    session.writeBlock(at, image, sizeof image);
    return ok;
  } catch (const VerifyFailure &failure) {
    return 100 + failure.address();
  } catch (const Failure &failure) {
    return failure.status();
  } catch (...) {
    return -1;
  }
}

int main() {
  flash::Session session;
  int result = program(session, 0);
  flash::controller.busyPolls = 20;
  result += program(session, 8);
  result += program(session, 62);
  if (flash::unlocks != flash::relocks)
    return 99;
  return result == flash::timeout + flash::range && session.written() == 8 ? 0 : 1;
}
