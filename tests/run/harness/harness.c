/* The run harness: putchar into sim_output, a small printf over it, and a main that runs the
   program's renamed main and then stops the simulator at a BREAK. */
#include "harness.h"

#include <stdarg.h>

#ifdef SIM_OUTPUT_NEAR
#pragma language=extended
__near unsigned char sim_output[SIM_OUTPUT_SIZE];
#pragma language=default
#else
unsigned char sim_output[SIM_OUTPUT_SIZE];
#endif
unsigned int sim_output_count;

#ifndef __SDCC
void exit(int status);
#endif

/* Output past the buffer is counted but dropped, so a runaway program shows as a count above
   the buffer's size. */
int putchar(int c) {
  if (sim_output_count < SIM_OUTPUT_SIZE) sim_output[sim_output_count] = (unsigned char)c;
  ++sim_output_count;
  return (unsigned char)c;
}

static int put_text(const char *text) {
  int count = 0;
  for (; *text; ++text, ++count) putchar(*text);
  return count;
}

static int put_number(unsigned long value, unsigned char base, char letter) {
  char digits[10];
  unsigned char count = 0;
  int written;
  do {
    unsigned char digit = (unsigned char)(value % base);
    digits[count++] = (char)(digit < 10 ? '0' + digit : letter + digit - 10);
    value /= base;
  } while (value);
  written = count;
  while (count) putchar(digits[--count]);
  return written;
}

static int put_signed(long value) {
  if (value >= 0) return put_number((unsigned long)value, 10, 'a');
  putchar('-');
  return 1 + put_number(0ul - (unsigned long)value, 10, 'a');
}

int printf(const char *format, ...) {
  va_list args;
  int count = 0;
  va_start(args, format);
  for (; *format; ++format) {
    char wide = 0;
    if (*format != '%') {
      putchar(*format);
      ++count;
      continue;
    }
    if (*++format == 'l') {
      wide = 1;
      ++format;
    }
    switch (*format) {
      case 'c':
        putchar(va_arg(args, int));
        ++count;
        break;
      case 's':
        count += put_text(va_arg(args, const char *));
        break;
      case 'd':
        count += put_signed(wide ? va_arg(args, long) : (long)va_arg(args, int));
        break;
      case 'u':
        count += put_number(wide ? va_arg(args, unsigned long) : va_arg(args, unsigned int), 10, 'a');
        break;
      case 'x':
        count += put_number(wide ? va_arg(args, unsigned long) : va_arg(args, unsigned int), 16, 'a');
        break;
      case 'X':
        count += put_number(va_arg(args, unsigned long), 16, 'A');
        break;
      case '\0':
        --format;
        break;
      default:
        putchar(*format);
        ++count;
        break;
    }
  }
  va_end(args);
  return count;
}

int main(void) {
  int status = program_main();
#ifdef __SDCC
  (void)status;
  __asm__("break");
  return 0;
#else
  exit(status);
#endif
}
