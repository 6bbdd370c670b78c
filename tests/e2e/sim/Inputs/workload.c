/* A longer program, a few million instructions, for measuring a whole run rather than the
   start of the process: rounds of a pseudo-random generator, an insertion sort, a prime sieve
   on a bit array, a bitwise CRC-32 and integer square roots through 32-bit division, each
   round's results folded into the next. sstm8-end-state: too long for a record of every
   instruction, only its state at the closing BREAK is recorded. */
#define VALUES 128
#define SIEVE_LIMIT 2048
#define ROUNDS 2

unsigned int values[VALUES];
unsigned char sieve[SIEVE_LIMIT / 8];
unsigned long seed = 12345UL;
unsigned long crc;
unsigned long roots;
unsigned int primes;
unsigned int sortedSum;
unsigned char round;

static unsigned int next_random(void) {
  seed = seed * 1103515245UL + 12345UL;
  return (unsigned int)(seed >> 16);
}

static void insertion_sort(void) {
  unsigned int i, j, v;
  for (i = 1; i < VALUES; i++) {
    v = values[i];
    for (j = i; j > 0 && values[j - 1] > v; j--)
      values[j] = values[j - 1];
    values[j] = v;
  }
}

static unsigned int count_primes(void) {
  unsigned int i, j, count = 0;
  for (i = 0; i < sizeof sieve; i++)
    sieve[i] = 0;
  for (i = 2; i < SIEVE_LIMIT; i++) {
    if (sieve[i >> 3] & (1 << (i & 7)))
      continue;
    count++;
    for (j = i + i; j < SIEVE_LIMIT; j += i)
      sieve[j >> 3] |= (unsigned char)(1 << (j & 7));
  }
  return count;
}

static unsigned long crc32(const unsigned char *data, unsigned int length, unsigned long value) {
  unsigned char bit;
  value = ~value;
  while (length--) {
    value ^= *data++;
    for (bit = 0; bit < 8; bit++)
      value = (value >> 1) ^ (0xEDB88320UL & (0UL - (value & 1)));
  }
  return ~value;
}

static unsigned long isqrt(unsigned long n) {
  unsigned long x = n, y;
  if (n < 2)
    return n;
  y = (x + n / x) / 2;
  while (y < x) {
    x = y;
    y = (x + n / x) / 2;
  }
  return x;
}

void main(void) {
  unsigned int i;
  for (round = 0; round < ROUNDS; round++) {
    for (i = 0; i < VALUES; i++)
      values[i] = next_random();
    insertion_sort();
    sortedSum = 0;
    for (i = 0; i < VALUES; i++)
      sortedSum += values[i] ^ i;
    primes += count_primes();
    crc = crc32((const unsigned char *)values, sizeof values, crc);
    for (i = 0; i < VALUES; i++)
      roots += isqrt(((unsigned long)values[i] << 12) + crc % 1000);
    seed ^= crc;
  }
  __asm__("break");
  for (;;)
    ;
}
