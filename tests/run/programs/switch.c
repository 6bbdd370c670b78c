/* switch statements: a dense one with default, a sparse one without, fall-through between
   cases of an unsigned char, and a switch on a long. */
#include "harness.h"

static const char *dense(int k) {
  switch (k) {
    case 0: return "zero";
    case 1: return "one";
    case 2: return "two";
    case 3: return "three";
    case 4: return "four";
    case 5: return "five";
    default: return "many";
  }
}

static int sparse(int k) {
  switch (k) {
    case -1000: return 1;
    case 7: return 2;
    case 300: return 3;
    case 30000: return 4;
  }
  return 0;
}

static int fall(unsigned char k) {
  int r = 0;
  switch (k) {
    case 1: r += 1;
    case 2: r += 10; break;
    case 200: r += 100;
    default: r += 1000;
  }
  return r;
}

static int on_long(long k) {
  switch (k) {
    case 100000l: return 1;
    case -1l: return 2;
    default: return 3;
  }
}

int main(void) {
  int i;
  for (i = -1; i <= 6; ++i) printf("%s,", dense(i));
  printf("\n%d %d %d %d %d %d\n", sparse(-1000), sparse(7), sparse(300), sparse(30000), sparse(8), sparse(0));
  printf("%d %d %d %d\n", fall(1), fall(2), fall(200), fall(3));
  printf("%d %d %d\n", on_long(100000l), on_long(-1l), on_long(5));
  return 0;
}
