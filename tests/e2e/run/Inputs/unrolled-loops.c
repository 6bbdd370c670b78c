/* Counting loops around the unroll factor: no run, one, the factor, one more than it and
   many, tested at the top and at the bottom, with 8-bit and 16-bit counters, up and down,
   under a pragma and left to the target's own choice. Nothing is inlined: an inlined loop is
   never unrolled. Each body leaves a trace in a volatile and folds its counter into a sum, so
   a lost, doubled or reordered run shows in the result. main counts the results that match
   the host's (25). */
typedef unsigned short word;
volatile word sink;
unsigned char bytes[40];

#define CHECKS(X) X(0) X(1) X(3) X(4) X(200)

/* Tested at the top: for (i = 0; i < N; i++) under a factor of 3. */
#define TOP(N)                                                                                     \
  _Pragma("inline=never") static word top##N(void) {                                               \
    word s = 0;                                                                                    \
    _Pragma("unroll=3") for (int i = 0; i < N; i++) {                                              \
      s = s * 3u + (word)i;                                                                        \
      sink = (word)i;                                                                              \
    }                                                                                              \
    return s;                                                                                      \
  }
CHECKS(TOP)

/* Tested at the bottom; the body runs once even for N = 0. */
#define BOTTOM(N)                                                                                  \
  _Pragma("inline=never") static word bottom##N(void) {                                            \
    word s = 7;                                                                                    \
    int i = 0;                                                                                     \
    _Pragma("unroll=3") do {                                                                       \
      s = s * 5u + (word)i;                                                                        \
      sink = s;                                                                                    \
      i++;                                                                                         \
    } while (i < N);                                                                               \
    return s;                                                                                      \
  }
CHECKS(BOTTOM)

/* Without a pragma: whatever the target's controller allows, an 8-bit counter down to 0. */
#define DOWN(N)                                                                                    \
  _Pragma("inline=never") static word down##N(void) {                                              \
    word s = 1;                                                                                    \
    for (unsigned char i = N; i != 0; i--) {                                                       \
      s = s * 7u + i;                                                                              \
      sink = i;                                                                                    \
    }                                                                                              \
    return s;                                                                                      \
  }
CHECKS(DOWN)

/* An 8-bit counter stepping by 2 over an array, factor 4. */
#define BYTES(N)                                                                                   \
  _Pragma("inline=never") static word bytes##N(void) {                                             \
    word s = 0;                                                                                    \
    _Pragma("unroll=4") for (unsigned char i = 1; i < ((N) > 100 ? 39 : 2 * (N) + 1); i += 2) {    \
      s = s * 3u + bytes[i];                                                                       \
      bytes[i + 1] += 1;                                                                           \
    }                                                                                              \
    return s;                                                                                      \
  }
CHECKS(BYTES)

/* Whole-unrolling candidates for the controller, around the copies it allows. */
#define SMALL(N)                                                                                   \
  _Pragma("inline=never") static word small##N(void) {                                             \
    word s = 3;                                                                                    \
    for (int i = 0; i < N; i++) sink = s = s * 11u + (word)i;                                      \
    return s;                                                                                      \
  }
SMALL(2)
SMALL(3)
SMALL(5)

/* The values are the host's: built with -DHOST_TABLE, this file prints them. */
#ifdef HOST_TABLE
#include <stdio.h>
#else
static const word expected[25] = {
#include "unrolled-loops.expected"
};
#endif

int main(void) {
  for (int i = 0; i < 40; i++) bytes[i] = (unsigned char)(i * 7 + 1);
  word got[25];
  int n = 0;
#define RUN_ONE(F, N) got[n++] = F##N();
#define RUN_ALL(F) RUN_ONE(F, 0) RUN_ONE(F, 1) RUN_ONE(F, 3) RUN_ONE(F, 4) RUN_ONE(F, 200)
  RUN_ALL(top) RUN_ALL(bottom) RUN_ALL(down) RUN_ALL(bytes)
  got[n++] = small2();
  got[n++] = small3();
  got[n++] = small5();
  got[n++] = sink;
  got[n++] = bytes[39];
  int matches = 0;
  for (int i = 0; i < 25; i++) {
#ifdef HOST_TABLE
    printf("%u,\n", got[i]);
#else
    matches += got[i] == expected[i];
#endif
  }
  return matches;
}
