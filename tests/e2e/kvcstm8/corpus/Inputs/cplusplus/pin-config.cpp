/* Pin configuration of a board through a small hardware abstraction: classes declared in
   nested namespaces and defined outside them by qualified names, operators found by
   argument-dependent lookup for a mode enumeration and a pin type, a handle class with an
   overloaded arrow operator that counts accesses, an extern "C" block the start-up code calls,
   references to arrays, and a const table of pin descriptions checked against the ports. */
#include <stdint.h>

namespace board {
namespace gpio {

// Sets up port pins from a constant table by editing single bits in port registers. board_init
// walks the table, picks a port by letter, builds a short-lived Pin and calls configure, whose
// effect stays in the Port. Modes are bit flags joined with the overloaded | and tested with the
// overloaded &. The ports are ordinary objects in memory, so main can check the register values
// directly.
enum Mode { Input = 0, Output = 1, Pull = 2, Fast = 4, Interrupt = 8 };

inline Mode operator|(Mode a, Mode b) { return static_cast<Mode>(static_cast<int>(a) | static_cast<int>(b)); }
// Yields true if the operands share at least one bit, so a combined right operand means "either of
// these". Input is 0 and never tests true; an input is simply a mode without Output.
inline bool operator&(Mode a, Mode b) { return (static_cast<int>(a) & static_cast<int>(b)) != 0; }

struct Port {
  volatile uint8_t odr;
  volatile uint8_t idr;
  volatile uint8_t ddr;
  volatile uint8_t cr1;
  volatile uint8_t cr2;
};

class Pin {
public:
  Pin(Port &port, uint8_t bit);
  void configure(Mode mode);
  void set(bool high);
  bool read() const;
  Port &port() const { return port_; }
  uint8_t mask() const { return mask_; }

private:
  Port &port_;
  uint8_t mask_;
};

bool operator==(const Pin &a, const Pin &b);

class PortHandle {
public:
  explicit PortHandle(Port &port) : port_(&port), uses_(0) {}
  Port *operator->() {
    ++uses_;
    return port_;
  }
  uint8_t uses() const { return uses_; }

private:
  Port *port_;
  uint8_t uses_;
};

}
}

namespace board {
namespace gpio {

// The bit must be 0 to 7: bit 3 gives mask 0x08, but bit 8 would be cut to 0 by the cast and
// select no pin.
Pin::Pin(Port &port, uint8_t bit) : port_(port), mask_(static_cast<uint8_t>(1u << bit)) {}

// Compares the addresses of the ports, not their register contents, so equal bits on two ports are
// still different pins.
bool operator==(const Pin &a, const Pin &b) { return &a.port() == &b.port() && a.mask() == b.mask(); }

}
}

// Each register is rewritten with only this pin's bit replaced, so settings of its neighbours
// survive and an unrequested option is cleared. Configuring bits 1 and 3 of port A as outputs
// gives ddr 0x02, then 0x0A; only bit 3 asks for Fast, so cr2 ends as 0x08.
void board::gpio::Pin::configure(Mode mode) {
  uint8_t keep = static_cast<uint8_t>(~mask_);
  port_.ddr = static_cast<uint8_t>((port_.ddr & keep) | ((mode & Output) ? mask_ : 0));
  port_.cr1 = static_cast<uint8_t>((port_.cr1 & keep) | ((mode & Pull) ? mask_ : 0));
  port_.cr2 = static_cast<uint8_t>((port_.cr2 & keep) | ((mode & (Fast | Interrupt)) ? mask_ : 0));
}

void board::gpio::Pin::set(bool high) {
  if (high)
    port_.odr |= mask_;
  else
    port_.odr &= static_cast<uint8_t>(~mask_);
}

bool board::gpio::Pin::read() const { return (port_.idr & mask_) != 0; }

namespace {
board::gpio::Port portA = {0, 0, 0, 0, 0};
board::gpio::Port portB = {0, 0, 0, 0, 0};

struct PinDescription {
  char port;
  uint8_t bit;
  board::gpio::Mode mode;
};

const PinDescription pinTable[] = {
    {'A', 1, board::gpio::Output},
    {'A', 3, board::gpio::Output | board::gpio::Fast},
    {'B', 0, board::gpio::Input | board::gpio::Pull},
    {'B', 7, board::gpio::Input | board::gpio::Pull | board::gpio::Interrupt},
};

// Any name other than 'A' selects port B.
board::gpio::Port &portNamed(char name) { return name == 'A' ? portA : portB; }

// The reference fixes the array size at 4, so a table of another length fails to compile instead
// of disagreeing with the loop bound.
uint8_t countOutputs(const PinDescription (&table)[4]) {
  uint8_t outputs = 0;
  for (uint8_t i = 0; i < 4; ++i)
    if (table[i].mode & board::gpio::Output)
      ++outputs;
  return outputs;
}
}

extern "C" {
int board_configured;
void board_init(void);
}

void board_init(void) {
  using board::gpio::Pin;
  for (uint8_t i = 0; i < sizeof pinTable / sizeof pinTable[0]; ++i) {
    Pin pin(portNamed(pinTable[i].port), pinTable[i].bit);
    pin.configure(pinTable[i].mode);
  }
  // Set last, so a nonzero value means the whole table has been applied.
  board_configured = 1;
}

int main() {
  using namespace board::gpio;
  board_init();
  if (!board_configured || portA.ddr != 0x0A || portA.cr2 != 0x08 || portB.cr1 != 0x81 || portB.cr2 != 0x80)
    return 1;
  if (countOutputs(pinTable) != 2)
    return 2;

  Pin led(portA, 1);
  Pin same(portA, 1);
  Pin button(portB, 7);
  if (!(led == same) || led == button)
    return 3;
  led.set(true);
  led.set(false);
  led.set(true);
  // Nothing else changes idr here, so the input level is written by hand; 0x80 is the mask of bit
  // 7, which button reads.
  portB.idr = 0x80;
  if (portA.odr != 0x02 || !button.read())
    return 4;

  PortHandle handle(portB);
  // Each arrow counts once, whether it leads to a write or a read, so this line and the next make
  // 2 uses.
  handle->odr = 0x55;
  uint8_t copy = handle->odr;
  Mode mode = Output | Fast;
  return copy == 0x55 && handle.uses() == 2 && (mode & Fast) && !(mode & Pull) ? 0 : 5;
}
