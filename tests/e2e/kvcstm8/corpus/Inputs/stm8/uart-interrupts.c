/* An interrupt-driven UART: register bytes placed with "@", receive and transmit handlers
   bound to vectors, ring buffers shared with the main loop, critical sections around
   multi-byte reads with the interrupt intrinsics, a millisecond tick and a command line
   assembled from received bytes. */
#include <stdint.h>
#include <stdbool.h>

/* Two ring buffers separate the interrupt handlers from the main loop: the receive handler fills
   rx, and the transmit handler empties tx and masks itself when nothing is left. A timer handler
   advances a 32-bit tick that now copies with interrupts off. main sets up the UART before
   enabling interrupts, then polls rx and the tick without blocking on either. */
__intrinsic void __enable_interrupt(void);
__intrinsic void __disable_interrupt(void);
__intrinsic void __wait_for_interrupt(void);

__no_init volatile uint8_t UART1_SR @ 0x5230;
__no_init volatile uint8_t UART1_DR @ 0x5231;
__no_init volatile uint8_t UART1_BRR1 @ 0x5232;
__no_init volatile uint8_t UART1_BRR2 @ 0x5233;
__no_init volatile uint8_t UART1_CR2 @ 0x5235;
__no_init volatile uint8_t TIM4_SR @ 0x5344;

#define UART_SR_RXNE 0x20u
#define UART_SR_TXE 0x80u
#define UART_CR2_TEN 0x08u
#define UART_CR2_REN 0x04u
#define UART_CR2_RIEN 0x20u
#define UART_CR2_TIEN 0x80u

#define BUFFER_SIZE 32u
struct fifo { uint8_t data[BUFFER_SIZE]; volatile uint8_t in, out; };
static struct fifo rx, tx;
static volatile uint32_t milliseconds;

/* Writes only in, while fifo_get writes only out, so one producer and one consumer can share a
   buffer. A full buffer, at 31 bytes, refuses the byte. */
static bool fifo_put(struct fifo *f, uint8_t byte)
{
  uint8_t next = (uint8_t)((f->in + 1u) % BUFFER_SIZE);
  if (next == f->out)
    return false;
  f->data[f->in] = byte;
  f->in = next;
  return true;
}

/* Returns int so that -1 for empty stays distinct from the byte 0xFF. */
static int fifo_get(struct fifo *f)
{
  if (f->in == f->out)
    return -1;
  uint8_t byte = f->data[f->out];
  f->out = (uint8_t)((f->out + 1u) % BUFFER_SIZE);
  return byte;
}

#pragma vector = 0x14
__interrupt void uart1_tx_isr(void)
{
  int byte = fifo_get(&tx);
  if (byte < 0)
    UART1_CR2 &= (uint8_t)~UART_CR2_TIEN;
  else
    UART1_DR = (uint8_t)byte;
}

#pragma vector = 0x15
__interrupt void uart1_rx_isr(void)
{
  uint8_t status = UART1_SR;
  uint8_t byte = UART1_DR;
  if (status & UART_SR_RXNE)
    (void)fifo_put(&rx, byte);
}

#pragma vector = 0x19
__interrupt void tim4_update_isr(void)
{
  /* Clears the update flag; left set, it would raise the interrupt again on return. */
  TIM4_SR = 0;
  ++milliseconds;
}

/* An 8-bit CPU loads the four bytes in several steps, and a tick between them would mix old and
   new values. Interrupts are enabled on return whatever their state on entry. */
static uint32_t now(void)
{
  __disable_interrupt();
  uint32_t copy = milliseconds;
  __enable_interrupt();
  return copy;
}

static void uart_write(const char *text)
{
  while (*text)
    while (!fifo_put(&tx, (uint8_t)*text))
      __wait_for_interrupt();
  UART1_CR2 |= UART_CR2_TIEN;
}

static void uart_init(uint32_t clock, uint32_t baud)
{
  uint16_t divider = (uint16_t)(clock / baud);
  /* BRR2 takes the outer nibbles of the divider and BRR1 the middle two. Here 16000000 / 115200 is
     138, or 0x8A, giving 0x0A and 0x08. */
  UART1_BRR2 = (uint8_t)(((divider >> 8) & 0xF0u) | (divider & 0x0Fu));
  UART1_BRR1 = (uint8_t)(divider >> 4);
  UART1_CR2 = UART_CR2_TEN | UART_CR2_REN | UART_CR2_RIEN;
}

int main(void)
{
  char line[16];
  uint8_t length = 0;
  uart_init(16000000UL, 115200UL);
  __enable_interrupt();
  uart_write("ready\r\n");
  uint32_t last = now();
  for (;;) {
    int c = fifo_get(&rx);
    if (c == '\r' || length == sizeof line - 1) {
      line[length] = '\0';
      uart_write(line);
      length = 0;
    } else if (c >= 0) {
      line[length++] = (char)c;
    }
    /* Unsigned subtraction stays correct when the tick wraps, and adding 1000 to last rather than
       reloading it keeps delays from accumulating. */
    if (now() - last >= 1000u) {
      last += 1000u;
      uart_write(".");
    }
  }
}
