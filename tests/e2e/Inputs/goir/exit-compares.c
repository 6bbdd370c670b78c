unsigned char c[12];

/* The test is the loop's first statement: it sees the pointer after 10 steps. */
unsigned top(void) {
  unsigned s = 0;
  for (int i = 0; i < 10; i++) s += c[i];
  return s;
}

/* The test follows the step: 10 back jumps, 11 steps when it leaves. */
unsigned bottom(void) {
  unsigned s = 0;
  int i = 0;
  do {
    s += c[i];
    i++;
  } while (i < 11);
  return s;
}

/* The test lies between the header and the latch, before the step: 9 back jumps, 9 steps. */
unsigned middle(void) {
  unsigned s = 0;
  int i = 0;
  for (;;) {
    if (c[i] & 2)
      s += c[i];
    else
      s -= 3;
    if (++i >= 10) break;
    s ^= c[i];
  }
  return s;
}

/* The test closes the latch's block, after the step: 10 back jumps, 11 steps. */
unsigned latch(void) {
  unsigned s = 0;
  int i = 0;
  do {
    if (c[i] & 2)
      s += c[i];
    else
      s -= 3;
    i++;
  } while (i < 11);
  return s;
}

unsigned w[12];

/* Two variables walk two arrays: the exit test compares one of them with its exit value, the
   other needs none. */
unsigned pair(void) {
  unsigned s = 0;
  for (int i = 0; i < 10; i++) s += c[i] ^ w[i];
  return s;
}

int main(void) {
  for (int i = 0; i < 12; i++) c[i] = (unsigned char)(i * 7 + 1);
  for (int i = 0; i < 12; i++) w[i] = (unsigned)(i * 300 + 2);
  return (int)(top() + 2 * bottom() + 4 * middle() + 8 * latch() + 16 * pair());
}
