/* The test of a is tried before the bit tests of x below it merge; only then is the test of
   x & 2 left with one predecessor, and a takes it in. */
typedef unsigned char u8;

int reopened(_Bool a, u8 b, u8 x) {
  if (!b) goto z;
  if (x & 1) goto t;
  goto e;
z:
  if (a) goto t;
e:
  if (x & 2) goto t;
  return 1;
t:
  return 2;
}

int main(void) {
  int sum = 0;
  for (int v = 0; v < 16; ++v) sum = sum * 3 + reopened(v & 8, v & 4, (u8)(v & 3));
  return sum & 0x7f;
}
