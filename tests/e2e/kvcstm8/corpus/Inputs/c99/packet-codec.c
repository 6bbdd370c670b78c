/* A packet codec: a header struct with bit-fields packed into bytes by shifts, big-endian
   fields written and read through byte pointers, a union of payload layouts selected by a
   type tag, _Bool flags, compound literals passed to the encoder, sizeof of expressions and
   types, and a checksum over a variable-length array. */
#include <stdint.h>
#include <stdbool.h>
#include <stddef.h>

enum packet_type { PT_PING = 1, PT_DATA = 2, PT_ACK = 3 };

struct header {
  unsigned version : 2;
  unsigned type : 3;
  unsigned urgent : 1;
  unsigned reserved : 2;
  uint8_t sequence;
  uint16_t length;
};

struct packet {
  struct header h;
  union {
    struct { uint32_t stamp; } ping;
    struct { uint8_t bytes[6]; } data;
    struct { uint8_t sequence; _Bool ok; } ack;
  } body;
};

static uint8_t *put16(uint8_t *p, uint16_t v) { *p++ = (uint8_t)(v >> 8); *p++ = (uint8_t)v; return p; }
static uint8_t *put32(uint8_t *p, uint32_t v) { return put16(put16(p, (uint16_t)(v >> 16)), (uint16_t)v); }
static uint16_t get16(const uint8_t *p) { return (uint16_t)((p[0] << 8) | p[1]); }

static size_t encode(const struct packet *pk, uint8_t *out)
{
  uint8_t *p = out;
  *p++ = (uint8_t)(pk->h.version | pk->h.type << 2 | pk->h.urgent << 5);
  *p++ = pk->h.sequence;
  p = put16(p, pk->h.length);
  switch ((enum packet_type)pk->h.type) {
  case PT_PING: p = put32(p, pk->body.ping.stamp); break;
  case PT_DATA:
    for (size_t i = 0; i < sizeof pk->body.data.bytes; ++i)
      *p++ = pk->body.data.bytes[i];
    break;
  case PT_ACK: *p++ = pk->body.ack.sequence; *p++ = pk->body.ack.ok; break;
  }
  return (size_t)(p - out);
}

static uint8_t checksum(size_t n, const uint8_t data[n])
{
  uint8_t copy[n];
  uint8_t sum = 0;
  for (size_t i = 0; i < n; ++i)
    copy[i] = data[i];
  for (size_t i = 0; i < sizeof copy; ++i)
    sum = (uint8_t)(sum + copy[i]);
  return sum;
}

int main(void)
{
  uint8_t frame[16];
  size_t n = encode(&(struct packet){ .h = { 1, PT_PING, 0, 0, 7, 4 }, .body.ping.stamp = 0x01020304UL }, frame);
  n += encode(&(const struct packet){ { 1, PT_ACK, 1, 0, 8, 2 }, { .ack = { 7, true } } }, frame + n);
  _Bool urgent = frame[0] & 0x20;
  return (int)(checksum(n, frame) + get16(frame + 2) + urgent + sizeof(struct header) + sizeof frame[0]) & 0x7F;
}
