/* Functions that end in a loop jumping to itself on a path the program never takes: the
   layout of such a loop must leave the rest of the function in place. */
#include "harness.h"

volatile int seen;

static void hang_if(int x) {
  if (x) for (;;) {}
  seen += 1;
}

static void spin_inside(int x) {
  while (x) {
    seen += 2;
    for (;;) seen++;
  }
  seen += 10;
}

static int hang_after_loop(int x) {
  int n = 0;
  do {
    if (seen > 1000) goto stuck;
    ++n;
  } while (--x > 0);
  return n;
stuck:
  for (;;) {}
}

int main(void) {
  hang_if(0);
  spin_inside(0);
  printf("%d %d\n", seen, hang_after_loop(5));
  return 0;
}
