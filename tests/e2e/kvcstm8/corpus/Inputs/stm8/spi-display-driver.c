/* A small graphic display on SPI: the SPI control and status registers placed with "@" and
   read through bit-field unions, a command queue filled by the main loop and drained by the
   SPI interrupt, the controller's commands as a table of handlers reached through function
   pointers, a variadic trace routine that formats into a line buffer, and a font of constant
   glyph columns kept in the code memory. */
#include <stdint.h>
#include <stdbool.h>
#include <stdarg.h>

/* Commands and glyph bytes pass through a ring buffer that enqueue fills and spi_isr empties into
   SPI_DR, one byte per interrupt. Each entry carries a flag that picks the level of DC_PIN when it
   is sent. run_command looks a command up in a table, gathers its arguments and lets the handler
   queue the bytes. main sets up SPI before enabling interrupts, queues the drawing, formats a
   trace line and waits for the buffer to empty. */
__intrinsic void __enable_interrupt(void);
__intrinsic void __disable_interrupt(void);

typedef union {
  uint8_t byte;
  struct {
    uint8_t CPHA : 1;
    uint8_t CPOL : 1;
    uint8_t MSTR : 1;
    uint8_t BR : 3;
    uint8_t SPE : 1;
    uint8_t LSBFIRST : 1;
  } bits;
} spi_cr1_t;

typedef union {
  uint8_t byte;
  struct {
    uint8_t RXNE : 1;
    uint8_t TXE : 1;
    uint8_t : 1;
    uint8_t WKUP : 1;
    uint8_t : 1;
    uint8_t MODF : 1;
    uint8_t OVR : 1;
    uint8_t BSY : 1;
  } bits;
} spi_sr_t;

__no_init volatile spi_cr1_t SPI_CR1 @ 0x5200;
__no_init volatile uint8_t SPI_ICR @ 0x5202;
__no_init volatile spi_sr_t SPI_SR @ 0x5203;
__no_init volatile uint8_t SPI_DR @ 0x5204;
__no_init volatile uint8_t PC_ODR @ 0x500A;

#define DC_PIN 0x10u
#define CS_PIN 0x08u
#define QUEUE_SIZE 32u

static const uint8_t font5x7[][5] = {
    {0x3E, 0x51, 0x49, 0x45, 0x3E}, /* 0 */
    {0x00, 0x42, 0x7F, 0x40, 0x00}, /* 1 */
    {0x42, 0x61, 0x51, 0x49, 0x46}, /* 2 */
    {0x21, 0x41, 0x45, 0x4B, 0x31}, /* 3 */
};

struct queued {
  uint8_t data : 8;
  uint8_t is_command : 1;
};

static struct queued queue[QUEUE_SIZE];
/* Only enqueue moves head and only spi_isr moves tail, so neither side overwrites the other's
   index. Equal indices mean empty, so one slot stays unused and the queue holds at most 31
   entries. */
static volatile uint8_t head, tail;
static uint16_t dropped;

static bool enqueue(uint8_t value, bool command) {
  /* With head at 31, next wraps to 0; if tail is also 0 the queue is full and the byte is counted
     as dropped instead of stored. */
  uint8_t next = (uint8_t)((head + 1) % QUEUE_SIZE);
  if (next == tail) {
    ++dropped;
    return false;
  }
  queue[head].data = value;
  queue[head].is_command = command;
  /* Published after the entry is filled in, because the interrupt may take the slot as soon as
     head moves. */
  head = next;
  SPI_ICR |= 0x80; /* TXIE */
  return true;
}

#pragma vector = 0x0C
__interrupt void spi_isr(void) {
  if (!SPI_SR.bits.TXE) return;
  if (tail == head) {
    /* TXE stays set while there is nothing to send, so the interrupt is masked here or it would
       fire again at once; enqueue unmasks it. */
    SPI_ICR &= (uint8_t)~0x80u;
    PC_ODR |= CS_PIN;
    return;
  }
  PC_ODR &= (uint8_t)~CS_PIN;
  if (queue[tail].is_command) PC_ODR &= (uint8_t)~DC_PIN;
  else PC_ODR |= DC_PIN;
  SPI_DR = queue[tail].data;
  tail = (uint8_t)((tail + 1) % QUEUE_SIZE);
}

/* Controller commands: each handler queues its bytes and says how many it queued. */
typedef uint8_t (*command_fn)(const uint8_t *args);

static uint8_t cmd_on(const uint8_t *args) {
  (void)args;
  return enqueue(0xAF, true);
}
static uint8_t cmd_contrast(const uint8_t *args) { return (uint8_t)(enqueue(0x81, true) + enqueue(args[0], true)); }
static uint8_t cmd_column(const uint8_t *args) {
  /* The column goes out as two nibbles, low one first: 0x12 is queued as 0x02, then 0x11. */
  return (uint8_t)(enqueue((uint8_t)(0x00 | (args[0] & 0x0F)), true) + enqueue((uint8_t)(0x10 | (args[0] >> 4)), true));
}
static uint8_t cmd_page(const uint8_t *args) { return enqueue((uint8_t)(0xB0 | (args[0] & 7)), true); }

enum command { CMD_ON, CMD_CONTRAST, CMD_COLUMN, CMD_PAGE, CMD_COUNT };

static const struct {
  command_fn run;
  uint8_t arg_count;
} commands[CMD_COUNT] = {
    [CMD_ON] = {cmd_on, 0},
    [CMD_CONTRAST] = {cmd_contrast, 1},
    [CMD_COLUMN] = {cmd_column, 1},
    [CMD_PAGE] = {cmd_page, 1},
};

/* The value of c indexes the table unchecked, so it must be below CMD_COUNT. Arguments arrive
   promoted to int, hence the va_arg type. */
static uint8_t run_command(enum command c, ...) {
  uint8_t args[2] = {0, 0};
  va_list ap;
  va_start(ap, c);
  for (uint8_t i = 0; i < commands[c].arg_count && i < sizeof args; ++i) args[i] = (uint8_t)va_arg(ap, int);
  va_end(ap);
  return commands[c].run(args);
}

/* Traces: %u, %x and %s only, into one line. */
static char trace_line[40];

/* Digits come out lowest first and are then reversed: 0x1A2 in base 16 gives "2a1" in tmp and
   "1a2" in out. Zero still yields one digit. Five characters suffice for 16 bits only if base is
   10 or more. */
static uint8_t put_number(char *out, uint16_t value, uint8_t base) {
  char tmp[5];
  uint8_t n = 0;
  do {
    uint8_t d = (uint8_t)(value % base);
    tmp[n++] = (char)(d < 10 ? '0' + d : 'a' + d - 10);
    value /= base;
  } while (value != 0);
  for (uint8_t i = 0; i < n; ++i) out[i] = tmp[n - 1 - i];
  return n;
}

static void trace(const char *format, ...) {
  va_list ap;
  uint8_t used = 0;
  va_start(ap, format);
  /* The margin of 6 leaves room for a five-digit number and the terminator: starting at 33, a
     number ends at 38. */
  for (const char *p = format; *p && used < sizeof trace_line - 6; ++p) {
    if (*p != '%') {
      trace_line[used++] = *p;
      continue;
    }
    switch (*++p) {
    case 'u':
      used += put_number(trace_line + used, (uint16_t)va_arg(ap, unsigned), 10);
      break;
    case 'x':
      used += put_number(trace_line + used, (uint16_t)va_arg(ap, unsigned), 16);
      break;
    case 's':
      for (const char *s = va_arg(ap, const char *); *s && used < sizeof trace_line - 1; ++s) trace_line[used++] = *s;
      break;
    default:
      trace_line[used++] = *p;
      break;
    }
  }
  va_end(ap);
  trace_line[used] = 0;
}

static void draw_digit(uint8_t page, uint8_t column, uint8_t digit) {
  run_command(CMD_PAGE, page);
  run_command(CMD_COLUMN, column);
  for (uint8_t i = 0; i < sizeof font5x7[0]; ++i) enqueue(font5x7[digit & 3][i], false);
  enqueue(0x00, false);
}

int main(void) {
  spi_cr1_t cr1 = {0};
  cr1.bits.MSTR = 1;
  cr1.bits.BR = 2;
  cr1.bits.SPE = 1;
  SPI_CR1.byte = cr1.byte;
  PC_ODR |= CS_PIN;
  __enable_interrupt();

  run_command(CMD_ON);
  run_command(CMD_CONTRAST, 0x7F);
  for (uint8_t d = 0; d < 4; ++d) draw_digit(0, (uint8_t)(d * 6), d);
  /* The unsigned modulus gives the fill level even after head has wrapped: head 2 and tail 30 give
     4. */
  trace("queued %u dropped %u sr %x %s", (unsigned)((head - tail) % QUEUE_SIZE), dropped, SPI_SR.byte, "ok");
  while (head != tail) {
  }
  return trace_line[0] == 'q' ? 0 : 1;
}
