// A module for the list files: globals, an included header, a call to an external, an asm
// statement and a function over several lines.
#include "listed.h"
int counter;
int twice(int v)
{
  int unused;
  int r = v * 2;
  return r;
}
int main(void)
{
  counter = twice(ext(counter));
  asm("nop");
  return 0;
}
