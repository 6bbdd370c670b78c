/* Routines whose value is taken without "&" (into a local pointer, a global one, an argument)
   and which are also called directly: once the direct calls are expanded, the calls through
   the pointers still need the routines. */
#include "harness.h"

static int seven(void) { return 7; }
static int eight(void) { return seven() + 1; }
static int nine(void) { return 9; }
static int (*volatile kept)(void);

static int tenfold(int (*f)(void)) { return f() * 10; }

int main(void) {
  int (*local)(void) = eight;
  kept = nine;
  printf("local %d %d\n", local(), eight());
  printf("global %d %d\n", kept(), nine());
  printf("argument %d %d\n", tenfold(seven), seven());
  return 0;
}
