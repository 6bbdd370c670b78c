/* A serial flash driver: the SPI peripheral's registers as a struct at a fixed address, a
   chip-select pin class, a flash class whose commands are enumerators, a page write split at
   page boundaries, a status poll with a retry limit, and a read-back check of a written page. */
#include <stdint.h>

// Writes a short pattern across a page boundary of a serial flash and compares what it reads back.
// Flash drives the other two classes: ChipSelect holds the pin low for the length of one command,
// and Spi exchanges the bytes of that command one at a time. Flash keeps references to both, so
// they must outlive it. write() polls each page to completion before going on, so a read after a
// successful write finds the chip idle.
struct SpiRegisters {
  volatile uint8_t CR1;
  volatile uint8_t CR2;
  volatile uint8_t ICR;
  volatile uint8_t SR;
  volatile uint8_t DR;
};

struct PortRegisters {
  volatile uint8_t ODR;
  volatile uint8_t IDR;
  volatile uint8_t DDR;
  volatile uint8_t CR1;
  volatile uint8_t CR2;
};

#define SPI1 ((SpiRegisters *)0x5200)
#define PORTC ((PortRegisters *)0x500A)

class ChipSelect {
public:
  ChipSelect(PortRegisters *port, uint8_t pin) : port_(port), mask_((uint8_t)(1u << pin)) {
    port_->DDR |= mask_;
    port_->CR1 |= mask_;
    // The pin is active low, so the constructor leaves it high and the chip stays deselected until
    // the first select().
    release();
  }
  void select() { port_->ODR &= (uint8_t)~mask_; }
  void release() { port_->ODR |= mask_; }

private:
  PortRegisters *port_;
  uint8_t mask_;
};

class Spi {
public:
  explicit Spi(SpiRegisters *regs) : regs_(regs) { regs_->CR1 = 0x44; }
  uint8_t transfer(uint8_t out) {
    while ((regs_->SR & 0x02) == 0) {
    }
    regs_->DR = out;
    // SPI shifts a byte in for each byte out. Waiting for it and reading DR, even when the caller
    // drops the result, keeps a stale byte from being taken as the next reply.
    while ((regs_->SR & 0x01) == 0) {
    }
    return regs_->DR;
  }

private:
  SpiRegisters *regs_;
};

class Flash {
public:
  enum Command { WriteEnable = 0x06, ReadStatus = 0x05, Read = 0x03, PageProgram = 0x02 };
  enum { PageSize = 256, BusyBit = 0x01, MaxPolls = 1000 };

  Flash(Spi &spi, ChipSelect &cs) : spi_(spi), cs_(cs), errors_(0) {}

  bool write(uint32_t address, const uint8_t *data, uint16_t length) {
    while (length > 0) {
      // Bytes left in the current page, from 1 to 256. At 0xFC that is 4, so main's 8 bytes go out
      // as 4 and 4. Without the split, a flash chip wraps to the start of the same page.
      uint16_t room = (uint16_t)(PageSize - (address & (PageSize - 1)));
      uint16_t chunk = length < room ? length : room;
      if (!programPage(address, data, chunk))
        return false;
      address += chunk;
      data += chunk;
      length = (uint16_t)(length - chunk);
    }
    return true;
  }

  void read(uint32_t address, uint8_t *data, uint16_t length) {
    cs_.select();
    command(Read, address);
    for (uint16_t i = 0; i < length; ++i)
      data[i] = spi_.transfer(0xFF);
    cs_.release();
  }

  uint8_t errors() const { return errors_; }

private:
  void command(Command op, uint32_t address) {
    spi_.transfer((uint8_t)op);
    spi_.transfer((uint8_t)(address >> 16));
    spi_.transfer((uint8_t)(address >> 8));
    spi_.transfer((uint8_t)address);
  }

  // Each poll is a command of its own, with 0xFF sent only to clock the status out. After MaxPolls
  // busy replies it counts one error and gives up, which makes write() stop with earlier pages
  // already programmed.
  bool waitReady() {
    for (uint16_t polls = 0; polls < MaxPolls; ++polls) {
      cs_.select();
      spi_.transfer(ReadStatus);
      uint8_t status = spi_.transfer(0xFF);
      cs_.release();
      if ((status & BusyBit) == 0)
        return true;
    }
    ++errors_;
    return false;
  }

  bool programPage(uint32_t address, const uint8_t *data, uint16_t length) {
    cs_.select();
    // The chip drops its write enable after each program, so every page sends it again, in a
    // separate select and release that ends before PageProgram starts.
    spi_.transfer(WriteEnable);
    cs_.release();
    cs_.select();
    command(PageProgram, address);
    for (uint16_t i = 0; i < length; ++i)
      spi_.transfer(data[i]);
    cs_.release();
    return waitReady();
  }

  Spi &spi_;
  ChipSelect &cs_;
  uint8_t errors_;
};

static const uint8_t pattern[8] = {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02, 0x03, 0x04};

int main() {
  Spi spi(SPI1);
  ChipSelect cs(PORTC, 4);
  Flash flash(spi, cs);
  uint8_t back[8];
  if (!flash.write(0x0000FCUL, pattern, sizeof pattern))
    return 2;
  flash.read(0x0000FCUL, back, sizeof back);
  for (uint8_t i = 0; i < sizeof back; ++i)
    if (back[i] != pattern[i])
      return 1;
  return flash.errors();
}
