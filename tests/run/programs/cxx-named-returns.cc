/* peer: none (C++) */
// A routine that returns a local object by name, whose class has a destructor but no
// constructor: the object is built where the caller's result goes and only the caller
// destroys it, once. Returned whole, one of two by a test, used in an expression and as a
// member function's result.
#include "harness.h"

static int destroyed;

struct Reading {
  int value;
  char unit;
  ~Reading() { ++destroyed; }
};

Reading Measure(int raw) {
  Reading r;
  r.value = raw * 2;
  r.unit = 'm';
  return r;
}

Reading Pick(int raw) {
  Reading low;
  low.value = raw;
  low.unit = 'l';
  if (raw < 10) return low;
  Reading high;
  high.value = raw / 10;
  high.unit = 'h';
  return high;
}

struct Sensor {
  int offset;
  Reading Read(int raw) const {
    Reading r;
    r.value = raw + offset;
    r.unit = 's';
    return r;
  }
};

int program_main(void) {
  {
    Reading a = Measure(21);
    printf("measure %d %c destroyed %d\n", a.value, a.unit, destroyed);
  }
  printf("destroyed %d\n", destroyed);
  printf("in an expression %d\n", Measure(5).value + 1);
  printf("destroyed %d\n", destroyed);
  {
    Reading b = Pick(3);
    Reading c = Pick(40);
    printf("pick %d%c %d%c\n", b.value, b.unit, c.value, c.unit);
  }
  // Whether one of two candidates is built in place is the compiler's choice: not counted.
  destroyed = 0;
  Sensor s = {100};
  {
    Reading d = s.Read(7);
    printf("sensor %d %c\n", d.value, d.unit);
  }
  printf("destroyed %d\n", destroyed);
  return 0;
}
