/* A loop with a byte trip count known only at run time and no #pragma unroll. */
unsigned char a[32];

unsigned sum(unsigned char n) {
  unsigned s = 0;
  for (unsigned char i = 0; i < n; i++) s += a[i] ^ 9u;
  return s;
}

int main(void) {
  unsigned r = 0;
  for (unsigned char k = 0; k < 32; k++) a[k] = (unsigned char)(k * 5 + 3);
  for (unsigned char k = 0; k < 20; k++) r = r * 3 + sum(k);
  return (int)(r & 0x7fff);
}
