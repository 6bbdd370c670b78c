/* _Bool and the complex types of C99: conversions to _Bool, _Bool in bit-fields and
   arithmetic, <stdbool.h>, and complex arithmetic on float, double and long double. */
#include <stdbool.h>

struct flags {
  _Bool ready : 1;
  bool busy : 1;
  unsigned char rest : 6;
};

static _Bool is_set(const void *p, long value)
{
  _Bool from_pointer = p;
  _Bool from_value = value;
  return from_pointer && from_value;
}

static float _Complex rotate(float _Complex z, float _Complex by)
{
  return z * by;
}

int main(void)
{
  struct flags f = { true, false, 5 };
  _Bool b = 256;
  b += 1;
  double _Complex z = 2.0;
  long double _Complex w = z * z - 3.0L;
  float _Complex r = rotate((float _Complex)z, 1.5f);
  bool same = r == r && w != 0;
  return (f.ready + b + same + is_set(&f, 0x10000L)) == 4 ? 0 : 1;
}
