/* Spliced lines inside definitions and invocations. */
#define LONG(a, \
  b) a \
  + b
LONG(1, \
  2) LO\
NG(3, 4)
