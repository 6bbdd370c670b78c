/* A hundred pairs of bounds of one value, then a hundred pairs of flags tested together, one
   after another in one function each. */
typedef unsigned char u8;

u8 v[16];

#define RANGE(i) \
  if (v[(i) % 16] >= 10 && v[(i) % 16] < 20) s += (i);
#define FLAGS(i)                        \
  {                                     \
    _Bool a = v[(i) % 16] > 3;          \
    _Bool b = v[((i) + 5) % 16] < 9;    \
    if (a && b) s -= (i);               \
  }
#define TEN(M, t) \
  M(10 * (t)) M(10 * (t) + 1) M(10 * (t) + 2) M(10 * (t) + 3) M(10 * (t) + 4) \
  M(10 * (t) + 5) M(10 * (t) + 6) M(10 * (t) + 7) M(10 * (t) + 8) M(10 * (t) + 9)
#define HUNDRED(M) \
  TEN(M, 0) TEN(M, 1) TEN(M, 2) TEN(M, 3) TEN(M, 4) TEN(M, 5) TEN(M, 6) TEN(M, 7) TEN(M, 8) TEN(M, 9)

int ranges(void) {
  int s = 0;
  HUNDRED(RANGE)
  return s;
}

int flags(void) {
  int s = 0;
  HUNDRED(FLAGS)
  return s;
}

int main(void) {
  int sum = 0;
  for (int round = 0; round < 3; ++round) {
    for (int k = 0; k < 16; ++k) v[k] = (u8)(k * 7 + round * 5);
    sum = sum * 3 + ranges() + flags();
  }
  return sum & 0x7f;
}
