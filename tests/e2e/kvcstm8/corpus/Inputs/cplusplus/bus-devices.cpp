/* A small sensor bus in namespaces: free functions of a driver namespace called unqualified for
   its classes, an enumeration and pointers to them (argument-dependent lookup), friends defined
   only inside their classes, a nested frame class whose friend is found through it, operators of
   a base class's namespace used for a derived class of another namespace, a global function of
   the same name beside the namespace's own. */
#include <stdint.h>

namespace bus {

enum Speed { Standard = 100, Fast = 400 };

inline uint16_t kilohertz(Speed speed) { return (uint16_t)speed; }

struct Address {
  uint8_t value;
};

inline bool operator==(const Address &a, const Address &b) { return a.value == b.value; }
inline bool operator!=(const Address &a, const Address &b) { return !(a == b); }

class Device {
public:
  explicit Device(uint8_t address) : errors_(0) { address_.value = address; }
  const Address &address() const { return address_; }

  struct Frame {
    uint8_t bytes[4];
    uint8_t length;
    friend uint8_t checksum(const Frame &frame) {
      uint8_t sum = 0;
      for (uint8_t i = 0; i < frame.length; ++i)
        sum = (uint8_t)(sum + frame.bytes[i]);
      return sum;
    }
  };

  friend void fail(Device &device) { ++device.errors_; }
  friend uint8_t errors(const Device &device) { return device.errors_; }

private:
  Address address_;
  uint8_t errors_;
};

inline bool send(Device &device, const Device::Frame &frame) {
  if (frame.length == 0 || frame.length > 4) {
    fail(device);
    return false;
  }
  return true;
}

} // namespace bus

namespace sensors {

class Thermometer : public bus::Device {
public:
  Thermometer() : bus::Device(0x48), last_(0) {}
  int16_t read() {
    bus::Device::Frame frame;
    frame.bytes[0] = 0x00;
    frame.bytes[1] = 0x19;
    frame.length = 2;
    if (!send(*this, frame))
      return last_;
    last_ = (int16_t)(checksum(frame) * 2);
    return last_;
  }

private:
  int16_t last_;
};

} // namespace sensors

/* Not the bus's own: an unrelated function of the same name the arguments do not pick. */
static int send(int value) { return value + 1; }

int main() {
  sensors::Thermometer thermometer;
  bus::Device other(0x50);
  if (thermometer.address() == other.address() || !(thermometer.address() != other.address()))
    return 1;
  if (thermometer.read() != 50)
    return 2;
  bus::Device::Frame empty;
  empty.length = 0;
  if (send(other, empty) || errors(other) != 1 || send(1) != 2)
    return 3;
  bus::Device *pointer = &other;
  if (kilohertz(bus::Fast) != 400 || errors(*pointer) != 1)
    return 4;
  return errors(thermometer);
}
