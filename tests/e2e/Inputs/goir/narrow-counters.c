/* Byte counters compared with an int limit: the compare reads the counter widened, so the
   loop ends only for limits the counter reaches. The volatile store keeps a loop that does
   not end from being assumed to end; main calls each loop only with limits where it ends. */
volatile unsigned char seen;

int wide(int m) {
  int s = 0;
  for (unsigned char k = 0; k < m; k++) {
    seen = k;
    s++;
  }
  return s;
}

int reachable(unsigned char m) {
  int s = 0;
  for (unsigned char k = 0; k < m; k++) {
    seen = k;
    s++;
  }
  return s;
}

int down(signed char k, int m) {
  int s = 0;
  for (; k > m; k--) {
    seen = (unsigned char)k;
    s++;
  }
  return s;
}

int unrolled(int m) {
  int s = 0;
  unsigned char k;
#pragma unroll=4
  for (k = 0; k < m; k++) {
    seen = k;
    s++;
  }
  return s;
}

int main(void) {
  return wide(200) + reachable(255) + down(100, -20) + unrolled(255);
}
