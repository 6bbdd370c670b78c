/* Byte ring buffers of power-of-two size shared between an interrupt-style producer and a
   main-loop consumer: volatile indices, masks instead of modulo, inline helpers, a buffer
   array of structs, peeking, bulk reads and a compile-time size check. */
#include <stdint.h>
#include <stdbool.h>
#include <stddef.h>

#define RING_SIZE 16u
#define RING_MASK (RING_SIZE - 1u)

typedef char ring_size_is_power_of_two[(RING_SIZE & RING_MASK) == 0 ? 1 : -1];

typedef struct {
  uint8_t data[RING_SIZE];
  volatile uint8_t head;
  volatile uint8_t tail;
  uint16_t dropped;
} ring_t;

static ring_t rx_ring, tx_ring;
static ring_t *const rings[] = { &rx_ring, &tx_ring };

static inline uint8_t ring_count(const ring_t *r)
{
  return (uint8_t)((r->head - r->tail) & RING_MASK);
}

static inline bool ring_full(const ring_t *r) { return ring_count(r) == RING_MASK; }
static inline bool ring_empty(const ring_t *r) { return r->head == r->tail; }

static bool ring_put(ring_t *r, uint8_t byte)
{
  if (ring_full(r)) {
    ++r->dropped;
    return false;
  }
  r->data[r->head] = byte;
  r->head = (uint8_t)((r->head + 1u) & RING_MASK);
  return true;
}

static int ring_get(ring_t *r)
{
  if (ring_empty(r))
    return -1;
  uint8_t byte = r->data[r->tail];
  r->tail = (uint8_t)((r->tail + 1u) & RING_MASK);
  return byte;
}

static int ring_peek(const ring_t *r, uint8_t offset)
{
  if (offset >= ring_count(r))
    return -1;
  return r->data[(r->tail + offset) & RING_MASK];
}

static size_t ring_read(ring_t *r, uint8_t *to, size_t max)
{
  size_t n = 0;
  int c;
  while (n < max && (c = ring_get(r)) >= 0)
    to[n++] = (uint8_t)c;
  return n;
}

/* What a receive interrupt does with each byte. */
void uart_rx_isr(uint8_t byte)
{
  (void)ring_put(&rx_ring, byte);
}

int main(void)
{
  uint8_t line[8];
  for (uint8_t i = 0; i < 20; ++i)
    uart_rx_isr((uint8_t)('a' + i));
  int first = ring_peek(&rx_ring, 0);
  size_t got = ring_read(&rx_ring, line, sizeof line);
  for (size_t k = 0; k < got; ++k)
    (void)ring_put(rings[1], line[k]);
  return (int)(got + (size_t)first + rx_ring.dropped + ring_count(&tx_ring));
}
