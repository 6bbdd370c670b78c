int a[40];
volatile int bias;

/* The counter starts at one of two values: no trip count before the guard. */
unsigned up(int c, int n) {
  int i;
  if (c) i = 1;
  else i = 3;
  unsigned s = 0;
  while (i < n) {
    s = s * 3 + a[i];
    i++;
  }
  return s;
}

unsigned down(int c, int n) {
  int i;
  if (c) i = 30;
  else i = 20;
  unsigned s = 0;
  while (i > n) {
    s = s * 3 + a[i];
    i--;
  }
  return s;
}

/* Steps of two to an exact limit. */
unsigned by_two(int c) {
  int i;
  if (c) i = 2;
  else i = 20;
  unsigned s = 0;
  while (i != 20) {
    s = s * 3 + a[i];
    i += 2;
  }
  return s;
}

/* Steps of two to an ordered limit, the step before the test. */
unsigned step_first(int c, int n) {
  int i;
  if (c) i = 0;
  else i = 1;
  unsigned s = 0;
  while ((i += 2) < n) s = s * 3 + a[i];
  return s + i;
}

int main(void) {
  for (int i = 0; i < 40; i++) a[i] = i * 5 + 1;
  int b = bias;
  int r = 0;
  r += up(b + 1, b + 9) != 0x6cd4 ? 1 : 0;
  r += up(b, b + 2) != 0 ? 2 : 0;
  r += down(b + 1, b + 26) != 0x173e ? 4 : 0;
  r += down(b, b + 25) != 0 ? 8 : 0;
  r += by_two(b + 1) != 0x66e3 ? 16 : 0;
  r += by_two(b) != 0 ? 32 : 0;
  r += step_first(b + 1, b + 9) != 0x276 ? 64 : 0;
  r += step_first(b, b + 2) != 3 ? 128 : 0;
  return r;
}
