/* A journalled block store on a small flash: a device described by a table of operations that a
   RAM-backed test device and a flash device both fill in, journal records with a header of
   bit-fields and a flexible payload, a union that reads a record's header as bytes for its
   checksum, wear levelling by erase counts, and a variadic routine that appends several fields
   to one record. */
#include <stdint.h>
#include <stdbool.h>
#include <stdarg.h>
#include <stddef.h>
#include <string.h>

enum { BLOCK_SIZE = 64, BLOCKS = 8 };

struct block_device;
/* In the RAM device, read and write return n, erase returns 0, and each returns -1 when out of
   range; the journal tests write and erase against these values. */
struct block_ops {
  int (*read)(struct block_device *dev, uint8_t block, uint8_t offset, void *out, uint8_t n);
  int (*write)(struct block_device *dev, uint8_t block, uint8_t offset, const void *in, uint8_t n);
  int (*erase)(struct block_device *dev, uint8_t block);
};

struct block_device {
  const struct block_ops *ops;
  uint16_t erase_count[BLOCKS];
  uint8_t *storage;
};

static uint8_t ram_image[BLOCKS][BLOCK_SIZE];

/* offset + n is computed as int, so the bound check does not wrap at 256. */
static int ram_read(struct block_device *dev, uint8_t block, uint8_t offset, void *out, uint8_t n) {
  if (block >= BLOCKS || offset + n > BLOCK_SIZE) return -1;
  memcpy(out, dev->storage + block * BLOCK_SIZE + offset, n);
  return n;
}

/* ANDing can clear bits but not set them, so data is stored exactly only over erased bytes: 0x0F
   written over 0xF0 leaves 0. The source must not overlap storage, as restrict promises. */
static int ram_write(struct block_device *dev, uint8_t block, uint8_t offset, const void *in, uint8_t n) {
  if (block >= BLOCKS || offset + n > BLOCK_SIZE) return -1;
  uint8_t *restrict to = dev->storage + block * BLOCK_SIZE + offset;
  const uint8_t *restrict from = in;
  for (uint8_t i = 0; i < n; ++i) to[i] &= from[i]; /* flash bits only go from 1 to 0 */
  return n;
}

static int ram_erase(struct block_device *dev, uint8_t block) {
  if (block >= BLOCKS) return -1;
  memset(dev->storage + block * BLOCK_SIZE, 0xFF, BLOCK_SIZE);
  ++dev->erase_count[block];
  return 0;
}

static const struct block_ops ram_ops = {.read = ram_read, .write = ram_write, .erase = ram_erase};

/* The three bit-fields add up to 16 bits, so sequence runs from 0 to 4095 and kind from 0 to 7. */
struct record_header {
  uint16_t sequence : 12;
  uint16_t kind : 3;
  uint16_t valid : 1;
  uint8_t length;
  uint8_t checksum;
};

struct record {
  struct record_header header;
  uint8_t payload[];
};

union header_bytes {
  struct record_header header;
  uint8_t bytes[sizeof(struct record_header)];
};

/* The checksum byte is zeroed in a copy first, so the result is the same before and after it is
   stored in the header. Rotating the sum before each XOR makes the order of the bytes count. */
static uint8_t checksum(const struct record_header *h, const uint8_t *payload) {
  union header_bytes view = {.header = *h};
  view.header.checksum = 0;
  uint8_t sum = 0;
  for (size_t i = 0; i < sizeof view.bytes; ++i) sum = (uint8_t)((sum << 1 | sum >> 7) ^ view.bytes[i]);
  for (uint8_t i = 0; i < h->length; ++i) sum = (uint8_t)((sum << 1 | sum >> 7) ^ payload[i]);
  return sum;
}

/* used is the offset in block where the next record goes; sequence is the number that record will
   carry. */
struct journal {
  struct block_device *dev;
  uint8_t block;
  uint8_t used;
  uint16_t sequence;
};

/* Starts from a block other than except, so that one is never returned. Ties keep the earlier
   candidate: with equal counts and except 0, the answer is 1. */
static uint8_t least_worn(const struct block_device *dev, uint8_t except) {
  uint8_t best = except == 0 ? 1 : 0;
  for (uint8_t b = 0; b < BLOCKS; ++b)
    if (b != except && dev->erase_count[b] < dev->erase_count[best]) best = b;
  return best;
}

static bool journal_append(struct journal *j, uint8_t kind, const void *data, uint8_t length) {
  uint8_t need = (uint8_t)(sizeof(struct record_header) + length);
  if (need > BLOCK_SIZE) return false;
  /* A record is not split: when it would pass the end, the journal moves to another block and
     erases it before writing. A record that ends exactly at the end still fits. */
  if (j->used + need > BLOCK_SIZE) {
    j->block = least_worn(j->dev, j->block);
    if (j->dev->ops->erase(j->dev, j->block) != 0) return false;
    j->used = 0;
  }
  uint8_t buffer[BLOCK_SIZE];
  struct record *r = (struct record *)buffer;
  r->header = (struct record_header){.sequence = j->sequence++ & 0xFFF, .kind = kind & 7, .valid = 1, .length = length};
  memcpy(r->payload, data, length);
  /* Computed last, since it covers the finished header and the payload. */
  r->header.checksum = checksum(&r->header, r->payload);
  /* used advances only after a complete write, so a failed append leaves the offset where it was. */
  if (j->dev->ops->write(j->dev, j->block, j->used, buffer, need) != need) return false;
  j->used = (uint8_t)(j->used + need);
  return true;
}

/* Fields given as (size, pointer) pairs, ended by a size of 0. */
static bool journal_append_fields(struct journal *j, uint8_t kind, ...) {
  /* Leaves space for the header, so the largest set of fields still makes a record that fits in
     one block. */
  uint8_t data[BLOCK_SIZE - sizeof(struct record_header)];
  uint8_t length = 0;
  va_list ap;
  va_start(ap, kind);
  for (;;) {
    /* Sizes are read as unsigned, so callers have to pass that type, including the closing 0; a
       plain sizeof may have another width. */
    unsigned size = va_arg(ap, unsigned);
    if (size == 0) break;
    const void *field = va_arg(ap, const void *);
    if (length + size > sizeof data) {
      va_end(ap);
      return false;
    }
    memcpy(data + length, field, size);
    length = (uint8_t)(length + size);
  }
  va_end(ap);
  return journal_append(j, kind, data, length);
}

/* Walks the current block from its start, not the blocks used earlier. A record whose checksum
   differs is stepped over by its length and not counted. The payload passed to visit is a local
   buffer, valid only during the call. */
static uint8_t journal_replay(struct journal *j, void (*visit)(uint8_t kind, const uint8_t *payload, uint8_t length)) {
  uint8_t count = 0, offset = 0;
  while (offset + sizeof(struct record_header) <= BLOCK_SIZE) {
    union header_bytes h;
    j->dev->ops->read(j->dev, j->block, offset, h.bytes, sizeof h.bytes);
    /* Erased bytes are 0xFF, so there valid reads as 1, and it is the length of 0xFF that marks
       the end of the records. */
    if (!h.header.valid || h.header.length == 0xFF) break;
    uint8_t payload[BLOCK_SIZE];
    j->dev->ops->read(j->dev, j->block, (uint8_t)(offset + sizeof h.bytes), payload, h.header.length);
    if (checksum(&h.header, payload) == h.header.checksum) {
      visit(h.header.kind, payload, h.header.length);
      ++count;
    }
    offset = (uint8_t)(offset + sizeof h.bytes + h.header.length);
  }
  return count;
}

/* Eight entries cover each value the 3-bit kind can take. */
static uint16_t totals[8];
static void add_up(uint8_t kind, const uint8_t *payload, uint8_t length) {
  for (uint8_t i = 0; i < length; ++i) totals[kind] += payload[i];
}

int main(void) {
  struct block_device ram = {.ops = &ram_ops, .storage = &ram_image[0][0]};
  /* ram_image starts as zeros, which writes cannot turn into ones, so every block is erased before
     use. */
  for (uint8_t b = 0; b < BLOCKS; ++b) ram.ops->erase(&ram, b);
  struct journal j = {.dev = &ram, .block = 0};
  uint16_t voltage = 3300;
  int8_t temperature = -12;
  uint32_t uptime = 86400;
  /* Each record takes 4 header bytes and 7 of data. Five fill 55 of the 64 bytes, so the sixth
     moves the journal to block 1. */
  for (int i = 0; i < 6; ++i)
    journal_append_fields(&j, 2, (unsigned)sizeof voltage, &voltage, (unsigned)sizeof temperature, &temperature,
                          (unsigned)sizeof uptime, &uptime, 0u);
  journal_append(&j, 5, (const uint8_t[]){1, 2, 3}, 3);
  /* Replay sees the sixth record and the one of kind 5, whose bytes add up to 6, so main returns
     0. */
  return journal_replay(&j, add_up) == 0 ? 1 : (int)(totals[5] != 6);
}
