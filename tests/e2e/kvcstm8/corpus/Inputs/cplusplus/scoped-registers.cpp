/* A peripheral register block wrapped in a class kept in a namespace: inline accessor
   functions, an enum of baud rates, a struct of register bits reached through a pointer
   member, default arguments, and a driver object configured by a member function chain. */
#include <stdint.h>

namespace hw {
struct UartRegisters {
  volatile uint8_t SR;
  volatile uint8_t DR;
  volatile uint8_t BRR1;
  volatile uint8_t BRR2;
  volatile uint8_t CR1;
  volatile uint8_t CR2;
};

enum Baud { Baud9600 = 9600, Baud19200 = 19200, Baud57600 = 57600U };

class Uart {
public:
  explicit Uart(uint16_t base) : regs_(reinterpret_cast<UartRegisters *>(base)) {}

  Uart &baud(uint32_t rate, uint32_t clockHz = 16000000UL) {
    uint16_t div = static_cast<uint16_t>(clockHz / rate);
    regs_->BRR2 = static_cast<uint8_t>(((div >> 8) & 0xF0u) | (div & 0x0Fu));
    regs_->BRR1 = static_cast<uint8_t>(div >> 4);
    return *this;
  }
  Uart &enable(bool rx = true, bool tx = true) {
    regs_->CR2 = static_cast<uint8_t>((rx ? 0x04u : 0u) | (tx ? 0x08u : 0u));
    return *this;
  }
  void put(uint8_t byte) {
    while (!(regs_->SR & 0x80u)) {
    }
    regs_->DR = byte;
  }

private:
  UartRegisters *regs_;
};
} // namespace hw

hw::Uart console(0x5230);

int main() {
  console.baud(hw::Baud9600).enable();
  const char *text = "ok\n";
  while (*text)
    console.put(static_cast<uint8_t>(*text++));
  return 0;
}
