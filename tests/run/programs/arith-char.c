/* char and short arithmetic: promotions to int, unsigned char wrapping, division and
   remainder of negative operands, shifts by 0 and by 7. Arguments of char type are cast to
   int: the peer passes them to a variadic function as single bytes. */
#include "harness.h"

volatile signed char sc = -7;
volatile unsigned char uc = 251;
volatile signed char two = 2;
volatile unsigned char seven = 7;
volatile unsigned char zero = 0;
volatile short ss = -30000;

int main(void) {
  printf("%d %d %d\n", (int)(unsigned char)(uc + 10), (int)(sc / two), (int)(sc % two));
  printf("%d %d %d %d\n", uc + uc, -uc, sc < uc, sc * uc);
  printf("%d %d %d %d\n", (int)(uc >> seven), (int)(unsigned char)(uc << seven), (int)(sc >> zero), (int)(sc >> seven));
  printf("%u %d %c\n", (unsigned short)ss + 40000u, (int)(unsigned char)sc, (int)(uc - 186));
  return 0;
}
