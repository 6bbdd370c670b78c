/* Loops with constant trip counts, unrolled by a #pragma unroll factor or as far as the
   target's controller allows. */
int a[16];
volatile int sink;

/* Tested at the bottom, 9 runs: 3 divides 9. */
int nine(void) {
  int s = 0;
  int i = 0;
#pragma unroll=3
  do {
    s += a[i];
    i++;
  } while (i < 9);
  return s;
}

/* 11 runs: neither 11 nor 10 is a multiple of 3, 10 is one of 2. */
int eleven(void) {
  int s = 0;
  int i = 0;
#pragma unroll=3
  do {
    s += a[i];
    i++;
  } while (i < 11);
  return s;
}

/* A factor far above the trip count. */
int huge(void) {
  int s = 0;
#pragma unroll=1000000
  for (int i = 0; i < 10; i++) s += a[i];
  return s;
}

/* A run-time count: not unrolled. */
int runtime(int n) {
  int s = 0;
#pragma unroll=6
  for (int i = 0; i < n; i++) s += a[i & 15];
  return s;
}

/* Small enough for the controller to unroll whole. */
int small(void) {
  int s = 0;
  for (int i = 0; i < 4; i++) sink = a[i];
  return s;
}

/* A switch in the body: only under a pragma. */
int switched(void) {
  int s = 0;
  for (int i = 0; i < 4; i++) {
    switch (a[i]) {
    case 3: s += 1; break;
    case 6: s += 2; break;
    default: s += 3;
    }
  }
  return s;
}

/* A switch in a body of the same size, under a pragma. */
int switchpragma(void) {
  int s = 0;
#pragma unroll=2
  for (int i = 0; i < 4; i++)
    switch (a[i] & 3) {
    case 0: s += 4; break;
    case 1: s ^= 2; break;
    default: s -= 1;
    }
  return s;
}

/* Two runs: copied whole with one extra copy, even under the size goal. */
int pair(void) {
  int s = 0;
  for (int i = 0; i < 2; i++) sink = a[i];
  return s;
}

/* Three runs: two extra copies, more than the size goal allows. */
int triple(void) {
  int s = 0;
  for (int i = 0; i < 3; i++) sink = a[i];
  return s;
}

/* The inner loop's copies are blocks the outer loop's search does not know yet: the outer
   loop waits for another unrolling pass. */
int nested(void) {
  int s = 0;
#pragma unroll=2
  for (int j = 0; j < 3; j++) {
#pragma unroll=2
    for (int i = 0; i < 4; i++) s += a[i + j];
  }
  return s;
}

int main(void) {
  for (int i = 0; i < 16; i++) a[i] = i * 3;
  return nine() + eleven() + huge() + runtime(7) + small() + switched() + switchpragma() + pair() + triple() + nested();
}
