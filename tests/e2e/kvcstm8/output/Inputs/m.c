// A module with globals, a call to an external and a call between its functions.
#include "m.h"
int x;
int y = 3;
#define TWICE(v) \
  ((v) * 2)
int a(int v) { return ext(v) + x; }
int main(void) { y = TWICE(a(y)); return 0; }
