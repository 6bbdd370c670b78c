/* A jammed nest whose outer statements index by the outer counter plus a constant: in the
   second iteration's copy the counter is the first's plus one, which folds into the constant. */
unsigned char a[8][6];
unsigned int b[16];
unsigned int d[8];

#pragma inline=never
void rows(void) {
  for (unsigned char i = 0; i < 8; i++) {
    unsigned int t = 0;
    for (unsigned char j = 0; j < 6; j++) t += a[i][j];
    b[i + i] = t;
    d[(unsigned char)(i + 1) & 7] = t ^ (i + 3);
  }
}

int main(void) {
  for (unsigned char i = 0; i < 8; i++)
    for (unsigned char j = 0; j < 6; j++) a[i][j] = (unsigned char)(i * 6 + j);
  rows();
  unsigned int s = 0;
  for (unsigned char i = 0; i < 16; i++) s = s * 3 + b[i];
  for (unsigned char i = 0; i < 8; i++) s = s * 5 + d[i];
  return (int)(s & 0x7fff);
}
