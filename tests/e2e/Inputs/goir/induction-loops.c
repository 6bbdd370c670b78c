/* Sums arrays in loops that differ in how the counter is used: only as an index, in the sum
   itself, or after the loop. main must fill the arrays before it calls the sums. It then compares
   them with known totals and returns 0 when they agree. */
int a[20];
int b[300];

int sum(void) {
  int s = 0;
  for (int i = 0; i < 20; i++) s += a[i];
  return s;
}

int used_after(void) {
  int i;
  int s = 0;
  for (i = 0; i < 20; i++) s += a[i];
  return s + i;
}

int reads_i(void) {
  int s = 0;
  for (int i = 0; i < 20; i++) s += a[i] ^ i;
  return s;
}

int pairs(void) {
  int s = 0;
  /* Stopping at 19 keeps a[i + 1] in range; the sum telescopes to a[0] - a[19], -57 in main. */
  for (int i = 0; i < 19; i++) s += a[i] - a[i + 1];
  return s;
}

unsigned char c[300];

unsigned count200(void) {
  unsigned s = 0;
  for (int i = 0; i < 200; i++) s += c[i];
  return s;
}

unsigned count300(void) {
  unsigned s = 0;
  for (int i = 0; i < 300; i++) s += c[i];
  return s;
}

unsigned wrapping(void) {
  unsigned s = 0;
  unsigned char k;
  /* k runs from 250 to 255, wraps to 0 and stops at 10: 16 rounds. */
  for (k = 250; k != 10; k++) s = s * 3 + c[k];
  return s;
}

volatile int bias;

unsigned count_n(int n) {
  unsigned s = 7;
  for (int i = 0; i < n; i++) s = s * 3 + a[i];
  return s;
}

void fill(void) {
  for (int i = 0; i < 300; i++) b[i] = i;
}

int main(void) {
  for (int i = 0; i < 20; i++) a[i] = i * 3;
  fill();
  for (int i = 0; i < 300; i++) c[i] = (unsigned char)i;
  int t = 0;
  for (int i = 0; i < 300; i += 7) t += b[i];
  return (count200() == 19900 ? 0 : 1) + (count300() == 33586 ? 0 : 2) + (wrapping() == 0xFC08 ? 0 : 4) + sum() - 570 + used_after() - 590 + reads_i() - 464 + pairs() + 57 + (t == 6321 ? 0 : 1) +
         (count_n(bias) == 7 ? 0 : 8) + (count_n(bias + 3) == 204 ? 0 : 16);
}
