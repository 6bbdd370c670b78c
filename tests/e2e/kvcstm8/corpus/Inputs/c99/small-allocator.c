/* A first-fit allocator over a static pool, as small firmware uses for message buffers:
   block headers with a size and a free mark, splitting on allocation, coalescing free
   neighbours on release, alignment to the header size, and a walk that reports usage. */
#include <stddef.h>
#include <stdint.h>
#include <stdbool.h>

#define POOL_SIZE 512u

typedef struct header {
  uint16_t size;      /* bytes after the header */
  uint8_t free;
  uint8_t guard;
} header_t;

#define GUARD 0xA5u
#define ALIGN(n) (((n) + sizeof(header_t) - 1u) & ~(sizeof(header_t) - 1u))

static union {
  header_t first;
  uint8_t bytes[POOL_SIZE];
} pool;

static bool ready;

static header_t *next_block(header_t *block)
{
  uint8_t *after = (uint8_t *)(block + 1) + block->size;
  return after < pool.bytes + POOL_SIZE ? (header_t *)after : NULL;
}

static void pool_init(void)
{
  pool.first.size = POOL_SIZE - sizeof(header_t);
  pool.first.free = 1;
  pool.first.guard = GUARD;
  ready = true;
}

void *pool_alloc(size_t wanted)
{
  if (!ready)
    pool_init();
  if (wanted == 0 || wanted > POOL_SIZE)
    return NULL;
  uint16_t size = (uint16_t)ALIGN(wanted);
  for (header_t *block = &pool.first; block != NULL; block = next_block(block)) {
    if (!block->free || block->size < size)
      continue;
    if (block->size >= size + sizeof(header_t) + sizeof(header_t)) {
      header_t *rest = (header_t *)((uint8_t *)(block + 1) + size);
      rest->size = (uint16_t)(block->size - size - sizeof(header_t));
      rest->free = 1;
      rest->guard = GUARD;
      block->size = size;
    }
    block->free = 0;
    return block + 1;
  }
  return NULL;
}

void pool_free(void *memory)
{
  if (memory == NULL)
    return;
  header_t *block = (header_t *)memory - 1;
  if (block->guard != GUARD || block->free)
    return;
  block->free = 1;
  for (header_t *b = &pool.first; b != NULL; b = next_block(b)) {
    header_t *n;
    while (b->free && (n = next_block(b)) != NULL && n->free)
      b->size = (uint16_t)(b->size + sizeof(header_t) + n->size);
  }
}

struct pool_usage { uint16_t used, free, largest; uint8_t blocks; };

struct pool_usage pool_usage(void)
{
  struct pool_usage usage = { 0, 0, 0, 0 };
  if (!ready)
    pool_init();
  for (header_t *b = &pool.first; b; b = next_block(b)) {
    ++usage.blocks;
    if (b->free) {
      usage.free += b->size;
      if (b->size > usage.largest)
        usage.largest = b->size;
    } else {
      usage.used += b->size;
    }
  }
  return usage;
}

int main(void)
{
  uint8_t *a = pool_alloc(10);
  uint16_t *b = pool_alloc(3 * sizeof *b);
  char *c = pool_alloc(100);
  if (!a || !b || !c)
    return 1;
  for (uint8_t i = 0; i < 10; ++i)
    a[i] = i;
  b[2] = 0x1234;
  pool_free(b);
  pool_free(a);
  struct pool_usage u = pool_usage();
  pool_free(c);
  return u.blocks == 3 && pool_usage().blocks == 1 ? 0 : 2;
}
