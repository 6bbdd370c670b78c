/* Loops offered to peeling under the unrolling test target: one with a run-time count
   loses its first trip to a copy in front of it; one with a constant count is left to the
   unroller; a loop under #pragma unroll is the unroller's too. */
unsigned char a[16];

unsigned first(unsigned char n) {
  unsigned s = 0;
  for (unsigned char i = 0; i < n; i++) s += a[i] + 1u;
  return s;
}

unsigned fixed(void) {
  unsigned s = 0;
  for (unsigned char i = 0; i < 6; i++) s += a[i] ^ 5u;
  return s;
}

unsigned asked(unsigned char n) {
  unsigned s = 0;
  unsigned char i;
#pragma unroll=2
  for (i = 0; i < n; i++) s += a[i] * 3u;
  return s;
}

int main(void) {
  unsigned r = 0;
  for (unsigned char k = 0; k < 16; k++) a[k] = (unsigned char)(k * 9 + 4);
  for (unsigned char k = 0; k <= 16; k++) r = r * 7 + first(k) + asked(k);
  return (int)((r + fixed()) & 0x7fff);
}
