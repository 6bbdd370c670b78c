unsigned char m[9][6];

/* The inner loop walks a whole row: its pointer ends where the next row starts. */
unsigned rows(void) {
  unsigned s = 0;
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 6; j++) s += m[i][j];
  return s;
}

/* The inner loop walks four of each row's six: the next row starts two further on. */
unsigned part_rows(void) {
  unsigned s = 0;
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 4; j++) s += m[i][j + 1];
  return s;
}

/* Every other row: the next start lies a row and two further on than the inner end. */
unsigned every_other(void) {
  unsigned s = 0;
  for (int i = 0; i < 9; i += 2)
    for (int j = 0; j < 4; j++) s = s * 3 + m[i][j];
  return s;
}

/* The test follows the step: 5 back jumps, 6 steps. */
unsigned do_rows(void) {
  unsigned s = 0;
  for (int i = 0; i < 8; i++) {
    int j = 0;
    do {
      s += m[i][j] ^ j;
      j++;
    } while (j < 6);
  }
  return s;
}

/* The test lies before the step: 4 back jumps, 4 steps, not 5. */
unsigned mid_rows(void) {
  unsigned s = 0;
  for (int i = 0; i < 8; i++) {
    int j = 0;
    for (;;) {
      if (m[i][j] & 2)
        s += m[i][j];
      else
        s -= 3;
      if (++j >= 5) break;
      s ^= m[i][j];
    }
  }
  return s;
}

/* A break leaves the inner loop early: its count says nothing about where it ends. */
unsigned early(void) {
  unsigned s = 0;
  for (int i = 0; i < 8; i++)
    for (int j = 0; j < 6; j++) {
      if (m[i][j] == 11) break;
      s += m[i][j];
    }
  return s;
}

/* The inner loop runs in some passes only. */
unsigned some_rows(unsigned char k) {
  unsigned s = 0;
  for (int i = 0; i < 8; i++) {
    s += i;
    if (i & k)
      for (int j = 0; j < 6; j++) s += m[i][j];
  }
  return s;
}

int main(void) {
  for (int i = 0; i < 9; i++)
    for (int j = 0; j < 6; j++) m[i][j] = (unsigned char)(i * 37 + j * 11 + 5);
  unsigned s = rows();
  s = s * 7 + part_rows();
  s = s * 7 + every_other();
  s = s * 7 + do_rows();
  s = s * 7 + mid_rows();
  s = s * 7 + early();
  s = s * 7 + some_rows(3);
  return (int)(s & 0x7fff);
}
