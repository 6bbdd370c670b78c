/* Nests over two-dimensional arrays `a[i][j]`: the row at a + i * (row size), the element
   at its j * (element size). Kept out of line so that the collapsed code runs. */
unsigned char a[7][6];
unsigned int w[5][3];
unsigned char c[4][4][4];

/* Rows of bytes, a run-time number of them: collapsed. */
#pragma inline=never
unsigned int bytes(unsigned char n) {
  unsigned int s = 0;
  for (unsigned char i = 0; i < n; i++)
    for (unsigned char j = 0; j < 6; j++) s += a[i][j];
  return s;
}

/* Rows of words: collapsed, the element two bytes. */
#pragma inline=never
unsigned int words(void) {
  unsigned int s = 0;
  for (unsigned char i = 0; i < 5; i++)
    for (unsigned char j = 0; j < 3; j++) s = s * 3 + w[i][j];
  return s;
}

/* Four of each row's six bytes: the rows do not follow each other, not collapsed. */
#pragma inline=never
unsigned int part(void) {
  unsigned int s = 0;
  for (unsigned char i = 0; i < 7; i++)
    for (unsigned char j = 0; j < 4; j++) s = s * 5 + a[i][j];
  return s;
}

/* Rows picked by a counter: the row's own address reads i or j, which the collapse no longer
   steps, so neither is collapsed. */
#pragma inline=never
unsigned int diagonal(void) {
  unsigned int s = 0;
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 4; j++) s = s * 3 + c[i][i][j];
  return s;
}

#pragma inline=never
unsigned int crossed(void) {
  unsigned int s = 0;
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 4; j++) s = s * 5 + c[j][i][j];
  return s;
}

/* Rows picked by an expression over both counters: not collapsed either. */
#pragma inline=never
unsigned int indexed(void) {
  unsigned int s = 0;
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 4; j++) s = s * 7 + c[(i * 4 + j) % 3][i][j];
  return s;
}

int main(void) {
  for (unsigned char i = 0; i < 7; i++)
    for (unsigned char j = 0; j < 6; j++) a[i][j] = (unsigned char)(i * 9 + j);
  for (unsigned char i = 0; i < 5; i++)
    for (unsigned char j = 0; j < 3; j++) w[i][j] = i * 300u + j;
  for (unsigned char i = 0; i < 4; i++)
    for (unsigned char j = 0; j < 4; j++)
      for (unsigned char k = 0; k < 4; k++) c[i][j][k] = (unsigned char)(i * 16 + j * 4 + k);
  return (int)((bytes(7) + bytes(0) * 3 + bytes(4) * 5 + words() + part() * 7 + diagonal() + crossed() * 3 +
                indexed() * 11) & 0x7fff);
}
