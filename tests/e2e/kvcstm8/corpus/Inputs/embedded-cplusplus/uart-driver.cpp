/* A UART driver class over the peripheral's registers: a struct of volatile registers
   reached through a pointer member, a constructor that programs the baud rate divider from an
   enumerator, member functions that send a byte, a string and a number, a receive function
   handing the byte back through a reference, and one driver object for the board's port. */
#include <stdint.h>

struct UartRegisters {
  volatile uint8_t SR;
  volatile uint8_t DR;
  volatile uint8_t BRR1;
  volatile uint8_t BRR2;
  volatile uint8_t CR1;
  volatile uint8_t CR2;
};

enum { SR_TXE = 0x80, SR_RXNE = 0x20, CR2_TEN = 0x08, CR2_REN = 0x04 };

class Uart {
public:
  enum Baud { B9600 = 1667, B19200 = 833, B115200 = 139 };

  Uart(UartRegisters *regs, Baud baud) : regs_(regs) {
    uint16_t divider = (uint16_t)baud;
    regs_->BRR2 = (uint8_t)(((divider >> 8) & 0xF0) | (divider & 0x0F));
    regs_->BRR1 = (uint8_t)(divider >> 4);
    regs_->CR2 = CR2_TEN | CR2_REN;
  }

  void put(char c) {
    while ((regs_->SR & SR_TXE) == 0) {
    }
    regs_->DR = (uint8_t)c;
  }
  void put(const char *text) {
    while (*text)
      put(*text++);
  }
  void put(uint16_t value) {
    char digits[6];
    uint8_t n = 0;
    do {
      digits[n++] = (char)('0' + value % 10);
      value /= 10;
    } while (value != 0);
    while (n != 0)
      put(digits[--n]);
  }
  bool get(uint8_t &byte) {
    if ((regs_->SR & SR_RXNE) == 0)
      return false;
    byte = regs_->DR;
    return true;
  }

private:
  UartRegisters *regs_;
};

#define UART1 ((UartRegisters *)0x5230)

int main() {
  Uart console(UART1, Uart::B115200);
  console.put("boot ");
  console.put((uint16_t)42);
  console.put('\n');
  uint8_t byte;
  while (!console.get(byte)) {
  }
  return byte;
}
