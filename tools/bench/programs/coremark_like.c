/* A Coremark-like kernel: list processing (find, reverse and an insertion sort over a list of
   records in a pool), a small matrix multiplied and summed, a state machine scanning a text
   of numbers, and a 16-bit CRC over all their results, which the program prints. Written
   anew for a 16-bit target; every type has a fixed width. */
#include "harness.h"

#include <stdint.h>

/* Each iteration feeds the previous one's crc into the next and changes both seeds, so the printed
   value depends on the passes running in order. The list seeds run from 7 to 916 and the matrix
   seeds from -40 to 77. */
#define ITERATIONS 10
#define LIST_SIZE 24
#define MATRIX_SIZE 6

/* Items are linked inside pool and are not moved: reversing and sorting change next alone, so
   pool[n] still holds the nth generated key and data still holds n. */
struct item {
  struct item *next;
  int16_t key;
  int16_t data;
};

static struct item pool[LIST_SIZE];
static int16_t matrix_a[MATRIX_SIZE][MATRIX_SIZE], matrix_b[MATRIX_SIZE][MATRIX_SIZE];
static int32_t matrix_c[MATRIX_SIZE][MATRIX_SIZE];
static const char numbers[] = "123,-45,6.75,+8e2,0x1f,,9.,-,77,3.14159,5e-3,42";

/* Takes the byte lowest bit first, shifting right, hence the mirrored polynomial 0xA001. Byte 1
   with crc 0 gives 0xA001 after the first bit and 0xC0C1 after the eighth. */
static uint16_t crc_byte(uint8_t byte, uint16_t crc) {
  uint8_t bit;
  for (bit = 0; bit < 8; ++bit) {
    uint8_t mix = (uint8_t)((crc ^ byte) & 1);
    crc >>= 1;
    if (mix) crc ^= 0xA001;
    byte >>= 1;
  }
  return crc;
}

/* Shifting the low byte out first makes the result independent of the target's byte order. */
static uint16_t crc_word(uint16_t word, uint16_t crc) {
  crc = crc_byte((uint8_t)word, crc);
  return crc_byte((uint8_t)(word >> 8), crc);
}

/* The seed wraps at 16 bits and bits 4 to 13 become the key, so keys stay within 0 to 1023. Seed 7
   becomes 58988 and the first key is 614. */
static struct item *make_list(uint16_t seed) {
  uint8_t i;
  for (i = 0; i < LIST_SIZE; ++i) {
    seed = (uint16_t)(seed * 25173u + 13849u);
    pool[i].key = (int16_t)(seed >> 4 & 0x3FF);
    pool[i].data = (int16_t)i;
    pool[i].next = i + 1 < LIST_SIZE ? &pool[i + 1] : 0;
  }
  return &pool[0];
}

static struct item *reverse(struct item *list) {
  struct item *done = 0;
  while (list) {
    struct item *next = list->next;
    list->next = done;
    done = list;
    list = next;
  }
  return done;
}

static struct item *find(struct item *list, int16_t key) {
  while (list && list->key != key) list = list->next;
  return list;
}

/* Insertion sort through a pointer to the link to be changed, so inserting at the head needs no
   special case. The <= walks past equal keys, which keeps them in arriving order. */
static struct item *sort(struct item *list) {
  struct item *sorted = 0;
  while (list) {
    struct item *next = list->next, **place = &sorted;
    while (*place && (*place)->key <= list->key) place = &(*place)->next;
    list->next = *place;
    *place = list;
    list = next;
  }
  return sorted;
}

static uint16_t list_work(uint16_t seed, uint16_t crc) {
  struct item *list = make_list(seed), *found;
  int16_t position = 0;
  list = reverse(list);
  /* The list now runs from pool[23] down, so among equal keys the highest pool index is found, at
     least 12. The later search for -1 must walk the whole list, as no key is negative. */
  found = find(list, pool[LIST_SIZE / 2].key);
  crc = crc_word((uint16_t)(found ? found->data : -1), crc);
  crc = crc_word((uint16_t)(find(list, -1) ? 1 : 0), crc);
  list = sort(list);
  for (; list; list = list->next, ++position) crc = crc_word((uint16_t)(list->key * position + list->data), crc);
  return crc;
}

static uint16_t matrix_work(int16_t seed, uint16_t crc) {
  uint8_t i, j, k;
  int32_t total = 0;
  for (i = 0; i < MATRIX_SIZE; ++i)
    for (j = 0; j < MATRIX_SIZE; ++j) {
      matrix_a[i][j] = (int16_t)(seed + i * 7 - j * 3);
      matrix_b[i][j] = (int16_t)((i ^ j) * 5 - seed);
    }
  for (i = 0; i < MATRIX_SIZE; ++i)
    for (j = 0; j < MATRIX_SIZE; ++j) {
      /* The sum needs 32 bits: with seed 77, row 5 by column 0 gives -40704. */
      int32_t sum = 0;
      for (k = 0; k < MATRIX_SIZE; ++k) sum += (int32_t)matrix_a[i][k] * matrix_b[k][j];
      matrix_c[i][j] = sum;
      total += sum;
    }
  crc = crc_word((uint16_t)total, crc);
  return crc_word((uint16_t)(total >> 16), crc);
}

enum state { START, INTEGER, FRACTION, EXPONENT, SIGNED_EXPONENT, HEX, INVALID, STATES };

/* Counts each comma-separated field under the state it ends in. Here START gets 1 (the empty
   field), INTEGER 5 (a lone "-" included), FRACTION 3, SIGNED_EXPONENT 2 and HEX 1. */
static uint16_t state_work(uint16_t crc) {
  uint16_t counts[STATES] = {0};
  enum state state = START;
  const char *p = numbers;
  for (;; ++p) {
    char c = *p;
    /* The terminating zero closes the last field as a comma would, so it is counted before the
       loop ends. */
    if (c == ',' || c == 0) {
      ++counts[state];
      state = START;
      if (c == 0) break;
      continue;
    }
    switch (state) {
      case START:
        state = (c >= '0' && c <= '9') || c == '+' || c == '-' ? INTEGER : c == '.' ? FRACTION : INVALID;
        break;
      case INTEGER:
        if (c == '.') state = FRACTION;
        else if (c == 'e' || c == 'E') state = EXPONENT;
        else if (c == 'x' && p[-1] == '0') state = HEX;
        else if (c < '0' || c > '9') state = INVALID;
        break;
      case FRACTION:
        if (c == 'e' || c == 'E') state = EXPONENT;
        else if (c < '0' || c > '9') state = INVALID;
        break;
      case EXPONENT:
        state = c == '+' || c == '-' || (c >= '0' && c <= '9') ? SIGNED_EXPONENT : INVALID;
        break;
      case SIGNED_EXPONENT:
        if (c < '0' || c > '9') state = INVALID;
        break;
      case HEX:
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) state = INVALID;
        break;
      default:
        break;
    }
  }
  for (state = START; state < STATES; ++state) crc = crc_word(counts[state], crc);
  return crc;
}

int main(void) {
  uint16_t crc = 0, iteration;
  for (iteration = 0; iteration < ITERATIONS; ++iteration) {
    crc = list_work((uint16_t)(iteration * 101u + 7u), crc);
    crc = matrix_work((int16_t)(iteration * 13 - 40), crc);
    crc = state_work(crc);
  }
  printf("crc %x\n", crc);
  return 0;
}
