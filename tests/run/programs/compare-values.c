/* Every compare as a value, 1 when it holds and 0 when not, of signed and unsigned 8-, 16- and
   32-bit operands at the edges of their ranges and their bytes: against each other, against
   constants, against zero, and returned. Each line is one type: a checksum per operator (<, <=, >, >=, ==,
   !=) over every pair of operands, then one over the constants. */
#include "harness.h"

#ifdef __STDC_HOSTED__
#if __STDC_HOSTED__ && defined(__x86_64__)
/* long is 64 bits wide on many hosted x86-64 systems, so int takes its place there to keep s32 and
   u32 at 32 bits. */
#define LONG32 int
#endif
#endif
#ifndef LONG32
#define LONG32 long
#endif

typedef signed char s8;
typedef unsigned char u8;
typedef short s16;
typedef unsigned short u16;
typedef LONG32 s32;
typedef unsigned LONG32 u32;

/* Volatile makes the program read each operand when it runs, so the compares cannot be folded to
   constants. */
volatile s8 s8s[] = {-128, -127, -2, -1, 0, 1, 2, 126, 127};
volatile u8 u8s[] = {0, 1, 2, 126, 127, 128, 129, 254, 255};
/* The minimum is written as a subtraction because 32768 does not fit a 16-bit int, and -32768
   would then have type long. */
volatile s16 s16s[] = {-32767 - 1, -32767, -256, -255, -1, 0, 1, 255, 256, 32766, 32767};
volatile u16 u16s[] = {0, 1, 255, 256, 257, 32767, 32768, 65279, 65534, 65535};
volatile s32 s32s[] = {-2147483647 - 1, -2147483647, -65536, -65535, -1, 0, 1, 65535, 65536, 16777216, 2147483647};
volatile u32 u32s[] = {0, 1, 0xFFFFu, 0x10000u, 0xFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};

/* Slots 0 to 5 hold one operator each, in the order PAIRS mixes them; slot 6 gathers both
   CONSTANTS and SIGNS. */
static u16 sums[7];

/* Multiplying by 3 before adding makes the sum depend on the order of the results: from zero, 1,
   0, 1 gives 10 but 0, 1, 1 gives 4. The cast keeps the low 16 bits, so the sum is the same for
   any width of int. */
static void mix(int k, int v) { sums[k] = (u16)(sums[k] * 3u + (u16)v); }

#define COUNT(a) (int)(sizeof(a) / sizeof((a)[0]))

/* The compares take three forms, an if/else, a conditional expression and the bare operator, so
   both branching and direct use of the result are exercised. */
#define PAIRS(T, table)                                        \
  for (int i = 0; i < COUNT(table); i++)                       \
    for (int j = 0; j < COUNT(table); j++) {                   \
      T a = table[i], b = table[j];                            \
      int t;                                                   \
      if (a < b) t = 1; else t = 0;                            \
      mix(0, t);                                               \
      if (a <= b) t = 1; else t = 0;                           \
      mix(1, t);                                               \
      mix(2, a > b);                                           \
      mix(3, a >= b ? 1 : 0);                                  \
      mix(4, a == b);                                          \
      mix(5, a != b);                                          \
    }

#define SIGNS(table)                   \
  for (int i = 0; i < COUNT(table); i++) { \
    mix(6, table[i] < 0);                \
    mix(6, table[i] >= 0);               \
  }

/* The constants passed in are themselves entries of the table, so each compare meets a value equal
   to its constant as well as values on either side. */
#define CONSTANTS(table, lo, mid, hi)                                                      \
  for (int i = 0; i < COUNT(table); i++) {                                                 \
    int t;                                                                                 \
    if (table[i] < (lo)) t = 1; else t = 0;                                                \
    mix(6, t);                                                                             \
    mix(6, table[i] <= (mid));                                                             \
    mix(6, table[i] > (hi));                                                               \
    mix(6, table[i] >= (mid));                                                             \
    mix(6, table[i] == (lo));                                                              \
    mix(6, table[i] != (hi));                                                              \
    mix(6, table[i] == 0);                                                                 \
    mix(6, table[i] != 0);                                                                 \
  }

static void report(const char* name) {
  printf("%s", name);
  for (int k = 0; k < 7; k++) {
    printf(" %x", (unsigned)sums[k]);
    /* Clearing the slot lets the next type start from zero. */
    sums[k] = 0;
  }
  printf("\n");
}

static _Bool below(u32 a, u32 b) { return a < b; }
static _Bool negative(s32 a) { return a < 0; }

int main(void) {
  PAIRS(s8, s8s)
  CONSTANTS(s8s, -127, 1, 126)
  SIGNS(s8s)
  report("s8");
  PAIRS(u8, u8s)
  CONSTANTS(u8s, 1, 128, 254)
  report("u8");
  PAIRS(s16, s16s)
  CONSTANTS(s16s, -255, 256, 32766)
  SIGNS(s16s)
  report("s16");
  PAIRS(u16, u16s)
  CONSTANTS(u16s, 256, 32768u, 65534u)
  report("u16");
  PAIRS(s32, s32s)
  CONSTANTS(s32s, -65535, 65536, 16777216)
  SIGNS(s32s)
  report("s32");
  PAIRS(u32, u32s)
  CONSTANTS(u32s, 0x10000u, 0x80000000u, 0xFFFFFFFEu)
  report("u32");
  int r = 0;
  /* The bound comes from u32s, which has 9 entries; s32s has 11, so the shared index stays inside
     both. */
  for (int i = 0; i < COUNT(u32s); i++) {
    const u32 u = u32s[i];
    const s32 s = s32s[i];
    /* below holds for the first three entries and negative for the first five, so r runs 2, 6, 14,
       29, 59 and then doubles to 944, printed as 3b0. */
    r = r * 2 + below(u, 0x10000u) + negative(s);
  }
  printf("returned %x\n", (unsigned)r);
  return 0;
}
