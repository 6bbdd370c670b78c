/* A text console over a transmit register: overloaded write functions for characters,
   strings, signed and unsigned numbers, a default argument choosing the number base, inline
   helpers, and calls that pick each overload by its argument's type. */
#include <stdint.h>

#define UART_DR (*(volatile uint8_t *)0x5231)
#define UART_SR (*(volatile uint8_t *)0x5230)

inline bool transmitterEmpty() { return (UART_SR & 0x80u) != 0; }

inline char digitChar(uint8_t digit) { return (char)(digit < 10 ? '0' + digit : 'A' + digit - 10); }

void write(char c) {
  while (!transmitterEmpty()) {
  }
  UART_DR = (uint8_t)c;
}

void write(const char *text) {
  while (*text)
    write(*text++);
}

void write(uint16_t value, uint8_t base = 10) {
  char digits[16];
  uint8_t n = 0;
  do {
    digits[n++] = digitChar((uint8_t)(value % base));
    value /= base;
  } while (value != 0);
  while (n > 0)
    write(digits[--n]);
}

void write(int16_t value, uint8_t base = 10) {
  if (value < 0) {
    write('-');
    write((uint16_t)-value, base);
  } else {
    write((uint16_t)value, base);
  }
}

void writeLine(const char *label, uint16_t value, uint8_t base = 10) {
  write(label);
  write(": ");
  write(value, base);
  write("\r\n");
}

int main() {
  writeLine("count", 42u);
  writeLine("mask", 0xA5u, 16);
  write((int16_t)-17);
  write('\n');
  return 0;
}
