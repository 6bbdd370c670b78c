/* peer: none (a large data model program: its 24-bit pointers move between this compiler's
   virtual registers) */
/* Functions that end in a library routine moving a 24-bit pointer into the result register:
   the routine is reached by a far call, so it returns to the function, which returns with its
   own return, near or far. */
#include "harness.h"

char *second(char *first, char *other) {
  (void)first;
  return other;
}

static char *pick(int which, char *first, char *other) { return which ? second(first, other) : first; }

int main(void) {
  char x = 'x', y = 'y';
  printf("%c %c\n", *second(&x, &y), *second(&y, &x));
  printf("%c %c\n", *pick(0, &x, &y), *pick(1, &x, &y));
  return 0;
}
