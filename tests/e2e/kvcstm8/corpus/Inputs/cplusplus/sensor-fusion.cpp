/* Sensor drivers grouped in namespaces: a hardware namespace with nested register and bus
   namespaces, an anonymous namespace for the unit's helpers, using-declarations and a using
   directive, overloads chosen across namespaces, a namespace alias, new-style casts between
   raw words and scaled readings, a mutable cache in a const accessor, and a fusion step that
   combines two sensors' readings. */
#include <stdint.h>

namespace hw {
namespace regs {
struct Block {
  volatile uint16_t data[4];
  volatile uint8_t control;
};
enum Bits { Enable = 0x01, Continuous = 0x02, Ready = 0x80 };
}

namespace bus {
// Masking with 3 keeps the index inside the four data words, so index 4 reads word 0 again.
uint16_t read(const regs::Block &block, uint8_t index) { return block.data[index & 3]; }
void write(regs::Block &block, uint8_t bits) { block.control = bits; }
// The argument count selects the overload: two arguments set the control byte, three store a data
// word.
void write(regs::Block &block, uint8_t index, uint16_t value) { block.data[index & 3] = value; }
}
}

namespace {
const int16_t FullScale = 2000;

// Treats the raw word as signed, with 32768 standing for the full span. The product is formed in
// 32 bits because it outgrows 16: 0x4000 with span 2000 gives 16384 * 2000 / 32768 = 1000.
int16_t scale(uint16_t raw, int16_t span) {
  int32_t centred = static_cast<int32_t>(static_cast<int16_t>(raw));
  return static_cast<int16_t>(centred * span / 32768);
}

// Bitwise CRC, high bit first, starting from 0xFF; a length of zero returns that start value.
uint8_t crc(const uint8_t *bytes, uint8_t length) {
  uint8_t value = 0xFF;
  for (uint8_t i = 0; i < length; ++i) {
    value ^= bytes[i];
    for (uint8_t bit = 0; bit < 8; ++bit)
      value = (value & 0x80) ? static_cast<uint8_t>((value << 1) ^ 0x31) : static_cast<uint8_t>(value << 1);
  }
  return value;
}
}

namespace sensors {
using hw::regs::Block;
namespace bus = hw::bus;

class Gyro {
public:
  explicit Gyro(Block &block) : block_(block), reads_(0), cached_(false) {}
  void start() { bus::write(block_, hw::regs::Enable | hw::regs::Continuous); }
  // A miss converts all three axes in one go, so later calls for other axes return values from the
  // same fill until invalidate() is called. The axis must be 0 to 2, as it is not masked here.
  int16_t rate(uint8_t axis) const {
    if (!cached_) {
      for (uint8_t i = 0; i < 3; ++i)
        cache_[i] = scale(bus::read(block_, i), FullScale);
      cached_ = true;
      ++reads_;
    }
    return cache_[axis];
  }
  void invalidate() { cached_ = false; }
  uint8_t reads() const { return reads_; }

private:
  Block &block_;
  // Counts cache fills, not calls to rate(); mutable because rate() is const.
  mutable uint8_t reads_;
  mutable bool cached_;
  // Not set by the constructor; cached_ starts false, so rate() fills it before the first use.
  mutable int16_t cache_[3];
};

class Accelerometer {
public:
  explicit Accelerometer(Block &block) : block_(block) {}
  int16_t axis(uint8_t index) const { return scale(bus::read(block_, index), 4000); }
  // Words 0 to 2 are copied out of the volatile block, then checked as bytes in memory order. Only
  // the low byte of word 3 is compared.
  bool valid() const {
    uint16_t words[3] = {bus::read(block_, 0), bus::read(block_, 1), bus::read(block_, 2)};
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(words);
    return crc(bytes, sizeof words) == static_cast<uint8_t>(bus::read(block_, 3));
  }

private:
  Block &block_;
};
}

namespace fusion {
using namespace sensors;

struct Attitude {
  int16_t pitch;
  int16_t roll;
};

// Weights the gyro estimate seven to one over the accelerometer; the int32_t overload is a plain
// average.
int16_t blend(int16_t gyro, int16_t accel) { return static_cast<int16_t>((gyro * 7 + accel) / 8); }
int32_t blend(int32_t a, int32_t b) { return (a + b) / 2; }

// Adds a hundredth of the gyro rate to the old angle, then blends. From pitch 0 with rate 1000 and
// acceleration 250, this gives (10 * 7 + 250) / 8 = 40. The casts keep both arguments int16_t,
// which selects the weighted overload.
void step(Attitude &attitude, const Gyro &gyro, const Accelerometer &accel) {
  attitude.pitch = blend(static_cast<int16_t>(attitude.pitch + gyro.rate(0) / 100), accel.axis(0));
  attitude.roll = blend(static_cast<int16_t>(attitude.roll + gyro.rate(1) / 100), accel.axis(1));
}
}

// Must cover the same three words, in the same byte order, as Accelerometer::valid().
static uint8_t checksumOf(hw::regs::Block &block) {
  uint16_t words[3];
  for (uint8_t i = 0; i < 3; ++i)
    words[i] = block.data[i];
  return crc(reinterpret_cast<uint8_t *>(words), sizeof words);
}

int main() {
  hw::regs::Block gyroBlock = {{0, 0, 0, 0}, 0};
  hw::regs::Block accelBlock = {{0, 0, 0, 0}, 0};
  sensors::Gyro gyro(gyroBlock);
  sensors::Accelerometer accel(accelBlock);
  gyro.start();
  if (gyroBlock.control != (hw::regs::Enable | hw::regs::Continuous))
    return 1;

  hw::bus::write(gyroBlock, 0, 0x4000);
  hw::bus::write(gyroBlock, 1, static_cast<uint16_t>(-0x4000));
  if (gyro.rate(0) != 1000 || gyro.rate(1) != -1000 || gyro.reads() != 1)
    return 2;

  hw::bus::write(accelBlock, 0, 0x0800);
  hw::bus::write(accelBlock, 1, 0x1000);
  // Stored last because it covers words 0 to 2; word 3 is outside the sum, so writing it does not
  // change the result.
  hw::bus::write(accelBlock, 3, checksumOf(accelBlock));
  if (!accel.valid() || accel.axis(0) != 250)
    return 3;

  fusion::Attitude attitude = {0, 0};
  for (uint8_t i = 0; i < 4; ++i) {
    fusion::step(attitude, gyro, accel);
    gyro.invalidate();
  }
  if (gyro.reads() != 5 || fusion::blend(static_cast<int32_t>(6), static_cast<int32_t>(2)) != 4)
    return 4;
  return attitude.pitch > 0 && attitude.roll < attitude.pitch ? 0 : 5;
}
