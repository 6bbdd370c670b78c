// A unit with an error: its list file shows the source and the diagnostics, and no code.
#include "listed.h"
int broken(void)
{
  return ext(undeclared);
}
